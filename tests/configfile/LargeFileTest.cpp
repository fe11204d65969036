// Files of several pieces: saved and loaded a piece at a time, they are the same bytes as one
// scrambled pass over the prefix and the body, and every cut or failure shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <stdexcept>

#include "ByteLoopScrambler.h"
#include "GoldenBytes.h"
#include "RandomModel.h"
#include "configfile/BodyCodec.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "configfile/ScrambledFile.h"
#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "model/TypeCodes.h"
#include "support/IoError.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using fileio::FaultInjection;
using fileio::FileError;
using fileio::Step;
using testing::AsStored;
using testing::Bytes;
using testing::ReadBytes;
using testing::ScrambledByByte;
using testing::TempDir;
using testing::UnscrambledByByte;
using testing::WriteBytes;
using testing::Written;

constexpr std::size_t kPiece = kScrambledPieceSize;
constexpr std::size_t kPrefixLength = 4;
constexpr std::size_t kMostValuesInARow = 65535;

std::vector<double> AnyDoubles(std::size_t count, std::mt19937_64& random) {
  std::vector<double> values(count);
  for (auto& value : values)
    value = std::bit_cast<double>(random());
  return values;
}

ProbeRecord LongProbe(std::uint16_t orderKey, std::size_t values, std::mt19937_64& random) {
  ProbeRecord probe;
  probe.name = "long";
  probe.typeCode = 7;
  probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
  probe.orderKey = orderKey;
  probe.rowsA = {{{1, 2, 3, 4, 5, 6, 7, 8}, AnyDoubles(values, random)},
                 {{8, 7, 6, 5, 4, 3, 2, 1}, AnyDoubles(3, random)}};
  probe.rowsB = {{{}, AnyDoubles(10, random)}};
  return probe;
}

std::size_t FileSizeOf(const Configuration& model) {
  CountingSink counter;
  WriteBody(model, counter);
  return kPrefixLength + counter.count();
}

// A model of ordinary records and a few probes with long rows (one as long as a row can be),
// padded to make a file of exactly `fileSize` bytes.
Configuration ModelOfFileSize(std::size_t fileSize) {
  testing::RandomModels models(17);
  Configuration model;
  while (model.probes.size() < 3 || model.polynomialPairs.empty())
    model = models.Next();
  std::mt19937_64 random(fileSize);
  model.probes.push_back(LongProbe(40000, kMostValuesInARow, random));
  model.probes.push_back(LongProbe(3, 40000, random));
  model.probes.push_back(LongProbe(100, 20000, random));

  const std::size_t size = FileSizeOf(model);
  if (size > fileSize)
    throw std::invalid_argument("the file is too small for the model");
  ProbeRecord& padded = model.probes.back();
  auto& values = padded.rowsB.front().values;
  const auto more = AnyDoubles((fileSize - size) / 8, random);
  values.insert(values.end(), more.begin(), more.end());
  padded.name.append((fileSize - size) % 8, 'x');
  if (values.size() > kMostValuesInARow || FileSizeOf(model) != fileSize)
    throw std::invalid_argument("cannot pad the model to the file size");
  return model;
}

// The index of the first byte that differs, for a message that does not print megabytes.
std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
  const auto [at, ignored] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(at - a.begin());
}

// Whole pieces and a partial last one, none, one byte, or a piece but one byte.
constexpr std::size_t kFileSizes[] = {3 * kPiece - 1, 3 * kPiece, 3 * kPiece + 1,
                                      3 * kPiece + 200000};

TEST(LargeConfigurationFile, SavesAndLoadsAcrossPieces) {
  for (std::size_t fileSize : kFileSizes) {
    SCOPED_TRACE(fileSize);
    TempDir dir;
    Configuration model = ModelOfFileSize(fileSize);
    const Configuration expected = AsStored(model);
    ASSERT_EQ(SaveConfigurationFile(model, dir / "big.kvr"), save_result::kSaved);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"big.kvr"});

    const Bytes file = ReadBytes(dir / "big.kvr");
    ASSERT_EQ(file.size(), fileSize);
    // The prefix is random; the first four bytes unscramble on their own.
    const Bytes prefix = UnscrambledByByte(testing::Prefix(file, kPrefixLength));
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(model, sink); });
    const Bytes onePass = ScrambledByByte(testing::Cat({prefix, body}));
    EXPECT_TRUE(file == onePass) << "first difference at byte " << FirstDifference(file, onePass);

    Configuration loaded;
    ASSERT_EQ(LoadConfigurationFile(loaded, dir / "big.kvr"), load_result::kLoaded);
    EXPECT_TRUE(loaded == expected);
  }
}

// Small records are read field by field, so a piece of the file can end inside a field; the part
// left over then goes ahead of the next piece, which the reader must still hand over in whole key
// lengths. A file of compact records only: each takes 14 bytes (item size, three words and a
// long, all at even offsets), the first starts at byte 11, and every piece border is an odd
// number of bytes into a record, inside a field.
TEST(LargeConfigurationFile, LoadsSmallRecordsThatCrossPieceBorders) {
  constexpr std::size_t kFirstRecord = kPrefixLength + 1 + 2 + 4;  // version, tag, count
  constexpr std::size_t kRecordBytes = 4 + 10;
  constexpr std::size_t kRecords = 60000;
  static_assert(kFirstRecord + kRecords * kRecordBytes > 2 * kPiece);
  static_assert((kPiece - kFirstRecord) % kRecordBytes % 2 == 1);
  static_assert((2 * kPiece - kFirstRecord) % kRecordBytes % 2 == 1);

  std::mt19937 random(60000);
  Configuration model;
  model.compactRecords.resize(kRecords);
  for (CompactRecord& record : model.compactRecords) {
    record = {static_cast<std::uint16_t>(random()), static_cast<std::uint16_t>(random()),
              static_cast<std::uint16_t>(random()), static_cast<std::uint32_t>(random())};
  }
  TempDir dir;
  ASSERT_EQ(SaveConfigurationFile(model, dir / "compact.kvr"), save_result::kSaved);
  ASSERT_EQ(ReadBytes(dir / "compact.kvr").size(), kFirstRecord + kRecords * kRecordBytes + 6);

  Configuration loaded;
  ASSERT_EQ(LoadConfigurationFile(loaded, dir / "compact.kvr"), load_result::kLoaded);
  EXPECT_TRUE(loaded == model);
}

// Cut at piece borders, a byte either side of them, inside the last piece and at its end.
TEST(LargeConfigurationFile, TruncatedCopiesAreTruncated) {
  for (std::size_t fileSize : {3 * kPiece, 3 * kPiece + 200000}) {
    TempDir dir;
    Configuration model = ModelOfFileSize(fileSize);
    ASSERT_EQ(SaveConfigurationFile(model, dir / "big.kvr"), save_result::kSaved);
    const Bytes file = ReadBytes(dir / "big.kvr");
    std::vector<std::size_t> cuts = {kPrefixLength + 1, fileSize - 96, fileSize - 8, fileSize - 1,
                                     (fileSize + (fileSize - 1) / kPiece * kPiece) / 2};
    for (std::size_t border = kPiece; border < fileSize; border += kPiece) {
      cuts.insert(cuts.end(), {border - 1, border, border + 1});
    }
    for (std::size_t cut : cuts) {
      SCOPED_TRACE(::testing::Message() << cut << " of " << fileSize << " bytes");
      WriteBytes(dir / "cut.kvr", testing::Prefix(file, cut));
      Configuration loaded;
      EXPECT_EQ(LoadConfigurationFile(loaded, dir / "cut.kvr"), load_result::kTruncated);
    }
  }
}

TEST(LargeConfigurationFile, AFailedReadInTheMiddleThrowsWithThePath) {
  TempDir dir;
  Configuration model = ModelOfFileSize(3 * kPiece + 200000);
  ASSERT_EQ(SaveConfigurationFile(model, dir / "big.kvr"), save_result::kSaved);
  std::vector<int> reads;  // the numbers of the read calls
  {
    FaultInjection record(0);
    Configuration loaded;
    ASSERT_EQ(LoadConfigurationFile(loaded, dir / "big.kvr"), load_result::kLoaded);
    for (std::size_t i = 0; i < record.steps().size(); ++i) {
      if (record.steps()[i] == Step::kRead)
        reads.push_back(static_cast<int>(i) + 1);
    }
  }
  ASSERT_GE(reads.size(), 3u) << "the file was not read in pieces";
  for (int failAt : {reads[1], reads[reads.size() / 2], reads.back()}) {
    SCOPED_TRACE(failAt);
    FaultInjection fault(failAt, EIO);
    Configuration configuration;
    testing::ExpectIoError([&] { LoadConfigurationFile(configuration, dir / "big.kvr"); },
                           dir / "big.kvr");
  }
}

// Each step of a save in several pieces fails once; the file it replaces stays as it was.
TEST(LargeConfigurationFile, AFailureAtAnyStepOfASaveLeavesTheTargetAsItWas) {
  Configuration model = ModelOfFileSize(3 * kPiece + 1);
  std::vector<Step> steps;
  {
    TempDir dir;
    FaultInjection record(0);
    ASSERT_EQ(SaveConfigurationFile(model, dir / "big.kvr"), save_result::kSaved);
    steps = record.steps();
  }
  ASSERT_GE(std::count(steps.begin(), steps.end(), Step::kWrite), 3)
      << "the file was not written in pieces";

  // Up to the rename: after it the new file stands, whatever the folder's flush does.
  const auto renamed = std::find(steps.begin(), steps.end(), Step::kRename) - steps.begin() + 1;
  const Bytes old = {'o', 'l', 'd'};
  for (std::size_t failAt = 2; failAt <= static_cast<std::size_t>(renamed); ++failAt) {
    SCOPED_TRACE(::testing::Message()
                 << "step " << failAt << ", " << fileio::StepName(steps[failAt - 1]));
    TempDir dir;
    WriteBytes(dir / "big.kvr", old);
    FaultInjection fault(static_cast<int>(failAt), EIO);
    EXPECT_THROW(SaveConfigurationFile(model, dir / "big.kvr"), FileError);
    EXPECT_EQ(ReadBytes(dir / "big.kvr"), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"big.kvr"});
  }
}

}  // namespace
}  // namespace zendrik
