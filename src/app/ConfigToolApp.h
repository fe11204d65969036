#pragma once

#include "app/QtDialogServices.h"

namespace zendrik {

// The application: shows the main dialog until "Done", Escape or the close box ends it. Nothing is
// saved on the way out.
class CConfigToolApp {
 public:
  // Runs the main dialog; false, since there is nothing left to run once it has closed.
  bool InitInstance();

 private:
  QtDialogServices m_services;
};

}  // namespace zendrik
