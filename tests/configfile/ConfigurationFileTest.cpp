/*
 * Checks loading and saving of whole configuration files: four prefix bytes and a body, scrambled
 * together as one run. Files to load are scrambled with the byte-by-byte reference, and saved
 * files are unscrambled with it, so a mistake shared by the library's two directions cannot hide.
 * Failures are tested in two passes: a FaultInjection made with 0 lets everything succeed and
 * records the steps, then a second one makes a chosen step fail. The recorder must be out of scope
 * before the second one is made, hence the extra blocks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdint>

#include "ByteLoopScrambler.h"
#include "GoldenBytes.h"
#include "RandomModel.h"
#include "configfile/BodyCodec.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/RandomPrefix.h"
#include "configfile/Results.h"
#include "configfile/ScramblerKey.h"
#include "fileio/FaultInjection.h"
#include "support/IoError.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using fileio::FaultInjection;
using fileio::Step;
using testing::AsStored;
using testing::Bytes;
using testing::RandomModels;
using testing::ReadBytes;
using testing::ScrambledByByte;
using testing::TempDir;
using testing::UnscrambledByByte;
using testing::WriteBytes;
using testing::Written;

// Version 20, the end tag, and a trailer counting those 3 bytes.
const Bytes kEmptyBody = {0x14, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00};

// Draws models until one has enough probes to sort and really stores polynomials. The flag and the
// pairs are checked separately, because pairs can be left over in a model whose probes need none,
// and those are not written.
Configuration SampleModel() {
  RandomModels models(99);
  Configuration model;
  while (model.probes.size() < 3 || !model.carriesPolynomials || model.polynomialPairs.empty()) {
    model = models.Next();
  }
  return model;
}

// The last two prefix bytes are not zero, unlike in a saved file, and the file still loads: the
// loader does not hold the prefix to the range that saving uses.
TEST(LoadConfigurationFile, ReadsAHandScrambledFile) {
  TempDir dir;
  // Any prefix; the body is the empty model's.
  WriteBytes(dir / "a.kvr", ScrambledByByte(testing::Cat({{0x12, 0x34, 0x56, 0x78}, kEmptyBody})));
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, dir / "a.kvr"), load_result::kLoaded);
  EXPECT_EQ(configuration, Configuration{});
}

TEST(LoadConfigurationFile, FilesOfFourBytesOrFewerAreTruncated) {
  TempDir dir;
  // Even bytes that would unscramble to a valid prefix and body start.
  const Bytes start = ScrambledByByte({0, 0, 0, 0, 0x14});
  // A scrambled byte depends on the key and the bytes before it, never on later ones, so cutting
  // after scrambling gives the same bytes as scrambling a shorter file. Length 0 is a file that
  // exists but is empty, which counts as truncated and not as one that cannot be opened.
  for (std::size_t length = 0; length <= 4; ++length) {
    WriteBytes(dir / "short.kvr", testing::Prefix(start, length));
    Configuration configuration;
    EXPECT_EQ(LoadConfigurationFile(configuration, dir / "short.kvr"), load_result::kTruncated)
        << length;
  }
  // Five bytes hold the version byte and nothing more.
  WriteBytes(dir / "five.kvr", start);
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, dir / "five.kvr"), load_result::kTruncated);
}

// The loader must pass the decoder's code on unchanged. The bodies have version 19, a trailer of 9
// where 3 bytes precede it, and a trailer with one of its four bytes.
TEST(LoadConfigurationFile, ReportsTheBodysResult) {
  TempDir dir;
  struct Case {
    Bytes body;
    int result;
  };
  for (const Case& c : {Case{{0x13, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, load_result::kBadVersion},
                        Case{{0x14, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x00}, load_result::kBadTrailer},
                        Case{{0x14, 0xFF, 0xFF, 0x03}, load_result::kTruncated}}) {
    WriteBytes(dir / "a.kvr", ScrambledByByte(testing::Cat({{1, 2, 3, 4}, c.body})));
    Configuration configuration;
    EXPECT_EQ(LoadConfigurationFile(configuration, dir / "a.kvr"), c.result);
  }
}

// A missing file, a folder and an empty path all give a result code. Once the file is open, a
// failure throws instead, as the next test shows.
TEST(LoadConfigurationFile, WhatCannotBeOpenedGivesFive) {
  TempDir dir;
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, dir / "missing.kvr"), load_result::kCannotOpen);
  EXPECT_EQ(LoadConfigurationFile(configuration, dir.path()), load_result::kCannotOpen);
  EXPECT_EQ(LoadConfigurationFile(configuration, ""), load_result::kCannotOpen);
}

// The first pass finds where the step occurs in a load, the second makes just that occurrence
// fail. The ASSERT_NE keeps the test from passing when a load never reaches the step.
TEST(LoadConfigurationFile, AFailedReadThrowsWithThePath) {
  TempDir dir;
  WriteBytes(dir / "a.kvr", ScrambledByByte(testing::Cat({{1, 2, 3, 4}, kEmptyBody})));
  for (Step failing : {Step::kRead, Step::kClose}) {
    SCOPED_TRACE(fileio::StepName(failing));
    std::vector<Step> steps;
    {
      FaultInjection record(0);
      Configuration configuration;
      ASSERT_EQ(LoadConfigurationFile(configuration, dir / "a.kvr"), load_result::kLoaded);
      steps = record.steps();
    }
    const auto at = std::find(steps.begin(), steps.end(), failing);
    ASSERT_NE(at, steps.end());
    // Steps are counted from 1, since 0 means that none fails; the third recorded step has index 2
    // and is requested as 3.
    FaultInjection fault(static_cast<int>(at - steps.begin()) + 1, EIO);
    Configuration configuration;
    testing::ExpectIoError([&] { LoadConfigurationFile(configuration, dir / "a.kvr"); },
                           dir / "a.kvr");
  }
}

TEST(SaveConfigurationFile, WritesAReadOnlyFileThatLoadsBack) {
  TempDir dir;
  RandomModels models(5);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    // Not const, because saving sorts the model's probes. The expected results are therefore
    // worked out before the save.
    Configuration model = models.Next();
    const Configuration expected = AsStored(model);
    Configuration sorted = model;
    SortProbes(sorted);
    const std::string path = dir / (std::to_string(i) + ".kvr");
    ASSERT_EQ(SaveConfigurationFile(model, path), save_result::kSaved);
    EXPECT_TRUE(testing::IsReadOnly(path));
    EXPECT_TRUE(model == sorted) << "the model changed beyond the order of its probes";

    // The file is a random number below 32768 and the body, scrambled as one.
    const Bytes plain = UnscrambledByByte(ReadBytes(path));
    // Must stop the test when it fails, as the lines below index the four prefix bytes and step
    // past them.
    ASSERT_GE(plain.size(), 4u);
    // The prefix is stored low byte first, so the largest value, 32767, is FF 7F 00 00: the upper
    // two bytes are zero and the second is at most 0x7F.
    EXPECT_EQ(plain[2], 0);
    EXPECT_EQ(plain[3], 0);
    EXPECT_LE(plain[1], 0x7F);
    EXPECT_EQ(Bytes(plain.begin() + 4, plain.end()),
              Written([&](ByteSink& sink) { EncodeBody(model, sink); }));

    Configuration loaded;
    ASSERT_EQ(LoadConfigurationFile(loaded, path), load_result::kLoaded);
    EXPECT_EQ(loaded, expected);
  }
}

// The same model is saved twice, so only the prefix can make the files differ. Scrambling carries
// each byte into the next: if two prefixes differ only in the lowest bit of their first byte,
// every later byte of the files differs in that bit too.
TEST(SaveConfigurationFile, TwoSavesDifferAndBothLoad) {
  TempDir dir;
  Configuration model = SampleModel();
  ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), save_result::kSaved);
  ASSERT_EQ(SaveConfigurationFile(model, dir / "b.kvr"), save_result::kSaved);
  const Bytes a = ReadBytes(dir / "a.kvr");
  const Bytes b = ReadBytes(dir / "b.kvr");
  EXPECT_NE(a, b);
  Configuration loadedA, loadedB;
  EXPECT_EQ(LoadConfigurationFile(loadedA, dir / "a.kvr"), load_result::kLoaded);
  EXPECT_EQ(LoadConfigurationFile(loadedB, dir / "b.kvr"), load_result::kLoaded);
  EXPECT_EQ(loadedA, AsStored(model));
  EXPECT_EQ(loadedB, AsStored(model));
}

// Two saves in a row meet the same number only once in 32768 tries, too rarely for the test
// above to notice: a million numbers in a row all but surely would (a miss is about e^-30 likely),
// and they reach both ends of the range.
TEST(RandomPrefix, NeverRepeatsTheNumberBeforeAndSpansTheRange) {
  constexpr int kDraws = 1'000'000;
  // This draw counts as the first of the million, so the loop starts at 1. It also gives the
  // extremes a real value to begin with.
  std::uint32_t previous = NextRandomPrefix();
  std::uint32_t smallest = previous;
  std::uint32_t largest = previous;
  int repeats = 0;
  for (int i = 1; i < kDraws; ++i) {
    const std::uint32_t prefix = NextRandomPrefix();
    repeats += prefix == previous ? 1 : 0;
    smallest = std::min(smallest, prefix);
    largest = std::max(largest, prefix);
    previous = prefix;
  }
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(smallest, 0u);
  EXPECT_EQ(largest, 32767u);
}

TEST(SaveConfigurationFile, ReplacesAReadOnlyFileAndLeavesItReadOnly) {
  TempDir dir;
  WriteBytes(dir / "a.kvr", {'o', 'l', 'd'});
  using std::filesystem::perms;
  // Takes the write permission from the owner too, so an ordinary user cannot open the old file
  // for writing and the save has to replace it.
  std::filesystem::permissions(dir / "a.kvr",
                               perms::owner_read | perms::group_read | perms::others_read);
  Configuration model = SampleModel();
  ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), save_result::kSaved);
  EXPECT_TRUE(testing::IsReadOnly(dir / "a.kvr"));
  // The folder holds the target alone, so no temporary file was left beside it.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.kvr"});
  Configuration loaded;
  EXPECT_EQ(LoadConfigurationFile(loaded, dir / "a.kvr"), load_result::kLoaded);
  EXPECT_EQ(loaded, AsStored(model));
}

// The save must not create the missing folders either; the empty listing would show "no" if it
// did.
TEST(SaveConfigurationFile, AFolderThatDoesNotExistGivesFour) {
  TempDir dir;
  Configuration model = SampleModel();
  EXPECT_EQ(SaveConfigurationFile(model, dir / "no/such/a.kvr"), save_result::kCannotCreate);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

// Each step of a save fails once. The target is never left partial: a new name stays absent,
// an existing file keeps its content, and no temporary file remains.
TEST(SaveConfigurationFile, AFailureAtAnyStepLeavesTheTargetAsItWas) {
  Configuration model = SampleModel();
  std::vector<Step> steps;
  {
    TempDir dir;
    FaultInjection record(0);
    ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), save_result::kSaved);
    steps = record.steps();
  }
  // Guards the loop below: if saving no longer went through the recorded steps, there would be
  // little or nothing to fail and the test would prove nothing.
  ASSERT_GE(steps.size(), 5u);
  ASSERT_EQ(steps.front(), Step::kOpen);

  // Up to the rename: after it the new file stands, whatever the folder's flush does.
  const auto renamed = std::find(steps.begin(), steps.end(), Step::kRename) - steps.begin() + 1;
  const Bytes old = {'o', 'l', 'd'};
  for (bool existing : {false, true}) {
    for (std::size_t failAt = 1; failAt <= static_cast<std::size_t>(renamed); ++failAt) {
      SCOPED_TRACE(std::string(fileio::StepName(steps[failAt - 1])) +
                   (existing ? ", over a file" : ", new name"));
      // A new folder for each failing step, so what one failed save leaves cannot affect the next.
      TempDir dir;
      if (existing)
        WriteBytes(dir / "a.kvr", old);
      // Made after the old file is written, so that the fault can only hit the save.
      FaultInjection fault(static_cast<int>(failAt), EIO);
      // A failed open is reported as a result code, while every later step throws an error that
      // must name the target path.
      if (steps[failAt - 1] == Step::kOpen) {
        EXPECT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), save_result::kCannotCreate);
      } else {
        testing::ExpectIoError([&] { SaveConfigurationFile(model, dir / "a.kvr"); }, dir / "a.kvr");
      }
      if (existing) {
        EXPECT_EQ(ReadBytes(dir / "a.kvr"), old);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.kvr"});
      } else {
        EXPECT_EQ(dir.Names(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace zendrik
