#pragma once

// Seeded pseudo-random bytes: the same seed gives the same bytes on every run.

#include <cstdint>
#include <random>
#include <vector>

namespace zendrik::testing {

inline std::vector<std::uint8_t> RandomBytes(std::size_t length, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(length);
  for (auto& byte : bytes)
    byte = static_cast<std::uint8_t>(random());
  return bytes;
}

}  // namespace zendrik::testing
