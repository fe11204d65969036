// The desktop tool. It takes no arguments of its own; the toolkit reads its usual ones.

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/AppIdentity.h"
#include "app/ConfigToolApp.h"
#include "app/DisplayCheck.h"
#include "app/ToolkitStartGuard.h"

int main(int argc, char* argv[]) {
  // Without a display the toolkit would abort with a long message; one clear line is kinder.
  if (const auto message = zendrik::MissingDisplayMessage(std::getenv)) {
    std::cerr << *message << '\n';
    return EXIT_FAILURE;
  }
  std::optional<zendrik::ToolkitStartGuard> start(std::in_place,
                                                  zendrik::UnreachableDisplayMessage(std::getenv));
  QApplication application(argc, argv);
  start.reset();
  QApplication::setWindowIcon(zendrik::ApplicationIcon());
  // Lets the desktop match the window to the installed zendrik.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zendrik"));
  zendrik::CConfigToolApp app;
  app.InitInstance();
  return EXIT_SUCCESS;
}
