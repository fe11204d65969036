#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zendrik {

// Runs zendrik-cli on its arguments (without the program name) and returns the exit code.
// Reads standard input from `in`, writes results to `out` and messages to `err`.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace zendrik
