#pragma once

// The scrambling of configuration files: a running XOR with the build's 96-byte key and with
// the previous scrambled byte, so every scrambled byte depends on all bytes before it.

#include <cstdint>
#include <span>

namespace zendrik {

// Scramble or unscramble `length` bytes in place; a length of 0 or less does nothing.
void ScrambleBytes(std::uint8_t* buffer, std::int32_t length);
void UnscrambleBytes(std::uint8_t* buffer, std::int32_t length);

// The same for a buffer of any size, as one scrambled stream (a file may exceed 2 GiB).
void ScrambleBuffer(std::span<std::uint8_t> buffer);
void UnscrambleBuffer(std::span<std::uint8_t> buffer);

}  // namespace zendrik
