#pragma once

#include "app/QtDialogServices.h"
#include "operations/FilesFromShell.h"

namespace zendrik {

// The application: shows the main dialog until "Done", Escape or the close box ends it. Nothing is
// saved on the way out.
class CConfigToolApp {
 public:
  // Runs the main dialog, with the files named on the command line in its fields; false, since
  // there is nothing left to run once it has closed.
  bool InitInstance(const StartupPaths& named = {});

 private:
  QtDialogServices m_services;
};

}  // namespace zendrik
