#pragma once

// The program's arguments as Windows hands them over: one UTF-16 command line, split as the
// C runtime splits it, each argument in the program's UTF-8 (names that are not Unicode too).

#include <string>
#include <vector>

namespace zendrik::win32 {

// The arguments after the program's own name.
std::vector<std::string> ProgramArguments(const wchar_t* commandLine);

}  // namespace zendrik::win32
