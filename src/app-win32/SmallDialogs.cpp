/*
 * Runs two modal dialogs from resource templates and hands the user's choice back to the caller.
 * The dialog procedures pass messages through GuardedDialogCall to a handler. For the print
 * result, the state is a PrintResult on the caller's stack: its address travels as the creation
 * parameter, is kept in DWLP_USER, and stays valid because DialogBoxParamW returns only after the
 * dialog has ended. Tooltips are found again through a window property set on the control they
 * describe.
 */
#include "app-win32/SmallDialogs.h"

// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include "app-win32/ResourceIds.h"
#include "app-win32/TextFit.h"
#include "app-win32/WindowPlacement.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

constexpr wchar_t kToolTipProperty[] = L"ZendrikToolTip";

INT_PTR HandleAbout(HWND dialog, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) {
    // Widening comes before centring, which has to work with the final size.
    WidenToFitTexts(dialog);
    CenterOverOwner(dialog);
    return TRUE;
  }
  // IDCANCEL also arrives for Escape and the close box, so they end the dialog too.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    ::EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return GuardedDialogCall(dialog, [&] { return HandleAbout(dialog, message, wParam); });
}

struct PrintResult {
  std::string sourcePath;
  std::string listingPath;
  // This value stands if the dialog cannot be created, since only a button command changes it.
  PrintResultChoice choice = PrintResultChoice::kDone;
  std::wstring tips[2];  // the tooltips' texts, which must live as long as the dialog
};

// A tooltip over the control with its whole text, which the control may show shortened.
void AddToolTip(HWND dialog, int id, std::wstring& text) {
  // The dialog owns the tip, so the system destroys it along with the dialog. TTS_NOPREFIX keeps
  // an ampersand in a path visible.
  const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
  // Without a tip the dialog still works; no property is set, and ToolTipOf gives null.
  if (tip == nullptr)
    return;
  ::SetPropW(::GetDlgItem(dialog, id), kToolTipProperty, tip);
  TOOLINFOW tool = {};
  tool.cbSize = sizeof(tool);
  // The id is a window handle, and the tip subclasses that control to see its mouse messages
  // itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(dialog, id));
  tool.lpszText = text.data();
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Paths are long: the tip wraps at the screen's width rather than running off it.
  const RECT workArea = WorkAreaOf(dialog);
  ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, workArea.right - workArea.left);
}

INT_PTR HandlePrintResult(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    WidenToFitTexts(dialog);
    auto* result = reinterpret_cast<PrintResult*>(lParam);
    SetControlText(dialog, IDC_RESULT_SOURCE, result->sourcePath);
    SetControlText(dialog, IDC_RESULT_LISTING, result->listingPath);
    // The tips are filled before AddToolTip takes pointers into them, and must not be changed
    // afterwards.
    result->tips[0] = Wide(result->sourcePath);
    result->tips[1] = Wide(result->listingPath);
    AddToolTip(dialog, IDC_RESULT_SOURCE, result->tips[0]);
    AddToolTip(dialog, IDC_RESULT_LISTING, result->tips[1]);
    CenterOverOwner(dialog);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    // Window properties have to be removed before their window goes; the child controls still
    // exist during the parent's WM_DESTROY.
    for (const int id : {IDC_RESULT_SOURCE, IDC_RESULT_LISTING})
      ::RemovePropW(::GetDlgItem(dialog, id), kToolTipProperty);
    return FALSE;
  }
  if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL))
    return FALSE;
  // Messages that come before WM_INITDIALOG have already returned above, so the pointer is set
  // here.
  auto* result = reinterpret_cast<PrintResult*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  result->choice = LOWORD(wParam) == IDOK ? PrintResultChoice::kView : PrintResultChoice::kDone;
  ::EndDialog(dialog, 0);
  return TRUE;
}

INT_PTR CALLBACK PrintResultProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedDialogCall(dialog,
                           [&] { return HandlePrintResult(dialog, message, wParam, lParam); });
}

}  // namespace

HWND ToolTipOf(HWND dialog, int id) {
  return static_cast<HWND>(::GetPropW(::GetDlgItem(dialog, id), kToolTipProperty));
}

void ShowAboutDialog(HWND owner) {
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProcedure,
                    0);
}

PrintResultChoice ShowPrintResultDialog(HWND owner, const std::string& sourcePath,
                                        const std::string& listingPath) {
  PrintResult result{sourcePath, listingPath, PrintResultChoice::kDone, {}};
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PRINT_RESULT), owner,
                    PrintResultProcedure, reinterpret_cast<LPARAM>(&result));
  return result.choice;
}

}  // namespace zendrik::win32
