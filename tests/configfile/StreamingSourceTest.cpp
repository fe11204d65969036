// A ByteSource fed piece by piece reads exactly what one over the whole data in memory reads,
// however the pieces fall against the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "GoldenBytes.h"
#include "RandomModel.h"
#include "configfile/BodyCodec.h"
#include "configfile/ByteSource.h"
#include "configfile/Results.h"
#include "support/RandomBytes.h"

namespace zendrik {
namespace {

using testing::AsStored;
using testing::Bytes;
using testing::RandomBytes;
using testing::RandomModels;
using testing::Written;

// Hands out its bytes at most `perCall` at a time, and remembers how far it was asked to go.
class TrickleSupply final : public ByteSupply {
 public:
  TrickleSupply(const Bytes& bytes, std::size_t perCall) : bytes_(bytes), perCall_(perCall) {}

  std::size_t Supply(std::span<std::uint8_t> buffer) override {
    const std::size_t size = std::min({buffer.size(), perCall_, bytes_.size() - supplied_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(supplied_), size, buffer.begin());
    supplied_ += size;
    return size;
  }

  std::size_t supplied() const { return supplied_; }

 private:
  const Bytes& bytes_;
  std::size_t perCall_;
  std::size_t supplied_ = 0;
};

// From the smallest window allowed upward; the small ones put many fields across borders.
constexpr std::size_t kWindows[] = {ByteSource::kLargestField + 1, 10, 11, 16, 17, 64, 4096};
constexpr std::size_t kPerCall[] = {1, 3, 7, 13, 97, 100000};

// Every kind of read, one after another, and what each gave and where it left the source.
std::vector<std::uint64_t> ReadEveryKind(ByteSource& source, std::size_t skipFirst) {
  std::vector<std::uint64_t> seen;
  const auto note = [&](std::uint64_t value) {
    seen.push_back(value);
    seen.push_back(source.position());
  };
  const auto noteBytes = [&](const Bytes& bytes) {
    for (std::uint8_t byte : bytes)
      seen.push_back(byte);
    seen.push_back(source.position());
  };
  source.Skip(skipFirst);
  note(source.ReadU8());
  note(source.ReadU16());
  note(static_cast<std::uint64_t>(source.ReadI16()));
  note(source.ReadU32());
  note(static_cast<std::uint64_t>(source.ReadI32()));
  const Raw8 raw = source.ReadRaw8();
  noteBytes(Bytes(raw.begin(), raw.end()));
  note(std::bit_cast<std::uint64_t>(source.ReadDouble()));
  std::vector<double> doubles(5);
  source.ReadDoubles(doubles.data(), doubles.size());
  for (double value : doubles)
    note(std::bit_cast<std::uint64_t>(value));
  Bytes block(23);
  source.ReadBytes(block.data(), block.size());
  noteBytes(block);
  source.Skip(19);
  note(source.ReadU32());
  source.ReadBytes(block.data(), 0);
  source.Skip(0);
  note(source.ReadU16());
  return seen;
}

constexpr std::size_t kEveryKindLength = 1 + 2 + 2 + 4 + 4 + 8 + 8 + 5 * 8 + 23 + 19 + 4 + 2;

// Each field starts at every offset against the window's border, for every window and pace.
TEST(StreamingByteSource, ReadsEveryKindOfFieldAcrossWindowBorders) {
  for (std::size_t skipFirst = 0; skipFirst <= 17; ++skipFirst) {
    const Bytes bytes =
        RandomBytes(skipFirst + kEveryKindLength, static_cast<std::uint32_t>(skipFirst));
    ByteSource memory(bytes);
    const auto expected = ReadEveryKind(memory, skipFirst);
    ASSERT_EQ(memory.remaining(), 0u);
    for (std::size_t windowSize : kWindows) {
      for (std::size_t perCall : kPerCall) {
        SCOPED_TRACE(::testing::Message() << "skip " << skipFirst << ", window " << windowSize
                                          << ", " << perCall << " bytes per call");
        TrickleSupply supply(bytes, perCall);
        Bytes window(windowSize);
        ByteSource source(supply, bytes.size(), window);
        EXPECT_EQ(ReadEveryKind(source, skipFirst), expected);
        EXPECT_EQ(source.remaining(), 0u);
        EXPECT_THROW(source.ReadU8(), EndOfData);
      }
    }
  }
}

TEST(StreamingByteSource, DecodesWhatTheInMemorySourceDecodes) {
  RandomModels models(20261216);
  for (int i = 0; i < 60; ++i) {
    Configuration model = models.Next();
    const Configuration expected = AsStored(model);
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(model, sink); });
    // Bytes beyond the body's length must never be asked for: a file's reader relies on it.
    const Bytes supplied = testing::Cat({body, RandomBytes(200, 1)});
    for (std::size_t windowSize : kWindows) {
      for (std::size_t perCall : kPerCall) {
        SCOPED_TRACE(::testing::Message()
                     << "model " << i << " of " << body.size() << " bytes, window " << windowSize
                     << ", " << perCall << " bytes per call");
        TrickleSupply supply(supplied, perCall);
        Bytes window(windowSize);
        ByteSource source(supply, body.size(), window);
        Configuration decoded;
        ASSERT_EQ(DecodeBody(decoded, source), load_result::kLoaded);
        EXPECT_EQ(decoded, expected);
        EXPECT_EQ(source.remaining(), 0u);
        EXPECT_EQ(supply.supplied(), body.size());
      }
    }
  }
}

// A supply that ends before the promised length, or a length that ends before the body, is a
// truncated body at every cut: never an exception, never a read beyond the length.
TEST(StreamingByteSource, EveryTruncationIsTruncated) {
  RandomModels models(31);
  for (int i = 0; i < 12; ++i) {
    Configuration model = models.Next();
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(model, sink); });
    for (std::size_t windowSize : {ByteSource::kLargestField + 1, std::size_t{40}}) {
      for (std::size_t perCall : {std::size_t{1}, std::size_t{13}}) {
        for (std::size_t cut = 0; cut < body.size(); ++cut) {
          SCOPED_TRACE(::testing::Message()
                       << "model " << i << ", " << cut << " of " << body.size() << " bytes, window "
                       << windowSize << ", " << perCall << " bytes per call");
          const Bytes front = testing::Prefix(body, cut);
          {
            TrickleSupply supply(front, perCall);
            Bytes window(windowSize);
            ByteSource source(supply, body.size(), window);
            Configuration decoded;
            ASSERT_EQ(DecodeBody(decoded, source), load_result::kTruncated) << "supply ends";
          }
          {
            TrickleSupply supply(body, perCall);
            Bytes window(windowSize);
            ByteSource source(supply, cut, window);
            Configuration decoded;
            ASSERT_EQ(DecodeBody(decoded, source), load_result::kTruncated) << "length ends";
            EXPECT_LE(supply.supplied(), cut);
          }
        }
      }
    }
  }
}

// Long blocks of doubles, larger than the window many times over, copied across refills; and
// a block that the supply stops in the middle of.
TEST(StreamingByteSource, CopiesAndSkipsBlocksLargerThanTheWindow) {
  const Bytes bytes = RandomBytes(8 * 1000 + 3, 5);
  std::vector<double> expected(1000);
  std::memcpy(expected.data(), bytes.data() + 3, 8 * expected.size());
  for (std::size_t perCall : kPerCall) {
    SCOPED_TRACE(perCall);
    TrickleSupply supply(bytes, perCall);
    Bytes window(ByteSource::kLargestField + 1);
    ByteSource source(supply, bytes.size(), window);
    source.Skip(3);
    std::vector<double> values(expected.size());
    source.ReadDoubles(values.data(), values.size());
    EXPECT_TRUE(SameBits(values, expected));
    EXPECT_EQ(source.remaining(), 0u);

    const Bytes front = testing::Prefix(bytes, 5000);
    TrickleSupply shortSupply(front, perCall);
    ByteSource cutShort(shortSupply, bytes.size(), window);
    EXPECT_THROW(cutShort.ReadDoubles(values.data(), values.size()), EndOfData);
    TrickleSupply shortSupplyToo(front, perCall);
    ByteSource skipsShort(shortSupplyToo, bytes.size(), window);
    EXPECT_THROW(skipsShort.Skip(bytes.size()), EndOfData);
  }
}

}  // namespace
}  // namespace zendrik
