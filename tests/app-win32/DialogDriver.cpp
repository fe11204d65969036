/*
 * Runs scripted steps against the modal dialogs of the current thread. A CBT hook notes each
 * non-child window as it is created, and a thread timer, dispatched by whatever message loop is
 * running, takes dialogs from that queue and hands them to the steps. Both callbacks find the
 * driver through one shared pointer, so the dialogs must run on the thread that built the driver.
 * The free functions read controls and imitate the user; those that may open or close a dialog
 * post their messages, so a step returns before the effect comes.
 */
#include "DialogDriver.h"

#include <cstring>
#include <vector>

// Needs the types of windows.h (through DialogDriver.h), so it comes after it.
#include <commctrl.h>

namespace zendrik::testing {

namespace {

// Long enough for wine's file dialog to come up on a slow machine, short enough for CI.
constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr UINT kPollMilliseconds = 10;
// The name boxes of the common file dialogs (combo box cmb13 and edit edt1).
constexpr int kFileNameCombo = 0x47c;
constexpr int kFileNameEdit = 0x480;

// The hook and timer callbacks carry no user data, so they reach the driver here. A driver built
// while another lives takes the pointer over, and it is null once either is destroyed.
DialogDriver* current = nullptr;

bool IsDialogWindow(HWND window) {
  return ClassName(window) == "#32770";
}

}  // namespace

// The limit counts from construction and covers all the steps together, not each one.
DialogDriver::DialogDriver() : m_deadline(std::chrono::steady_clock::now() + kTimeLimit) {
  current = this;
  m_hook = ::SetWindowsHookExW(WH_CBT, CbtHook, nullptr, ::GetCurrentThreadId());
  // With no window, the timer's messages go to the thread and DispatchMessage calls Tick, so
  // polling goes on inside any modal loop.
  m_timer = ::SetTimer(nullptr, 0, kPollMilliseconds, Tick);
}

DialogDriver::~DialogDriver() {
  ::KillTimer(nullptr, m_timer);
  ::UnhookWindowsHookEx(m_hook);
  current = nullptr;
  if (!m_steps.empty()) {
    ADD_FAILURE() << m_steps.size()
                  << " step(s) never ran; dialogs seen: " << ::testing::PrintToString(m_seen);
  }
}

DialogDriver& DialogDriver::OnDialog(Step step) {
  // Both kinds of step share one queue, so the order of the calls is the order of running. While
  // an idle step is at the front, a new dialog counts as unexpected.
  m_steps.push_back({false, std::move(step)});
  return *this;
}

DialogDriver& DialogDriver::WhenIdle(Step step) {
  m_steps.push_back({true, std::move(step)});
  return *this;
}

LRESULT CALLBACK DialogDriver::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && current != nullptr) {
    const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    // The window is still being created, so its class and visibility are left for Poll to check.
    // Child dialogs, such as those nested in a file dialog, are dropped here.
    if ((create->lpcs->style & WS_CHILD) == 0)
      current->m_created.push_back(reinterpret_cast<HWND>(wParam));
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
  // A step that pumps messages could bring Tick back in. The flag stops that, but it also means a
  // dialog opened synchronously by a step gets no step and no time limit until that step returns.
  if (current != nullptr && !current->m_inPoll)
    current->Poll();
}

void DialogDriver::Poll() {
  m_inPoll = true;
  // Clears the flag on every return and also when a step throws.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_inPoll};

  if (std::chrono::steady_clock::now() > m_deadline) {
    ADD_FAILURE() << "time limit reached; dialogs seen: " << ::testing::PrintToString(m_seen);
    // Emptied so that the destructor does not report the same steps as never run.
    m_steps.clear();
    CloseEverything();
    return;
  }
  // The oldest new dialog that is up and shown; windows that are gone or not dialogs drop out.
  while (!m_created.empty()) {
    HWND window = m_created.front();
    if (!::IsWindow(window) || !IsDialogWindow(window)) {
      m_created.pop_front();
      continue;
    }
    if (!::IsWindowVisible(window))
      return;  // not shown yet: wait for it rather than act on a later one
    m_created.pop_front();
    // The first dialog shown is taken as the main one and is what idle steps receive.
    if (m_first == nullptr)
      m_first = window;
    m_seen.push_back(Text(window));
    if (m_steps.empty() || m_steps.front().idle) {
      ADD_FAILURE() << "unexpected dialog \"" << Text(window) << "\": " << MessageText(window);
      ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
      ::PostMessageW(window, WM_COMMAND, IDNO, 0);  // a Yes/No box has no Cancel
      return;
    }
    // Taken out of the queue before it runs, so the queue already stands at the next step. One
    // step runs per tick, which lets its posted messages be handled first.
    Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    step(window);
    return;
  }
  // A modal dialog disables its owner, so an enabled first window means nothing modal is over it.
  // Timer messages come only after posted ones, so a click from the step before has been handled
  // by now.
  if (!m_steps.empty() && m_steps.front().idle && m_first != nullptr && ::IsWindow(m_first) &&
      ::IsWindowEnabled(m_first)) {
    Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    step(m_first);
  }
}

void DialogDriver::CloseEverything() {
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        if (IsDialogWindow(window)) {
          ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
          ::PostMessageW(window, WM_COMMAND, IDNO, 0);
        }
        return TRUE;
      },
      0);
}

std::wstring Wide(const std::string& text) {
  if (text.empty())
    return std::wstring();
  // The first call only measures, the second fills. The length is passed explicitly, so no
  // terminator is counted: the three UTF-8 bytes of a euro sign give a length of 1.
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  return wide;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty())
    return std::string();
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                        length, nullptr, nullptr);
  return narrow;
}

std::wstring WideText(HWND window) {
  // The length leaves out the terminator, hence the extra place. It may be more than the real
  // text, so the count from the next call decides.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1);
  const int length = ::GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
  return std::wstring(buffer.data(), static_cast<std::size_t>(length));
}

std::string Text(HWND window) {
  return Utf8(WideText(window));
}

std::string ControlText(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  return control == nullptr ? "<no control " + std::to_string(id) + ">" : Text(control);
}

std::string ClassName(HWND window) {
  wchar_t name[256] = {};
  const int length = ::GetClassNameW(window, name, 256);
  return Utf8(std::wstring(name, static_cast<std::size_t>(length)));
}

std::wstring WideMessageText(HWND box) {
  std::wstring found;
  ::EnumChildWindows(
      box,
      [](HWND child, LPARAM out) -> BOOL {
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        // The type is held in the low bits of the style, so it is masked before comparing. The
        // first static with text ends the search.
        if (ClassName(child) == "Static" && (style & SS_TYPEMASK) != SS_ICON &&
            !WideText(child).empty()) {
          *reinterpret_cast<std::wstring*>(out) = WideText(child);
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string MessageText(HWND box) {
  return Utf8(WideMessageText(box));
}

void Type(HWND dialog, int id, const std::string& text) {
  HWND edit = ::GetDlgItem(dialog, id);
  ::SetFocus(edit);
  ::SetWindowTextW(edit, Wide(text).c_str());
}

// The focus moves at once, so an edit that loses it has told its dialog before the posted command
// arrives.
void Click(HWND dialog, int id) {
  HWND button = ::GetDlgItem(dialog, id);
  ::SetFocus(button);
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PressKey(UINT key) {
  HWND focus = ::GetFocus();
  // The scan code goes in bits 16 to 23 and the repeat count 1 in the lowest. For Enter, scan code
  // 0x1C, key down carries 0x1C0001; key up also sets bits 30 and 31, giving 0xC01C0001 in the low
  // 32 bits.
  const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  ::PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
  ::PostMessageW(focus, WM_KEYUP, key, scan | 1 | (3L << 30));
}

std::vector<std::vector<std::string>> ListViewCells(HWND list) {
  std::vector<std::vector<std::string>> cells;
  const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The column count comes from the list's header control.
  const int columns = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < rows; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) {
      wchar_t text[512] = {};
      LVITEMW item = {};
      item.iSubItem = c;
      item.pszText = text;
      // Counts the terminator, so a longer cell is cut to 511 characters.
      item.cchTextMax = 512;
      ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r),
                     reinterpret_cast<LPARAM>(&item));
      row.push_back(Utf8(text));
    }
    cells.push_back(row);
  }
  return cells;
}

void PutOnClipboard(const std::string& text) {
  const std::wstring wide = Wide(text);
  // The terminator is part of the data: "kiln" takes (4 + 1) * 2 = 10 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(::GlobalLock(memory), wide.c_str(), bytes);
  ::GlobalUnlock(memory);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  // Once this succeeds the system owns the memory, so it is not freed here.
  EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  ::CloseClipboard();
}

void SendKey(HWND window, UINT key, bool control) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  const BYTE before = keys[VK_CONTROL];
  // The high bit means held down. It is set or cleared either way, so a Ctrl key really held does
  // not leak into the test.
  keys[VK_CONTROL] = control ? 0x80 : 0;
  ::SetKeyboardState(keys);
  const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  ::SendMessageW(window, WM_KEYDOWN, key, scan | 1);
  ::SendMessageW(window, WM_KEYUP, key, scan | 1 | (3L << 30));
  keys[VK_CONTROL] = before;
  ::SetKeyboardState(keys);
}

int RunProgram(const std::wstring& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

namespace {

HWND FileNameBox(HWND fileDialog) {
  // Explorer-style dialogs may keep their controls in a child dialog.
  for (HWND owner : {fileDialog, ::GetWindow(fileDialog, GW_CHILD)}) {
    for (const int id : {kFileNameCombo, kFileNameEdit}) {
      // The dialog itself is searched before its first child, and the combo box before the edit in
      // each.
      if (HWND box = ::GetDlgItem(owner, id); box != nullptr)
        return box;
    }
  }
  return nullptr;
}

}  // namespace

std::string FileNameShown(HWND fileDialog) {
  HWND box = FileNameBox(fileDialog);
  return box == nullptr ? "<no name box>" : Text(box);
}

void ChooseFileName(HWND fileDialog, const std::string& name) {
  ChooseFileName(fileDialog, Wide(name));
}

void ChooseFileName(HWND fileDialog, const std::wstring& name) {
  HWND box = FileNameBox(fileDialog);
  // A failed assertion leaves this function with the dialog still up; the driver's time limit then
  // closes it.
  ASSERT_NE(box, nullptr) << "not a file dialog: " << Text(fileDialog);
  ::SetWindowTextW(box, name.c_str());
  ::PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(fileDialog, IDOK)));
}

void CancelFileDialog(HWND fileDialog) {
  ::PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(fileDialog, IDCANCEL)));
}

}  // namespace zendrik::testing
