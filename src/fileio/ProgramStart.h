#pragma once

// What a program does with its arguments and standard streams before it runs, so that it sees and
// writes the same bytes on every system.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zendrik::fileio {

// The arguments after the program's name, in UTF-8 whatever the system's code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input and output pass bytes unchanged (no line-end translation), so that every output
// decides its own line ends; a console shows the UTF-8 that the program writes.
void UseBinaryStandardStreams();

// The width in columns of the terminal that standard output shows on; nothing when it goes
// elsewhere (a file, a pipe) or the terminal does not say.
std::optional<std::size_t> TerminalColumns();

// The system's own way of asking a program for its help besides --help: "/?" on Windows. None
// elsewhere, where "/?" is a path like any other.
const char* SystemHelpSwitch();

}  // namespace zendrik::fileio
