// The desktop tool: `zendrik [SOURCE] [COEFFICIENTS]`; the toolkit reads its usual options too.

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/ConfigToolApp.h"
#include "app/DisplayCheck.h"
#include "app/ToolkitStartGuard.h"

namespace {

QStringList RawArguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version answer without a display. The toolkit's options are still among the
  // arguments here, so anything else is judged once the toolkit has taken them out.
  const zendrik::CommandLine early = zendrik::ParseCommandLine(RawArguments(argc, argv));
  if (early.action == zendrik::CommandLine::Action::kHelp ||
      early.action == zendrik::CommandLine::Action::kVersion) {
    std::cout << early.text << std::flush;
    return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  // Without a display the toolkit would abort with a long message; one clear line is kinder.
  if (const auto message = zendrik::MissingDisplayMessage(std::getenv)) {
    std::cerr << *message << '\n';
    return EXIT_FAILURE;
  }
  std::optional<zendrik::ToolkitStartGuard> start(std::in_place,
                                                  zendrik::UnreachableDisplayMessage(std::getenv));
  QApplication application(argc, argv);
  start.reset();
  const zendrik::CommandLine command = zendrik::ParseCommandLine(QCoreApplication::arguments());
  if (command.action == zendrik::CommandLine::Action::kUsageError) {
    std::cerr << command.text << '\n';
    return zendrik::kUsageExitStatus;
  }
  QApplication::setWindowIcon(zendrik::ApplicationIcon());
  // Lets the desktop match the window to the installed zendrik.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zendrik"));
  zendrik::CConfigToolApp app;
  app.InitInstance(command.paths);
  return EXIT_SUCCESS;
}
