#include "app/ConfigToolApp.h"

#include "app/MainDialog.h"

namespace zendrik {

bool CConfigToolApp::InitInstance() {
  CMainDialog dialog(m_services);
  dialog.exec();
  return false;
}

}  // namespace zendrik
