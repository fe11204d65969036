#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/HelpText.h"

namespace zendrik {

// Runs zendrik-cli on its arguments (without the program name) and returns the exit code.
// Reads standard input from `in`, writes results to `out` and messages to `err`; help is wrapped
// to `helpWidth` columns.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, std::size_t helpWidth = kDefaultHelpWidth);

}  // namespace zendrik
