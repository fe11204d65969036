// zendrik.exe: the dialog. It takes no arguments and ends when the dialog is closed.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include "app-win32/MainDialog.h"
#include "app-win32/Win32DialogServices.h"
#include "app-win32/WindowProcedure.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  try {
    zendrik::Win32DialogServices services;
    zendrik::CMainDialog dialog(services);
    dialog.DoModal();
  } catch (...) {
    zendrik::win32::ReportEscapedFailure(nullptr);
    return 1;
  }
  return 0;
}
