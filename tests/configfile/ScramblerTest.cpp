/*
 * Checks the in-place scrambler against a plain byte-by-byte reference at three levels: the kernel
 * sets, the public calls on a pointer or buffer, and ScramblerStream. Each scrambled byte depends
 * on the key and on the bytes before it, so a kernel takes a carry and returns the one to go on
 * with, 0 starting a new stream. Many tests scramble a buffer, compare it, then unscramble that
 * same buffer back to the original, so their second half works on what the first half left.
 * Kernels are run only if they report support for the running processor.
 */
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "ByteLoopScrambler.h"
#include "configfile/Scrambler.h"
#include "configfile/ScramblerKernels.h"
#include "configfile/ScramblerKey.h"
#include "support/RandomBytes.h"

namespace zendrik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::RandomBytes;
using testing::ScrambledByByte;
using testing::UnscrambledByByte;

std::vector<scrambler::KernelSet> SupportedKernelSets() {
  std::vector<scrambler::KernelSet> sets;
  for (const auto& set : scrambler::AllKernelSets()) {
    // A set may use instructions this processor lacks, and calling it would then end the whole
    // test run, so it is left out.
    if (set.supported())
      sets.push_back(set);
  }
  return sets;
}

TEST(Scrambler, TheKeyIsNinetySixPrintableCharacters) {
  // 0x20 is the space and 0x7E the tilde, the first and last printable ASCII characters.
  for (std::uint8_t byte : kScramblerKey) {
    EXPECT_GE(byte, 0x20);
    EXPECT_LE(byte, 0x7E);
  }
  EXPECT_EQ(kScramblerKey.size(), scrambler::kKeyLength);
}

TEST(Scrambler, OneByteIsXoredWithTheKeysFirstByte) {
  std::uint8_t byte = 0xA5;
  ScrambleBytes(&byte, 1);
  // The first byte has none before it, so only the key acts on it. XOR with the same key byte a
  // second time restores 0xA5.
  EXPECT_EQ(byte, 0xA5 ^ kScramblerKey[0]);
  UnscrambleBytes(&byte, 1);
  EXPECT_EQ(byte, 0xA5);
}

TEST(Scrambler, EachByteDependsOnTheOnesBefore) {
  Bytes a(200, 0), b(200, 0);
  // The inputs differ in one bit of the first byte only. That difference must reach all 200 output
  // bytes, which takes it past two key lengths of 96.
  b[0] = 1;
  ScrambleBytes(a.data(), 200);
  ScrambleBytes(b.data(), 200);
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_NE(a[i], b[i]) << "byte " << i;
}

TEST(Scrambler, ALengthOfZeroOrLessChangesNothing) {
  const Bytes original = RandomBytes(16, 1);
  // The length is signed. Taken as unsigned, -1 or INT32_MIN would become a huge count and run far
  // off the 16 bytes; -96 is a whole key length below zero.
  for (std::int32_t length : {0, -1, -96, INT32_MIN}) {
    Bytes bytes = original;
    ScrambleBytes(bytes.data(), length);
    UnscrambleBytes(bytes.data(), length);
    EXPECT_EQ(bytes, original) << length;
  }
}

// Every kernel set this processor runs, for every length up to three key lengths and beyond,
// at every offset within a vector, leaving the bytes around the range untouched.
TEST(Scrambler, EveryKernelEqualsTheByteLoop) {
  const auto sets = SupportedKernelSets();
  // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
  ASSERT_FALSE(sets.empty());
  EXPECT_STREQ(sets.front().name, "portable");
  // The furthest range starts at 33 and is 300 long, so it ends at 333 of 365 bytes and leaves 32
  // behind it to show a write past the end.
  const Bytes data = RandomBytes(300 + 64 + 1, 7);
  for (const auto& set : sets) {
    SCOPED_TRACE(set.name);
    for (std::size_t length = 0; length <= 300; ++length) {
      const Bytes input(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
      const Bytes scrambled = ScrambledByByte(input);
      for (std::size_t offset : {0, 1, 3, 7, 8, 15, 31, 33}) {
        Bytes buffer = data;
        std::copy(input.begin(), input.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
        // Expected is the same surroundings with only the range replaced, so comparing whole
        // buffers checks the result and the untouched neighbours at once.
        Bytes expected = buffer;
        std::copy(scrambled.begin(), scrambled.end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(offset));

        const std::uint8_t scrambleCarry = set.scramble(buffer.data() + offset, length, 0);
        ASSERT_EQ(buffer, expected) << "scramble, length " << length << ", offset " << offset;
        // The carry out is the last scrambled byte. With no bytes the carry passed in, here 0,
        // comes back; the length test also keeps back() off an empty vector.
        ASSERT_EQ(scrambleCarry, length == 0 ? 0 : scrambled.back());

        const std::uint8_t unscrambleCarry = set.unscramble(buffer.data() + offset, length, 0);
        std::copy(input.begin(), input.end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(offset));
        ASSERT_EQ(buffer, expected) << "unscramble, length " << length << ", offset " << offset;
        // Unscrambling returns the last scrambled byte too, not the last plain one, although the
        // buffer no longer holds it by then.
        ASSERT_EQ(unscrambleCarry, length == 0 ? 0 : scrambled.back());
      }
    }
  }
}

// Longer buffers take each kernel through many blocks of its loop.
TEST(Scrambler, EveryKernelEqualsTheByteLoopOnLongerBuffers) {
  // 384 is four key lengths, tried with one byte less and one more; 1000, 4099 and 65553 end
  // partway through a key.
  for (std::size_t length : {383u, 384u, 385u, 1000u, 4099u, 65536u + 17u}) {
    const Bytes input = RandomBytes(length, static_cast<std::uint32_t>(length));
    const Bytes scrambled = ScrambledByByte(input);
    for (const auto& set : SupportedKernelSets()) {
      SCOPED_TRACE(set.name);
      Bytes buffer = input;
      set.scramble(buffer.data(), buffer.size(), 0);
      EXPECT_EQ(buffer, scrambled) << length;
      set.unscramble(buffer.data(), buffer.size(), 0);
      EXPECT_EQ(buffer, input) << length;
    }
  }
}

// A stream continued from a carry, split at a key boundary, equals the stream in one call.
TEST(Scrambler, KernelsContinueAStreamFromTheCarry) {
  const Bytes data = RandomBytes(5 * 96 + 17, 11);
  const Bytes scrambled = ScrambledByByte(data);
  for (const auto& set : SupportedKernelSets()) {
    SCOPED_TRACE(set.name);
    // The splits are 1, 2 and 5 key lengths of the 497 bytes, the last leaving a tail of 17. A
    // kernel is told the carry but no position in the key, so a second call has to begin where the
    // key begins.
    for (std::size_t split : {96u, 192u, 480u}) {
      Bytes buffer = data;
      std::uint8_t carry = set.scramble(buffer.data(), split, 0);
      set.scramble(buffer.data() + split, buffer.size() - split, carry);
      EXPECT_EQ(buffer, scrambled) << split;
      // The carry must be taken from the return value: the scrambled byte before the split has
      // just been overwritten with its plain one.
      carry = set.unscramble(buffer.data(), split, 0);
      set.unscramble(buffer.data() + split, buffer.size() - split, carry);
      EXPECT_EQ(buffer, data) << split;
    }
  }
}

TEST(Scrambler, PublicFunctionsMatchTheByteLoopOnALargeBuffer) {
  // 1048671 bytes are 10923 key lengths and 63 bytes more, so the large run also ends within a
  // key.
  const Bytes original = RandomBytes((1 << 20) + 95, 3);
  Bytes bytes = original;
  ScrambleBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(bytes, ScrambledByByte(original));
  UnscrambleBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(bytes, original);

  // Works on the bytes restored above, so the buffer calls start from the same data as the pointer
  // calls.
  ScrambleBuffer(bytes);
  EXPECT_EQ(bytes, ScrambledByByte(original));
  UnscrambleBuffer(bytes);
  EXPECT_EQ(bytes, original);
}

TEST(Scrambler, UnscrambleInvertsScrambleForEveryShortLength) {
  for (std::int32_t length = 0; length <= 300; ++length) {
    const Bytes original = RandomBytes(static_cast<std::size_t>(length), 100 + length);
    Bytes bytes = original;
    ScrambleBytes(bytes.data(), length);
    // Undoing the result with the reference as well keeps matching mistakes in the two public
    // functions from cancelling each other out.
    EXPECT_EQ(UnscrambledByByte(bytes), original) << length;
    UnscrambleBytes(bytes.data(), length);
    EXPECT_EQ(bytes, original) << length;
  }
}

// A stream in pieces of whole key lengths, in any split and with a last piece of any length,
// gives the bytes of one pass over the whole.
TEST(ScramblerStream, PiecesOfWholeKeyLengthsEqualOnePass) {
  constexpr std::size_t kKey = kScramblerKeyLength;
  const std::vector<std::vector<std::size_t>> splits = {
      {},                    // everything in the last piece
      {kKey},                // one key length, then the rest
      {kKey, kKey, kKey},    // key by key
      {3 * kKey, 0, kKey},   // an empty piece on the way changes nothing
      {5 * kKey, 2 * kKey},  // uneven whole pieces
      {4096 * kKey},         // a piece as large as a file's
  };
  for (std::size_t tail : {0u, 1u, 7u, 95u, 96u, 97u, 300u}) {
    for (const auto& split : splits) {
      // The total is the tail plus the pieces: for {5 * kKey, 2 * kKey} and a tail of 97 it is 672
      // + 97 = 769 bytes.
      std::size_t length = tail;
      for (std::size_t piece : split)
        length += piece;
      const Bytes plain = RandomBytes(length, static_cast<std::uint32_t>(length + tail));
      const Bytes scrambled = ScrambledByByte(plain);
      SCOPED_TRACE(::testing::Message() << split.size() << " whole pieces, last " << tail);

      Bytes buffer = plain;
      Bytes oneBuffer = plain;
      ScrambleBuffer(oneBuffer);
      ASSERT_EQ(oneBuffer, scrambled);

      // Scrambling has to come first, since the second round takes the scrambled buffer as its
      // input and must return it to plain.
      for (bool scrambling : {true, false}) {
        // Each direction needs a stream of its own: the last piece may have been a partial one,
        // after which a stream takes no more.
        ScramblerStream stream;
        std::span<std::uint8_t> rest(buffer);
        for (std::size_t piece : split) {
          scrambling ? stream.Scramble(rest.first(piece)) : stream.Unscramble(rest.first(piece));
          rest = rest.subspan(piece);
        }
        scrambling ? stream.Scramble(rest) : stream.Unscramble(rest);
        EXPECT_EQ(buffer, scrambling ? scrambled : plain)
            << (scrambling ? "scramble" : "unscramble");
      }
    }
  }
}

TEST(ScramblerStream, APieceAfterAPartialOneIsRefused) {
  // None of 1, 95, 97 and 191 is a multiple of 96, so each leaves the stream in the middle of the
  // key.
  for (std::size_t partial :
       {std::size_t{1}, std::size_t{95}, std::size_t{97}, 2 * kScramblerKeyLength - 1}) {
    SCOPED_TRACE(partial);
    Bytes bytes(partial + kScramblerKeyLength);
    const auto first = std::span(bytes).first(partial);
    const auto second = std::span(bytes).subspan(partial);
    ScramblerStream scrambling;
    // The partial piece itself is accepted, as it could be the last. Only the next call throws,
    // though its piece is exactly one key length.
    scrambling.Scramble(first);
    EXPECT_THROW(scrambling.Scramble(second), std::logic_error);
    ScramblerStream unscrambling;
    unscrambling.Unscramble(first);
    EXPECT_THROW(unscrambling.Unscramble(second), std::logic_error);
  }
}

}  // namespace
}  // namespace zendrik
