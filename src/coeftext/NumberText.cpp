/*
 * Formats doubles with std::to_chars, which ignores the locale and writes no terminating null, so
 * each string is built up to the returned end pointer.
 */
#include "coeftext/NumberText.h"

#include <charconv>

namespace zendrik {

std::string ShortestText(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string RoundedText(double value, int digits) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
  return std::string(buffer, end);
}

}  // namespace zendrik
