#pragma once

// Files that reach the dialog from the desktop shell rather than through its Browse buttons:
// the paths named on the command line (`zendrik [SOURCE] [COEFFICIENTS]`) and files dropped on
// the window. The rules are the same on every desktop.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zendrik {

// The most paths the command line names: a source and a coefficients file.
inline constexpr std::size_t kMaxStartupPaths = 2;

// The two path fields of the main dialog.
enum class PathField { kSource, kCoefficients };

// Where a file from the shell goes by its name alone: a name that ends in "kvr" in any letter
// case is a source, as Convert's own type test takes it; anything else is a coefficients file.
PathField FieldForFile(const std::string& path);

// The paths named on the command line; nothing for a field that was not named.
struct StartupPaths {
  std::optional<std::string> source;
  std::optional<std::string> coefficients;
};

// Two paths are SOURCE then COEFFICIENTS, as given. A lone path goes where a dropped file of its
// name would (the desktop's "Open with" hands over one file of whatever type). An empty argument
// keeps its place and names nothing. Nothing at all for more than kMaxStartupPaths.
std::optional<StartupPaths> StartupPathsFromArguments(const std::vector<std::string>& arguments);

}  // namespace zendrik
