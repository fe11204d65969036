// What the commands leave in files: converted and packed configurations, listings, and the
// JSON round trip through real configuration files.

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "cli/CliFixture.h"
#include "cli/RandomConfiguration.h"
#include "coeftext/CoefficientListing.h"
#include "configfile/Results.h"

namespace zendrik::testing {
namespace {

Configuration Loaded(const std::string& path) {
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, path), 0) << path;
  return configuration;
}

TEST(CliFiles, ConvertStoresTheCoefficientsReadOnly) {
  TempDir dir;
  Configuration source = GoodConfiguration();
  source.polynomialPairs.clear();
  ASSERT_EQ(SaveConfigurationFile(source, dir / "a.kvr"), 0);
  WriteText(dir / "k.txt", TypeKCoefficients());

  const CliRun run = RunCliCaptured({"convert", dir / "a.kvr", dir / "k.txt", dir / "b.kvr"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");  // success says nothing
  EXPECT_TRUE(IsReadOnly(dir / "b.kvr"));
  const Configuration converted = Loaded(dir / "b.kvr");
  ASSERT_EQ(converted.polynomialPairs.size(), 1u);
  EXPECT_EQ(converted.polynomialPairs[0].forward.coefficients, kTypeKForward);
  EXPECT_EQ(converted.polynomialPairs[0].inverse.coefficients, kTypeKInverse);
  EXPECT_EQ(converted.probes, source.probes);
}

TEST(CliFiles, ConvertLeavesAnExistingTargetAlone) {
  TempDir dir;
  Configuration source = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(source, dir / "a.kvr"), 0);
  WriteText(dir / "k.txt", TypeKCoefficients());
  WriteText(dir / "b.kvr", "keep me");
  EXPECT_EQ(RunCliCaptured({"convert", dir / "a.kvr", dir / "k.txt", dir / "b.kvr"}).code, 20);
  EXPECT_EQ(ReadText(dir / "b.kvr"), "keep me");
}

// On Windows CLI11 would read "/x" as the option x; for this tool it is a path everywhere.
TEST(CliFiles, AnArgumentStartingWithASlashIsAPath) {
  for (const char* path : {"/no-such-folder/a.kvr", "/a"}) {
    SCOPED_TRACE(path);
    const CliRun run = RunCliCaptured({"show", path});
    EXPECT_EQ(run.code, load_result::kCannotOpen) << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
}

TEST(CliFiles, PrintWritesTheDialogsListingAndReplacesAnOldOne) {
  TempDir dir;
  Configuration configuration = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "a.kvr"), 0);
  WriteText(dir / "listing", "old text that is longer than nothing");

  EXPECT_EQ(RunCliCaptured({"print", dir / "a.kvr", dir / "listing"}).code, 0);
  const std::string expected = CoefficientListingText(Loaded(dir / "a.kvr"));
  EXPECT_EQ(ReadText(dir / "listing"), expected);
  EXPECT_EQ(RunCliCaptured({"print", dir / "a.kvr"}).out, expected);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.kvr", "listing"}));  // no ".txt" added
}

TEST(CliFiles, PackReadsStandardInput) {
  TempDir dir;
  const std::string json = ConfigurationToJson(GoodConfiguration()).dump();
  const CliRun run = RunCliCaptured({"pack", "-", dir / "a.kvr"}, json);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(IsReadOnly(dir / "a.kvr"));
  EXPECT_EQ(Loaded(dir / "a.kvr"), GoodConfiguration());
}

// unpack, pack, unpack again: the same JSON, and the file holds the model it was made from.
TEST(CliFiles, UnpackPackUnpackIsTheIdentity) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    TempDir dir;
    Configuration model = RandomConfigurationMaker(seed).Make();
    ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), 0);  // sorts the probes

    const CliRun first = RunCliCaptured({"unpack", dir / "a.kvr"});
    ASSERT_EQ(first.code, 0) << first.err;
    const CliRun packed = RunCliCaptured({"pack", "-", dir / "b.kvr"}, first.out);
    ASSERT_EQ(packed.code, 0) << packed.err;
    const CliRun second = RunCliCaptured({"unpack", dir / "b.kvr", dir / "b.json"});
    ASSERT_EQ(second.code, 0) << second.err;

    ASSERT_EQ(ReadText(dir / "b.json"), first.out) << "seed " << seed;
    ASSERT_EQ(Loaded(dir / "b.kvr"), model) << "seed " << seed;
  }
}

TEST(CliFiles, DoublesAndNamesKeepTheirBitsThroughFiles) {
  TempDir dir;
  Configuration model = GoodConfiguration();
  model.probes[0].name = "Ofen \xF6stlich";  // Latin-1, not UTF-8
  model.probes[1].name = std::string("\0\xFF", 2);
  const double specials[] = {std::bit_cast<double>(std::uint64_t{0x7FF00000DEADBEEF}), -0.0,
                             std::numeric_limits<double>::denorm_min() * 3};
  model.polynomialPairs[0].forward.coefficients.assign(std::begin(specials), std::end(specials));
  model.probes[0].rowsA = {{{}, {specials[0], specials[1], specials[2]}}};
  ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), 0);

  const CliRun unpacked = RunCliCaptured({"unpack", dir / "a.kvr"});
  EXPECT_NE(unpacked.out.find(R"("hex": "4f66656e20f673746c696368")"), std::string::npos)
      << unpacked.out;
  EXPECT_NE(unpacked.out.find(R"("bits": "7ff00000deadbeef")"), std::string::npos);
  EXPECT_NE(unpacked.out.find("-0.0,"), std::string::npos);
  EXPECT_NE(unpacked.out.find("1.5e-323"), std::string::npos);
  ASSERT_EQ(RunCliCaptured({"pack", "-", dir / "b.kvr"}, unpacked.out).code, 0);
  EXPECT_EQ(Loaded(dir / "b.kvr"), model);
}

// Standard output that refuses every byte, like a full disk behind a redirection.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CliFiles, ReportsStandardOutputThatFails) {
  TempDir dir;
  Configuration configuration = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "a.kvr"), 0);
  for (const char* command : {"print", "unpack", "show"}) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(RunCli({command, dir / "a.kvr"}, in, out, err), 74) << command;
    EXPECT_EQ(err.str(), "zendrik-cli: could not write to standard output\n") << command;
  }
}

}  // namespace
}  // namespace zendrik::testing
