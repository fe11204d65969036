#include "app-win32/SmallDialogs.h"

#include "app-win32/ResourceIds.h"
#include "app-win32/TextFit.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

INT_PTR HandleAbout(HWND dialog, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) {
    WidenToFitTexts(dialog);
    return TRUE;
  }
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
  PrintResultChoice choice = PrintResultChoice::kDone;
};

INT_PTR HandlePrintResult(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    WidenToFitTexts(dialog);
    const auto* result = reinterpret_cast<const PrintResult*>(lParam);
    SetControlText(dialog, IDC_RESULT_SOURCE, result->sourcePath);
    SetControlText(dialog, IDC_RESULT_LISTING, result->listingPath);
    return TRUE;
  }
  if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL))
    return FALSE;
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

void ShowAboutDialog(HWND owner) {
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProcedure,
                    0);
}

PrintResultChoice ShowPrintResultDialog(const std::string& sourcePath,
                                        const std::string& listingPath) {
  PrintResult result{sourcePath, listingPath};
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PRINT_RESULT),
                    ::GetActiveWindow(), PrintResultProcedure, reinterpret_cast<LPARAM>(&result));
  return result.choice;
}

}  // namespace zendrik::win32
