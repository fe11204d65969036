#include "coeftext/DataLineReader.h"

#include <climits>

namespace zendrik {

std::string_view DataLineText(std::string_view raw, char commentCharacter) {
  raw = raw.substr(0, raw.find(commentCharacter));
  const auto last = raw.find_last_not_of(kWhiteSpace);
  if (last == std::string_view::npos)
    return {};
  const auto first = raw.find_first_not_of(kWhiteSpace);
  return raw.substr(first, last + 1 - first);
}

bool ReadDataLine(std::istream& in, std::string& line, char commentCharacter, int& lineNumber) {
  for (;;) {
    line.clear();
    std::getline(in, line);
    // Whatever was taken from the stream, even a last line without its line feed, is a line.
    if (!in.fail() && lineNumber < INT_MAX)
      ++lineNumber;
    // End of file met while reading: a last line without a line feed is not handed out.
    if (!in.good())
      return false;
    const std::string_view text = DataLineText(line, commentCharacter);
    if (!text.empty()) {
      line = std::string(text);
      return true;
    }
  }
}

bool ReadDataLine(std::istream& in, std::string& line, char commentCharacter) {
  int ignored = 0;
  return ReadDataLine(in, line, commentCharacter, ignored);
}

}  // namespace zendrik
