#pragma once

// The scrambling of configuration files: a running XOR with the build's 96-byte key and with
// the previous scrambled byte, so every scrambled byte depends on all bytes before it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zendrik {

// Scramble or unscramble `length` bytes in place; a length of 0 or less does nothing.
void ScrambleBytes(std::uint8_t* buffer, std::int32_t length);
void UnscrambleBytes(std::uint8_t* buffer, std::int32_t length);

// The same for a buffer of any size, as one scrambled stream (a file may exceed 2 GiB).
void ScrambleBuffer(std::span<std::uint8_t> buffer);
void UnscrambleBuffer(std::span<std::uint8_t> buffer);

inline constexpr std::size_t kScramblerKeyLength = 96;

// One scrambled stream taken in pieces, for data that is never in memory whole. The key starts
// over at every piece, so each piece but the last must be a whole number of key lengths;
// a piece after a shorter one throws std::logic_error.
class ScramblerStream {
 public:
  void Scramble(std::span<std::uint8_t> piece);
  void Unscramble(std::span<std::uint8_t> piece);

 private:
  void Continue(std::size_t pieceLength);

  std::uint8_t carry_ = 0;  // the last scrambled byte so far
  bool ended_ = false;      // a piece that was not a whole number of key lengths came
};

}  // namespace zendrik
