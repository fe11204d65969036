#pragma once

// The help's layout on a terminal of any width, and the names of the commands.

#include <cstddef>
#include <string>
#include <vector>

namespace zendrik {

// The width that help is wrapped to when standard output is no terminal.
inline constexpr std::size_t kDefaultHelpWidth = 80;

// Wraps help text at word boundaries to `width` columns. A line that is too long goes on under
// the start of its own text: an option's or a command's description under the description
// column, a paragraph under its first word. A word longer than a whole line stands alone.
std::string WrapHelp(const std::string& help, std::size_t width);

// The command nearest to `word`: the fewest letters added, dropped, changed or swapped with their
// neighbour, letter case aside; of equally near ones, the first.
std::string ClosestCommand(const std::string& word, const std::vector<std::string>& commands);

}  // namespace zendrik
