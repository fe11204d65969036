#include <cstdint>

#include "operations/MainDialogCommands.h"

namespace zendrik {

namespace {

// The bytes of a UTF-8 sequence that starts with `lead`; 0 for a byte that starts none.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return 0;
}

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t LastPathLength(const std::string& path) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t length = SequenceLength(static_cast<std::uint8_t>(path[i]));
    if (length == 0 || i + length > path.size())
      return path.size();
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(static_cast<std::uint8_t>(path[i + k])))
        return path.size();
    }
    units += length == 4 ? 2 : 1;  // beyond the first plane: a surrogate pair
    i += length;
  }
  return units;
}

}  // namespace zendrik
