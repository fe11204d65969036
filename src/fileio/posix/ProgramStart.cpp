// The POSIX half of ProgramStart.h: arguments are bytes already, streams are binary already.

#include "fileio/ProgramStart.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace zendrik::fileio {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

std::optional<std::size_t> TerminalColumns() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) == 0 || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 ||
      size.ws_col == 0)
    return std::nullopt;
  return size.ws_col;
}

const char* SystemHelpSwitch() {
  return nullptr;
}

}  // namespace zendrik::fileio
