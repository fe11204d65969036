/*
 * Runs the main dialog: window messages come in through a static procedure, reach the object
 * through a pointer kept in the window, and are routed to the inherited commands. The path fields
 * are the truth, and the edits are a view of them: an edit's text is taken over when it loses the
 * focus or a command starts, and UpdateData writes the fields back. Each command runs under one
 * flag, which shuts out a second command, dropped files and focus changes until it ends. The icons
 * belong to the object and are loaded anew for each change of scale.
 */
#include "app-win32/MainDialog.h"

#include <string>
#include <utility>

// Needs the types of windows.h, so it comes after it.
#include <shellapi.h>

#include "app-win32/ResourceIds.h"
#include "app-win32/SmallDialogs.h"
#include "app-win32/TextFit.h"
#include "app-win32/WindowPlacement.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik {

namespace {

// The system uses the low four bits of a WM_SYSCOMMAND id itself: 0xF012 masks to 0xF010, SC_MOVE.
// The ids of the added menu items must therefore have those bits clear, or their cases would not
// match.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif
constexpr UINT kDefaultDpi = USER_DEFAULT_SCREEN_DPI;

// A metric at the given scale: Windows 10's own call where there is one, else the system's
// metric scaled from the system's DPI.
int MetricForDpi(int metric, UINT dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  // Looked up once at run time, so that the program still starts on a Windows whose user32.dll
  // lacks the function.
  static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (forDpi != nullptr)
    return forDpi(metric, dpi);
  HDC screen = ::GetDC(nullptr);
  const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  // A metric of 32 on a 96 DPI system, asked for at 144 DPI, gives 32 * 144 / 96 = 48.
  return ::MulDiv(::GetSystemMetrics(metric), static_cast<int>(dpi), systemDpi);
}

// The DPI of the window's monitor; the system's where Windows cannot tell it.
UINT DpiOf(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = reinterpret_cast<ForWindow>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (forWindow != nullptr && window != nullptr)
    return forWindow(window);
  HDC screen = ::GetDC(nullptr);
  const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return systemDpi > 0 ? static_cast<UINT>(systemDpi) : kDefaultDpi;
}

// Loaded without LR_SHARED, so the caller owns the icon and has to destroy it.
HICON LoadApplicationIcon(int widthMetric, int heightMetric, UINT dpi) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZENDRIK),
                                         IMAGE_ICON, MetricForDpi(widthMetric, dpi),
                                         MetricForDpi(heightMetric, dpi), LR_DEFAULTCOLOR));
}

// Resource strings are stored with a length and not necessarily with a NUL, so the copy goes by
// the returned length. A missing string gives an empty one, on which AddSystemMenuItems leaves the
// item out.
std::wstring LoadResourceString(UINT id) {
  const wchar_t* text = nullptr;
  // With a zero buffer size the call hands out the read-only resource text itself.
  const int length =
      ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

CMainDialog::CMainDialog(Win32DialogServices& services, StartupPaths named)
    : MainDialogCommands(services), m_services(services), m_named(std::move(named)) {
  // No window exists yet, so these are icons for the system's scale; OnInitDialog replaces them
  // with those for the window's monitor.
  LoadIcons(DpiOf(nullptr));
}

CMainDialog::~CMainDialog() {
  if (m_hIcon != nullptr)
    ::DestroyIcon(m_hIcon);
  if (m_smallIcon != nullptr)
    ::DestroyIcon(m_smallIcon);
}

// The window gets the new icons before the old ones are destroyed, so it does not hold a dead
// handle in between. Without a window the icons are just kept in the fields.
void CMainDialog::LoadIcons(UINT dpi) {
  const HICON bigIcon = LoadApplicationIcon(SM_CXICON, SM_CYICON, dpi);
  const HICON smallIcon = LoadApplicationIcon(SM_CXSMICON, SM_CYSMICON, dpi);
  if (m_window != nullptr) {
    ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  }
  if (m_hIcon != nullptr)
    ::DestroyIcon(m_hIcon);
  if (m_smallIcon != nullptr)
    ::DestroyIcon(m_smallIcon);
  m_hIcon = bigIcon;
  m_smallIcon = smallIcon;
}

INT_PTR CMainDialog::DoModal(HWND parent) {
  // OnInitDialog makes this dialog the owner of the services' windows; the owner from before is
  // put back once the dialog has closed.
  m_previousOwner = m_services.owner();
  const INT_PTR result = ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MAIN),
                                           parent, DialogProcedure, reinterpret_cast<LPARAM>(this));
  m_services.SetOwner(m_previousOwner);
  m_window = nullptr;
  return result;
}

INT_PTR CALLBACK CMainDialog::DialogProcedure(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // WM_INITDIALOG brings the object that DoModal passed. Messages that arrive earlier, such as
  // WM_SETFONT, find no pointer and are left to the system.
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<CMainDialog*>(lParam)->m_window = dialog;
  }
  auto* self = reinterpret_cast<CMainDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr)
    return FALSE;
  return win32::GuardedDialogCall(dialog,
                                  [&] { return self->HandleMessage(message, wParam, lParam); });
}

INT_PTR CMainDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam);
    case WM_PAINT:
      return OnPaint();
    case WM_QUERYDRAGICON:
      // For this message a dialog procedure returns the handle itself, not TRUE or FALSE.
      return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_DROPFILES:
      return OnDropFiles(reinterpret_cast<HDROP>(wParam));
    case WM_DPICHANGED:
      return OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

bool CMainDialog::OnInitDialog() {
  m_services.SetOwner(m_window);
  // Widening comes before centring, because it can change the size that the centring goes by.
  win32::WidenToFitTexts(m_window);
  win32::CenterOnMonitor(m_window);
  UpdateData();
  AddSystemMenuItems();
  LoadIcons(DpiOf(m_window));
  LoadLastPath(m_named);
  ::DragAcceptFiles(m_window, TRUE);
  UpdateData();
  return true;  // the system puts the focus on the first tab stop
}

void CMainDialog::AddSystemMenuItems() {
  // FALSE asks for the window's own copy of the system menu, which can be changed without touching
  // other windows.
  HMENU menu = ::GetSystemMenu(m_window, FALSE);
  if (menu == nullptr)
    return;
  const std::wstring about = LoadResourceString(IDS_ABOUT_ITEM);
  if (about.empty())
    return;
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, IDM_ABOUT, about.c_str());
  // Linux has Check and Make Coefficients beside About in its context menu; here they follow
  // About.
  const std::wstring check = LoadResourceString(IDS_CHECK_ITEM);
  if (!check.empty())
    ::AppendMenuW(menu, MF_STRING, IDM_CHECK_COEFFICIENTS, check.c_str());
  const std::wstring make = LoadResourceString(IDS_MAKE_ITEM);
  if (!make.empty())
    ::AppendMenuW(menu, MF_STRING, IDM_MAKE_COEFFICIENTS, make.c_str());
}

bool CMainDialog::OnSysCommand(WPARAM commandId) {
  switch (commandId & kSystemCommandMask) {
    case IDM_ABOUT:
      win32::ShowAboutDialog(m_window);
      return true;
    case IDM_CHECK_COEFFICIENTS:
      RunCommand([this] { OnCheckCoefficients(); });
      return true;
    case IDM_MAKE_COEFFICIENTS:
      RunCommand([this] {
        OnMakeCoefficients();
        UpdateData();  // a saved file is the coefficients file now
      });
      return true;
    default:
      return false;  // move, close, restore: the system's own handling
  }
}

bool CMainDialog::OnDpiChanged(UINT dpi, const RECT& suggested) {
  ::SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The icons come after the move and take the DPI from the message.
  LoadIcons(dpi);
  return true;
}

bool CMainDialog::OnDropFiles(HDROP drop) {
  // A command's window is up (the dialog is disabled then): its paths are not to change.
  const UINT count = m_commandRunning ? 0 : ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    // The length leaves out the NUL that the call writes too: a name of 7 characters needs room
    // for 8, and the resize to the returned count cuts the NUL off again. DragFinish below frees
    // the drop even when a running command has set the count to 0.
    std::wstring name(length + 1, L'\0');
    name.resize(::DragQueryFileW(drop, i, name.data(), length + 1));
    DropFile(win32::Utf8(name));
  }
  ::DragFinish(drop);
  UpdateData();
  return true;
}

bool CMainDialog::OnPaint() {
  // Only the minimised window is drawn here, as its icon; false leaves the normal painting to the
  // system.
  if (!::IsIconic(m_window))
    return false;
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_window, &paint);
  ::SendMessageW(m_window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const UINT dpi = DpiOf(m_window);
  const int iconWidth = MetricForDpi(SM_CXICON, dpi);
  const int iconHeight = MetricForDpi(SM_CYICON, dpi);
  RECT client;
  ::GetClientRect(m_window, &client);
  // The + 1 rounds an odd remainder up: a client width of 37 and an icon of 32 give (5 + 1) / 2 =
  // 3.
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  ::DrawIcon(dc, x, y, m_hIcon);
  ::EndPaint(m_window, &paint);
  return true;
}

void CMainDialog::OnCommand(int id, int notification) {
  switch (id) {
    case IDOK:  // "Convert", also Enter
      RunCommand([this] { MainDialogCommands::OnOK(); });
      break;
    case IDCANCEL:  // "Done", Escape, the close box
      ::EndDialog(m_window, IDCANCEL);
      break;
    case IDC_BROWSE_SOURCE:
      RunCommand([this] {
        if (BrowseSource())
          UpdateData();
      });
      break;
    case IDC_BROWSE_COEFFICIENTS:
      RunCommand([this] {
        if (BrowseCoefficients())
          UpdateData();
      });
      break;
    case IDC_PRINT_COEFFICIENTS:
      RunCommand([this] { MainDialogCommands::OnPrintCoefficients(); });
      break;
    case IDC_SOURCE_PATH:
    case IDC_COEFFICIENTS_PATH:
      // While a command runs, the focus leaves the edit because a dialog opens, not because the
      // user has finished typing.
      if (notification == EN_KILLFOCUS && !m_commandRunning)
        OnEditKillFocus();
      break;
    default:
      break;
  }
}

// The flag is cleared by a destructor, so a command that throws does not leave the dialog refusing
// all later ones. The refresh calls OnEditKillFocus directly and so is not stopped by the flag,
// which is already set.
template <typename Command>
void CMainDialog::RunCommand(Command&& command) {
  if (m_commandRunning)
    return;  // a nested dialog is up; the main dialog takes no second command meanwhile
  m_commandRunning = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_commandRunning};
  RefreshIfEditHasFocus();  // Enter or a click while an edit has the focus acts on what it shows
  command();
}

void CMainDialog::OnEditKillFocus() {
  // Both edits are read, whichever one lost the focus, and then rewritten with what the fields
  // hold after the refresh.
  RefreshFromEdits(win32::ControlText(m_window, IDC_SOURCE_PATH),
                   win32::ControlText(m_window, IDC_COEFFICIENTS_PATH));
  UpdateData();
}

void CMainDialog::RefreshIfEditHasFocus() {
  const HWND focus = ::GetFocus();
  if (focus == ::GetDlgItem(m_window, IDC_SOURCE_PATH) ||
      focus == ::GetDlgItem(m_window, IDC_COEFFICIENTS_PATH)) {
    OnEditKillFocus();
  }
}

void CMainDialog::UpdateData() {
  win32::SetControlText(m_window, IDC_SOURCE_PATH, m_sourcePath);
  win32::SetControlText(m_window, IDC_COEFFICIENTS_PATH, m_coefficientsPath);
}

}  // namespace zendrik
