#pragma once

// File names as long as the system allows, and shorter ones, counted in bytes: the tool must write
// every name that the file system accepts, however long, and whatever its characters.

#include <cstddef>
#include <string>
#include <vector>

namespace zendrik::testing {

// The longest name of one folder entry on Linux file systems, in bytes.
inline constexpr std::size_t kLongestName = 255;

struct NameOfLength {
  const char* label;
  std::string name;
};

// `piece` repeated, then cut or padded with 'a' to exactly `bytes` bytes (never inside a
// character: only whole pieces are used).
inline std::string NameOf(std::size_t bytes, const std::string& piece,
                          const std::string& end = "") {
  std::string name;
  while (name.size() + piece.size() + end.size() <= bytes)
    name += piece;
  while (name.size() + end.size() < bytes)
    name += 'a';
  return name + end;
}

inline std::vector<NameOfLength> NamesByLength(const std::string& end = "") {
  return {
      {"1 byte", NameOf(1, "n")},
      {"200 bytes", NameOf(200, "n", end)},
      {"240 bytes, two-byte characters", NameOf(240, "\xC3\xA9", end)},  // é
      {"250 bytes", NameOf(250, "n", end)},
      {"255 bytes", NameOf(kLongestName, "n", end)},
      {"255 bytes, three-byte characters", NameOf(kLongestName, "\xE2\x82\xAC", end)},  // €
  };
}

}  // namespace zendrik::testing
