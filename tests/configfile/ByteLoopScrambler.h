#pragma once

// The scrambling one byte at a time, as the algorithm states it: the reference that the library's
// fast versions must equal, and the way tests make or read files without trusting the library.

#include <cstdint>
#include <vector>

#include "configfile/ScramblerKey.h"

namespace zendrik::testing {

inline std::vector<std::uint8_t> ScrambledByByte(std::vector<std::uint8_t> bytes) {
  std::uint8_t carry = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] ^= kScramblerKey[i % kScramblerKey.size()] ^ carry;
    carry = bytes[i];
  }
  return bytes;
}

inline std::vector<std::uint8_t> UnscrambledByByte(std::vector<std::uint8_t> bytes) {
  std::uint8_t carry = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t scrambled = bytes[i];
    bytes[i] = scrambled ^ kScramblerKey[i % kScramblerKey.size()] ^ carry;
    carry = scrambled;
  }
  return bytes;
}

}  // namespace zendrik::testing
