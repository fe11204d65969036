#include "cli/HelpText.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zendrik {

namespace {

// Below this many columns for its text, a description goes on under the line's start instead.
constexpr std::size_t kNarrowestColumn = 30;
constexpr std::size_t kNarrowIndent = 4;

std::size_t LeadingBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

// Where a line's own text starts: after the name column of an indented "  name   description"
// line (two or more blanks end the name), else after the indentation.
std::size_t TextColumn(const std::string& line) {
  const std::size_t indent = LeadingBlanks(line);
  if (indent == 0)
    return 0;
  const std::size_t gap = line.find("  ", indent);
  if (gap == std::string::npos)
    return indent;
  const std::size_t text = line.find_first_not_of(' ', gap);
  return text == std::string::npos ? indent : text;
}

void WrapLine(const std::string& line, std::size_t width, std::string& wrapped) {
  if (line.size() <= width) {
    wrapped += line + '\n';
    return;
  }
  const std::size_t text = TextColumn(line);
  std::string current = line.substr(0, text);  // the indentation and a name, as they are
  std::size_t indent = text;
  if (text > LeadingBlanks(line) && text + kNarrowestColumn > width) {
    // Too little room right of the name: the text goes on lines of its own, a little indented.
    indent = std::min(LeadingBlanks(line) + kNarrowIndent, width / 4);
    current.erase(current.find_last_not_of(' ') + 1);
    if (!current.empty())
      wrapped += current + '\n';
    current.assign(indent, ' ');
  }
  bool lineHasWord = false;
  std::istringstream words(line.substr(text));
  for (std::string word; words >> word;) {
    if (lineHasWord && current.size() + 1 + word.size() > width) {
      wrapped += current + '\n';
      current.assign(indent, ' ');
      lineHasWord = false;
    }
    current += (lineHasWord ? " " : "") + word;
    lineHasWord = true;
  }
  wrapped += current + '\n';
}

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Letters added, dropped, changed or swapped with their neighbour (optimal string alignment).
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string WrapHelp(const std::string& help, std::size_t width) {
  std::string wrapped;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);)
    WrapLine(line, width, wrapped);
  if (!help.empty() && help.back() != '\n' && !wrapped.empty())
    wrapped.pop_back();
  return wrapped;
}

std::string ClosestCommand(const std::string& word, const std::vector<std::string>& commands) {
  std::string closest;
  std::size_t best = 0;
  for (const std::string& command : commands) {
    const std::size_t distance = Distance(word, command);
    if (closest.empty() || distance < best) {
      closest = command;
      best = distance;
    }
  }
  return closest;
}

}  // namespace zendrik
