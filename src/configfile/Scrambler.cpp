/*
 * Runs a scramble or unscramble over a buffer with the fastest kernel set the processor supports.
 * The table of sets is searched once, and every entry point then goes through that choice. The
 * buffer functions treat their input as one whole stream starting from carry 0, while
 * ScramblerStream keeps the carry between calls so that a stream can arrive in pieces.
 */
#include "configfile/Scrambler.h"

#include <stdexcept>

#include "configfile/ScramblerKernels.h"

namespace zendrik {

namespace scrambler {

namespace {

bool Always() {
  return true;
}

#ifdef ZENDRIK_SCRAMBLER_X86
bool HasSsse3() {
  return __builtin_cpu_supports("ssse3");
}
bool HasAvx2() {
  return __builtin_cpu_supports("avx2");
}
// AVX2 is required too, because this set's unscramble kernel is the AVX2 one.
bool HasAvx512() {
  return HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
#endif

constexpr KernelSet kKernelSets[] = {
    {"portable", Always, ScramblePortable, UnscramblePortable},
#ifdef ZENDRIK_SCRAMBLER_X86
    {"ssse3", HasSsse3, ScrambleSsse3, UnscrambleSsse3},
    {"avx2", HasAvx2, ScrambleAvx2, UnscrambleAvx2},
    // Unscrambling has no chain from byte to byte; AVX2 already outruns the in-place pass.
    {"avx512", HasAvx512, ScrambleAvx512, UnscrambleAvx2},
#endif
};

const KernelSet& ChooseKernelSet() {
  // Goes from the last entry down to index 1, so the table must stay ordered slowest first. With
  // four entries it tries 3, 2, 1 and then falls back to 0.
  for (std::size_t i = std::size(kKernelSets); i-- > 1;) {
    if (kKernelSets[i].supported())
      return kKernelSets[i];
  }
  return kKernelSets[0];
}

}  // namespace

std::span<const KernelSet> AllKernelSets() {
  return kKernelSets;
}

const KernelSet& BestKernelSet() {
  static const KernelSet& best = ChooseKernelSet();
  return best;
}

}  // namespace scrambler

void ScrambleBuffer(std::span<std::uint8_t> buffer) {
  scrambler::BestKernelSet().scramble(buffer.data(), buffer.size(), 0);
}

void UnscrambleBuffer(std::span<std::uint8_t> buffer) {
  scrambler::BestKernelSet().unscramble(buffer.data(), buffer.size(), 0);
}

void ScrambleBytes(std::uint8_t* buffer, std::int32_t length) {
  if (length > 0)
    ScrambleBuffer({buffer, static_cast<std::size_t>(length)});
}

void UnscrambleBytes(std::uint8_t* buffer, std::int32_t length) {
  if (length > 0)
    UnscrambleBuffer({buffer, static_cast<std::size_t>(length)});
}

void ScramblerStream::Scramble(std::span<std::uint8_t> piece) {
  Continue(piece.size());
  carry_ = scrambler::BestKernelSet().scramble(piece.data(), piece.size(), carry_);
}

void ScramblerStream::Unscramble(std::span<std::uint8_t> piece) {
  Continue(piece.size());
  carry_ = scrambler::BestKernelSet().unscramble(piece.data(), piece.size(), carry_);
}

void ScramblerStream::Continue(std::size_t pieceLength) {
  // Runs before the kernel, so a refused piece leaves buffer and carry untouched. A 100-byte piece
  // leaves 4 over and ends the stream.
  if (ended_)
    throw std::logic_error("a scrambled stream continued after a partial key length");
  ended_ = pieceLength % kScramblerKeyLength != 0;
}

}  // namespace zendrik
