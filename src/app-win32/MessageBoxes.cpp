#include "app-win32/MessageBoxes.h"

#include <algorithm>
#include <vector>

#include "app-win32/ResourceIds.h"
#include "app-win32/WindowPlacement.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

// Dialog units of the details box: margin, gap between parts, narrowest and widest text,
// details height, smallest details height once the box is resized or clamped.
constexpr int kMargin = 7;
constexpr int kGap = 10;
constexpr int kMinTextWidth = 246;
constexpr int kMaxTextWidth = 420;
constexpr int kDetailsHeight = 80;
constexpr int kMinDetailsHeight = 24;

struct DetailsBox {
  std::wstring text;
  std::wstring details;
  std::vector<int> answers = {IDOK};  // the buttons at the right, left to right
  int defaultAnswer = IDOK;
  int closeAnswer = IDCANCEL;  // what Escape and the close box answer
  bool showDetails = false;
  SIZE smallestFrame = {};  // the box may not be resized below the size it opened with
};

// Dialog units in pixels of this dialog's font.
POINT Pixels(HWND dialog, int x, int y) {
  RECT rect = {0, 0, x, y};
  ::MapDialogRect(dialog, &rect);
  return {rect.right, rect.bottom};
}

// The size the text takes with the control's font when wrapped at `width` pixels, breaking a
// word that is wider than a line (a long path) as the control itself does (SS_EDITCONTROL).
SIZE TextExtent(HWND control, const std::wstring& text, int width) {
  HDC dc = ::GetDC(control);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect = {0, 0, width, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return {std::min<LONG>(rect.right - rect.left, width), rect.bottom - rect.top};
}

void MoveControl(HWND dialog, int id, int x, int y, int width, int height) {
  ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame around a client area of this size.
SIZE FrameSize(HWND dialog, int clientWidth, int clientHeight) {
  RECT frame = {0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The controls placed in a client area of this size: the text on top, wrapped to the width,
// the buttons below it, the details (when shown) filling the rest.
void PlaceControls(HWND dialog, const DetailsBox& box, int clientWidth, int clientHeight) {
  const POINT margin = Pixels(dialog, kMargin, kMargin);
  const int gap = Pixels(dialog, 0, kGap).y;
  const POINT okButton = Pixels(dialog, 50, 14);
  const int detailsButtonWidth = Pixels(dialog, 70, 0).x;
  const int textWidth = std::max<int>(clientWidth - 2 * margin.x, okButton.x);
  const SIZE text = TextExtent(::GetDlgItem(dialog, IDC_MESSAGE_TEXT), box.text, textWidth);

  MoveControl(dialog, IDC_MESSAGE_TEXT, margin.x, margin.y, textWidth, text.cy);
  const int buttonsTop = margin.y + text.cy + gap;
  MoveControl(dialog, IDC_SHOW_DETAILS, margin.x, buttonsTop, detailsButtonWidth, okButton.y);
  const int buttonGap = Pixels(dialog, 4, 0).x;
  int right = margin.x + textWidth;
  for (auto answer = box.answers.rbegin(); answer != box.answers.rend(); ++answer) {
    MoveControl(dialog, *answer, right - okButton.x, buttonsTop, okButton.x, okButton.y);
    right -= okButton.x + buttonGap;
  }
  const int detailsTop = buttonsTop + okButton.y + margin.y;
  MoveControl(dialog, IDC_MESSAGE_DETAILS, margin.x, detailsTop, textWidth,
              std::max<int>(clientHeight - detailsTop - margin.y, 0));
  ::ShowWindow(::GetDlgItem(dialog, IDC_MESSAGE_DETAILS), box.showDetails ? SW_SHOW : SW_HIDE);
}

// Sizes the box around its text, with the details shown or not, as wide as the text needs up
// to the widest text, and never wider or taller than the work area; then places it.
void Layout(HWND dialog, DetailsBox& box) {
  const RECT workArea =
      WorkAreaOf(::GetWindow(dialog, GW_OWNER) != nullptr ? ::GetWindow(dialog, GW_OWNER) : dialog);
  const POINT margin = Pixels(dialog, kMargin, kMargin);
  const SIZE emptyFrame = FrameSize(dialog, 0, 0);
  const int widestText =
      std::min<int>(Pixels(dialog, kMaxTextWidth, 0).x,
                    workArea.right - workArea.left - emptyFrame.cx - 2 * margin.x);
  SIZE text = TextExtent(::GetDlgItem(dialog, IDC_MESSAGE_TEXT), box.text, widestText);
  text.cx = std::clamp<LONG>(text.cx, std::min<int>(Pixels(dialog, kMinTextWidth, 0).x, widestText),
                             widestText);

  const int buttonsBottom =
      margin.y + text.cy + Pixels(dialog, 0, kGap).y + Pixels(dialog, 0, 14).y + margin.y;
  int clientHeight = buttonsBottom;
  if (box.showDetails) {
    const int tallest = workArea.bottom - workArea.top - emptyFrame.cy;
    clientHeight = std::min<int>(
        buttonsBottom + Pixels(dialog, 0, kDetailsHeight).y + margin.y,
        std::max<int>(tallest, buttonsBottom + Pixels(dialog, 0, kMinDetailsHeight).y + margin.y));
  }
  const int clientWidth = text.cx + 2 * margin.x;
  const SIZE frame = FrameSize(dialog, clientWidth, clientHeight);
  box.smallestFrame = frame;
  RECT at;
  ::GetWindowRect(dialog, &at);
  at.right = at.left + frame.cx;
  at.bottom = at.top + frame.cy;
  at = KeptInside(at, workArea);
  ::SetWindowPos(dialog, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  ::GetClientRect(dialog, &client);
  PlaceControls(dialog, box, client.right, client.bottom);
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
      Layout(dialog, *box);
      CenterOverOwner(dialog);
      FocusDefault(dialog, *box);
      return FALSE;  // the focus is set
    case WM_SIZE:
      if (box != nullptr)
        PlaceControls(dialog, *box, LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_GETMINMAXINFO:
      if (box != nullptr && box->smallestFrame.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {box->smallestFrame.cx, box->smallestFrame.cy};
      }
      return TRUE;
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
          box->showDetails = true;
          Layout(dialog, *box);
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

void ShowMessageBox(HWND owner, const std::string& text, const std::string& details) {
  if (details.empty()) {
    ::MessageBoxW(owner, Wide(text).c_str(), ApplicationTitle().c_str(), MB_OK);
    return;
  }
  DetailsBox box{Wide(text), WindowsLines(Wide(details)), {IDOK}, IDOK, IDCANCEL, false, {}};
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MESSAGE_DETAILS), owner,
                    DetailsBoxProcedure, reinterpret_cast<LPARAM>(&box));
}

bool AskYesNoBox(HWND owner, const std::string& text, const std::string& details,
                 Answer defaultAnswer) {
  const int defaultId = defaultAnswer == Answer::kNo ? IDNO : IDYES;
  if (details.empty()) {
    const UINT defaultButton = defaultId == IDNO ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return ::MessageBoxW(owner, Wide(text).c_str(), ApplicationTitle().c_str(),
                         MB_YESNO | defaultButton) == IDYES;
  }
  DetailsBox box{Wide(text), WindowsLines(Wide(details)), {IDYES, IDNO}, defaultId, IDNO, false,
                 {}};
  return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUESTION_DETAILS),
                           owner, DetailsBoxProcedure, reinterpret_cast<LPARAM>(&box)) == IDYES;
}

}  // namespace zendrik::win32
