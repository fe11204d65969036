#pragma once

// The scrambler's inner loops. Every kernel starts at key byte 0 and continues a stream from
// `carry`: for scrambling the last scrambled byte written so far, for unscrambling the last
// scrambled byte read so far (0 at the start of a stream). Each returns the carry for the next
// part: a stream split at a multiple of the key length gives the same bytes as one call.

#include <cstddef>
#include <cstdint>
#include <span>

#include "configfile/Scrambler.h"

namespace zendrik::scrambler {

inline constexpr std::size_t kKeyLength = kScramblerKeyLength;

using Kernel = std::uint8_t (*)(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);

struct KernelSet {
  const char* name;
  bool (*supported)();  // whether this processor can run it
  Kernel scramble;
  Kernel unscramble;
};

// 64-bit words in plain C++: runs anywhere.
std::uint8_t ScramblePortable(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
std::uint8_t UnscramblePortable(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// Vector kernels for x86 processors, compiled for their instruction sets and used only where
// the processor reports them.
#define ZENDRIK_SCRAMBLER_X86 1
std::uint8_t ScrambleSsse3(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
std::uint8_t UnscrambleSsse3(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
std::uint8_t ScrambleAvx2(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
std::uint8_t UnscrambleAvx2(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
std::uint8_t ScrambleAvx512(std::uint8_t* buffer, std::size_t length, std::uint8_t carry);
#endif

// Every kernel set built into this program, slowest first; the portable set is the first.
std::span<const KernelSet> AllKernelSets();

// The fastest set that this processor supports, chosen once.
const KernelSet& BestKernelSet();

}  // namespace zendrik::scrambler
