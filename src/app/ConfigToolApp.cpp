/*
 * Runs the main dialog modally and returns false once it has closed.
 */
#include "app/ConfigToolApp.h"

#include "app/MainDialog.h"

namespace zendrik {

bool CConfigToolApp::InitInstance(const StartupPaths& named) {
  CMainDialog dialog(m_services, named);
  dialog.exec();
  return false;
}

}  // namespace zendrik
