#pragma once

// zendrik's own command line: `zendrik [SOURCE] [COEFFICIENTS]`, --help and --version. The
// toolkit takes its own options (-platform, -style, ...) out of the arguments before the dialog
// reads them.

#include <QStringList>
#include <string>

#include "operations/FilesFromShell.h"

namespace zendrik {

// The exit status for a command line that cannot be understood, as zendrik-cli's.
inline constexpr int kUsageExitStatus = 64;

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  StartupPaths paths;  // what kRun shows in the fields, each path from the root
  std::string text;    // the help, the version line or what is wrong, for the terminal
};

// `arguments` with the program's name first. A relative path is taken from the current folder:
// the remembered path that a Convert stores must still name the file after another start.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace zendrik
