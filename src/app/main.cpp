// The desktop tool. It takes no arguments of its own; the toolkit reads its usual ones.

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "app/AppIdentity.h"
#include "app/ConfigToolApp.h"
#include "app/DisplayCheck.h"

int main(int argc, char* argv[]) {
  // Without a display the toolkit would abort with a long message; one clear line is kinder.
  if (const auto message = zendrik::MissingDisplayMessage(std::getenv)) {
    std::cerr << *message << '\n';
    return EXIT_FAILURE;
  }
  QApplication application(argc, argv);
  QApplication::setWindowIcon(zendrik::ApplicationIcon());
  // Lets the desktop match the window to the installed zendrik.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zendrik"));
  zendrik::CConfigToolApp app;
  app.InitInstance();
  return EXIT_SUCCESS;
}
