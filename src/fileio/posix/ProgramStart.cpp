// The POSIX half of ProgramStart.h: arguments are bytes already, streams are binary already.

#include "fileio/ProgramStart.h"

namespace zendrik::fileio {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

}  // namespace zendrik::fileio
