// zendrik.exe [SOURCE.kvr] [COEFFICIENTS.txt]: the dialog, with the paths given in its fields.
// It ends when the dialog is closed.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include "app-win32/CommandLine.h"
#include "app-win32/MainDialog.h"
#include "app-win32/MessageBoxes.h"
#include "app-win32/Texts.h"
#include "app-win32/Win32DialogServices.h"
#include "app-win32/WindowProcedure.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  constexpr int kUsageError = 2;
  try {
    const auto named =
        zendrik::StartupPathsFromArguments(zendrik::win32::ProgramArguments(::GetCommandLineW()));
    if (!named) {
      zendrik::win32::ShowMessageBox(nullptr, zendrik::win32::texts::kUsage, std::string());
      return kUsageError;
    }
    zendrik::Win32DialogServices services;
    zendrik::CMainDialog dialog(services, *named);
    dialog.DoModal();
  } catch (...) {
    zendrik::win32::ReportEscapedFailure(nullptr);
    return 1;
  }
  return 0;
}
