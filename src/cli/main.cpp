#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "fileio/ProgramStart.h"

int main(int argc, char** argv) {
  // Every output decides its own line ends, and file names arrive in UTF-8 on every system.
  zendrik::fileio::UseBinaryStandardStreams();
  const std::vector<std::string> args = zendrik::fileio::ProgramArguments(argc, argv);
  return zendrik::RunCli(args, std::cin, std::cout, std::cerr,
                         zendrik::fileio::TerminalColumns().value_or(zendrik::kDefaultHelpWidth));
}
