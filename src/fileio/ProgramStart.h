#pragma once

// What a program does with its arguments and standard streams before it runs, so that it sees and
// writes the same bytes on every system.

#include <string>
#include <vector>

namespace zendrik::fileio {

// The arguments after the program's name, in UTF-8 whatever the system's code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input and output pass bytes unchanged (no line-end translation), so that every output
// decides its own line ends; a console shows the UTF-8 that the program writes.
void UseBinaryStandardStreams();

}  // namespace zendrik::fileio
