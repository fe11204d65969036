#include "app-win32/MessageBoxes.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "app-win32/ResourceIds.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

// Dialog units of the details box: margin, gap between parts, widest text, details height.
constexpr int kMargin = 7;
constexpr int kGap = 10;
constexpr int kMinTextWidth = 246;
constexpr int kMaxTextWidth = 420;
constexpr int kDetailsHeight = 80;

struct DetailsBox {
  std::wstring text;
  std::wstring details;
  std::vector<int> answers = {IDOK};  // the buttons at the right, left to right
  int defaultAnswer = IDOK;
  int closeAnswer = IDCANCEL;  // what Escape and the close box answer
};

// Dialog units in pixels of this dialog's font.
POINT Pixels(HWND dialog, int x, int y) {
  RECT rect = {0, 0, x, y};
  ::MapDialogRect(dialog, &rect);
  return {rect.right, rect.bottom};
}

// The size the text takes with the dialog's font when wrapped at `width` pixels.
SIZE TextExtent(HWND control, const std::wstring& text, int width) {
  HDC dc = ::GetDC(control);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect = {0, 0, width, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void MoveControl(HWND dialog, int id, int x, int y, int width, int height) {
  ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, x, y, width, height, SWP_NOZORDER);
}

// Lays the box out around its text, with the details shown or not.
void Layout(HWND dialog, const DetailsBox& box, bool showDetails) {
  const POINT margin = Pixels(dialog, kMargin, kMargin);
  const int gap = Pixels(dialog, 0, kGap).y;
  const POINT okButton = Pixels(dialog, 50, 14);
  const int detailsButtonWidth = Pixels(dialog, 70, 0).x;
  const int detailsHeight = Pixels(dialog, 0, kDetailsHeight).y;
  SIZE text = TextExtent(::GetDlgItem(dialog, IDC_MESSAGE_TEXT), box.text,
                         Pixels(dialog, kMaxTextWidth, 0).x);
  text.cx = std::max<LONG>(text.cx, Pixels(dialog, kMinTextWidth, 0).x);

  MoveControl(dialog, IDC_MESSAGE_TEXT, margin.x, margin.y, text.cx, text.cy);
  const int buttonsTop = margin.y + text.cy + gap;
  MoveControl(dialog, IDC_SHOW_DETAILS, margin.x, buttonsTop, detailsButtonWidth, okButton.y);
  const int buttonGap = Pixels(dialog, 4, 0).x;
  int right = margin.x + text.cx;
  for (auto answer = box.answers.rbegin(); answer != box.answers.rend(); ++answer) {
    MoveControl(dialog, *answer, right - okButton.x, buttonsTop, okButton.x, okButton.y);
    right -= okButton.x + buttonGap;
  }
  int clientHeight = buttonsTop + okButton.y + margin.y;
  if (showDetails) {
    MoveControl(dialog, IDC_MESSAGE_DETAILS, margin.x, clientHeight, text.cx, detailsHeight);
    clientHeight += detailsHeight + margin.y;
  }
  ::ShowWindow(::GetDlgItem(dialog, IDC_MESSAGE_DETAILS), showDetails ? SW_SHOW : SW_HIDE);
  RECT frame = {0, 0, 2 * margin.x + text.cx, clientHeight};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOMOVE);
}

// Enter presses the default answer, also once the focus has moved to the details.
void FocusDefault(HWND dialog, const DetailsBox& box) {
  ::SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(box.defaultAnswer), 0);
  ::SendMessageW(dialog, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(::GetDlgItem(dialog, box.defaultAnswer)), TRUE);
}

INT_PTR HandleDetailsBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<DetailsBox*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      box = reinterpret_cast<DetailsBox*>(lParam);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ::SetWindowTextW(dialog, ApplicationTitle().c_str());
      ::SetDlgItemTextW(dialog, IDC_MESSAGE_TEXT, box->text.c_str());
      ::SetDlgItemTextW(dialog, IDC_MESSAGE_DETAILS, box->details.c_str());
      Layout(dialog, *box, false);
      FocusDefault(dialog, *box);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDYES:
        case IDNO:
          ::EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case IDCANCEL:
          ::EndDialog(dialog, box->closeAnswer);
          return TRUE;
        case IDC_SHOW_DETAILS:
          Layout(dialog, *box, true);
          ::EnableWindow(::GetDlgItem(dialog, IDC_SHOW_DETAILS), FALSE);
          FocusDefault(dialog, *box);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DetailsBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedDialogCall(dialog,
                           [&] { return HandleDetailsBox(dialog, message, wParam, lParam); });
}

// The edit shows line ends only as CR LF.
std::wstring WindowsLines(const std::wstring& text) {
  std::wstring lines;
  for (const wchar_t c : text) {
    if (c == L'\n' && (lines.empty() || lines.back() != L'\r'))
      lines += L'\r';
    lines += c;
  }
  return lines;
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& details) {
  if (details.empty()) {
    ::MessageBoxW(::GetActiveWindow(), Wide(text).c_str(), ApplicationTitle().c_str(), MB_OK);
    return;
  }
  DetailsBox box{Wide(text), WindowsLines(Wide(details))};
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MESSAGE_DETAILS),
                    ::GetActiveWindow(), DetailsBoxProcedure, reinterpret_cast<LPARAM>(&box));
}

bool AskYesNoBox(const std::string& text, const std::string& details, Answer defaultAnswer) {
  const int defaultId = defaultAnswer == Answer::kNo ? IDNO : IDYES;
  if (details.empty()) {
    const UINT defaultButton = defaultId == IDNO ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return ::MessageBoxW(::GetActiveWindow(), Wide(text).c_str(), ApplicationTitle().c_str(),
                         MB_YESNO | defaultButton) == IDYES;
  }
  DetailsBox box{Wide(text), WindowsLines(Wide(details)), {IDYES, IDNO}, defaultId, IDNO};
  return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUESTION_DETAILS),
                           ::GetActiveWindow(), DetailsBoxProcedure,
                           reinterpret_cast<LPARAM>(&box)) == IDYES;
}

}  // namespace zendrik::win32
