#include <cstring>

#include "configfile/ScramblerKernels.h"
#include "configfile/ScramblerKey.h"

namespace zendrik::scrambler {

namespace {

constexpr std::size_t kWordsPerKey = kKeyLength / 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Byte i of a word is bits 8i..8i+7 whatever the host's byte order.
std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i)
    word = word << 8 | p[i];
  return word;
}

void StoreWord(std::uint8_t* p, std::uint64_t word) {
  for (int i = 0; i < 8; ++i, word >>= 8)
    p[i] = static_cast<std::uint8_t>(word);
}

struct KeyWords {
  std::uint64_t words[kWordsPerKey];
  KeyWords() {
    for (std::size_t w = 0; w < kWordsPerKey; ++w)
      words[w] = LoadWord(&kScramblerKey[8 * w]);
  }
};

const KeyWords& Key() {
  static const KeyWords key;
  return key;
}

}  // namespace

std::uint8_t ScramblePortable(std::uint8_t* buffer, std::size_t length, std::uint8_t carry) {
  const KeyWords& key = Key();
  std::size_t i = 0;
  std::uint64_t carried = carry;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t w = 0; w < kWordsPerKey; ++w) {
      std::uint8_t* p = buffer + i + 8 * w;
      // The running XOR of the word's own bytes (byte j becomes the XOR of bytes 0..j); the
      // carry then reaches every byte at once. Only the last byte feeds the next word, so the
      // chain from word to word is a single XOR.
      std::uint64_t prefix = LoadWord(p) ^ key.words[w];
      prefix ^= prefix << 8;
      prefix ^= prefix << 16;
      prefix ^= prefix << 32;
      StoreWord(p, prefix ^ carried * kEveryByte);
      carried ^= prefix >> 56;
    }
  }
  carry = static_cast<std::uint8_t>(carried);
  for (; i < length; ++i) {
    carry = buffer[i] ^= kScramblerKey[i % kKeyLength] ^ carry;
  }
  return carry;
}

std::uint8_t UnscramblePortable(std::uint8_t* buffer, std::size_t length, std::uint8_t carry) {
  const KeyWords& key = Key();
  std::size_t i = 0;
  std::uint64_t carried = carry;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t w = 0; w < kWordsPerKey; ++w) {
      std::uint8_t* p = buffer + i + 8 * w;
      // Each byte is XORed with the scrambled byte before it: the word shifted by one byte,
      // with the last byte of the previous word in front.
      const std::uint64_t scrambled = LoadWord(p);
      StoreWord(p, scrambled ^ key.words[w] ^ (scrambled << 8 | carried));
      carried = scrambled >> 56;
    }
  }
  carry = static_cast<std::uint8_t>(carried);
  for (; i < length; ++i) {
    const std::uint8_t scrambled = buffer[i];
    buffer[i] = scrambled ^ kScramblerKey[i % kKeyLength] ^ carry;
    carry = scrambled;
  }
  return carry;
}

}  // namespace zendrik::scrambler
