// zendrik-cli fit --keep-pairs-from: a fit for one probe keeps the other probes' pairs, so that
// Convert, which replaces all pairs, leaves every probe with its correction polynomial. Checked
// on the sample's two thermocouple probes, end to end: fit, convert, unpack.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/CliFixture.h"
#include "fileio/Files.h"

namespace zendrik::testing {
namespace {

const std::string kExamples = ZENDRIK_EXAMPLES_DIR;

// The pairs of a configuration file as its JSON form holds them, unpacked by the tool.
nlohmann::json UnpackedPairs(const TempDir& dir, const std::string& kvr) {
  const std::string json = dir / (kvr + ".json");
  const CliRun unpack = RunCliCaptured({"unpack", dir / kvr, json});
  EXPECT_EQ(unpack.code, 0) << unpack.err;
  return nlohmann::json::parse(ReadText(json))["polynomialPairs"];
}

std::vector<nlohmann::json> OfType(const nlohmann::json& pairs, int type) {
  std::vector<nlohmann::json> found;
  for (const auto& pair : pairs) {
    if (pair["forward"]["thermocoupleType"] == type)
      found.push_back(pair);
  }
  return found;
}

class KeepPairs : public ::testing::Test {
 protected:
  void SetUp() override {
    const CliRun pack = RunCliCaptured({"pack", kExamples + "/sample.json", dir / "sample.kvr"});
    ASSERT_EQ(pack.code, 0) << pack.err;
  }

  // fit of the sample's type K certificate for probe 2201, keeping the pairs of `keepFrom`.
  CliRun FitTypeK(const std::string& keepFrom, const std::string& output) {
    return RunCliCaptured({"fit", "--standard", "K", "--range", "0:1200", "--pair-type", "2201",
                           "--points", kExamples + "/certificate-type-k.txt", "--keep-pairs-from",
                           keepFrom, dir / output});
  }

  TempDir dir;
  // The sample's own pairs, read from the example's JSON rather than through the tool.
  nlohmann::json samplePairs =
      nlohmann::json::parse(ReadText(kExamples + "/sample.json"))["polynomialPairs"];
};

TEST_F(KeepPairs, AFitForOneProbeKeepsTheOtherProbesPairThroughConvert) {
  const CliRun fit = FitTypeK(dir / "sample.kvr", "k.txt");
  ASSERT_EQ(fit.code, 0) << fit.err;
  // The two fitted pairs, then the kept one, numbered as the file holds them.
  EXPECT_NE(fit.err.find("\npair 3: type 2502 [-200, 0] kept from " + dir / "sample.kvr" + "\n"),
            std::string::npos)
      << fit.err;
  const std::string text = ReadText(dir / "k.txt");
  EXPECT_NE(text.find("; kept from " + dir / "sample.kvr" +
                      ", whose forward types the fit did not make:"),
            std::string::npos);
  EXPECT_NE(text.find("; pair 3: forward type 2502 [-200, 0], inverse type 2502 [-5.603, 0]"),
            std::string::npos);

  // Convert drops nothing, so --strict takes the file.
  const CliRun convert = RunCliCaptured(
      {"convert", "--strict", dir / "sample.kvr", dir / "k.txt", dir / "calibrated.kvr"});
  ASSERT_EQ(convert.code, 0) << convert.err;
  EXPECT_EQ(convert.err, "");

  const nlohmann::json pairs = UnpackedPairs(dir, "calibrated.kvr");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0]["forward"]["lowerBound"], 0.0);
  EXPECT_EQ(pairs[1]["forward"]["upperBound"], 1200.0);
  EXPECT_EQ(OfType(pairs, 2201).size(), 2u);
  // The Flue gas pair is the sample's, number for number (its coefficients have fewer than 15
  // significant digits, so the listing's text gives back the same doubles).
  EXPECT_EQ(OfType(pairs, 2502), OfType(samplePairs, 2502));
  EXPECT_NE(OfType(pairs, 2201), OfType(samplePairs, 2201));
}

// A second certificate joins the first: its fit keeps the first fit's pairs of the other type,
// and the sample's old pair of its own type goes.
TEST_F(KeepPairs, ASecondCertificateJoinsTheFirst) {
  ASSERT_EQ(FitTypeK(dir / "sample.kvr", "k.txt").code, 0);
  const CliRun second =
      RunCliCaptured({"fit", "--standard", "T", "--range", "-200:0", "--pair-type", "2502",
                      "--keep-pairs-from", dir / "k.txt", dir / "kt.txt"});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE(ReadText(dir / "kt.txt").find("; kept from " + dir / "k.txt"), std::string::npos);

  ASSERT_EQ(
      RunCliCaptured({"convert", "--strict", dir / "sample.kvr", dir / "k.txt", dir / "k.kvr"})
          .code,
      0);
  const CliRun convert =
      RunCliCaptured({"convert", "--strict", dir / "sample.kvr", dir / "kt.txt", dir / "kt.kvr"});
  ASSERT_EQ(convert.code, 0) << convert.err;

  const nlohmann::json first = UnpackedPairs(dir, "k.kvr");
  const nlohmann::json joined = UnpackedPairs(dir, "kt.kvr");
  EXPECT_EQ(OfType(joined, 2201), OfType(first, 2201));  // the first certificate's, unchanged
  ASSERT_FALSE(OfType(joined, 2502).empty());
  EXPECT_EQ(joined[0]["forward"]["thermocoupleType"], 2502);  // the fitted pair comes first
  EXPECT_NE(OfType(joined, 2502), OfType(samplePairs, 2502));
}

TEST_F(KeepPairs, AFileThatKeepsNothingSaysSo) {
  // Every pair of the fit's own file is of the fitted type.
  ASSERT_EQ(FitTypeK(dir / "sample.kvr", "k.txt").code, 0);
  WriteText(dir / "only-k.txt", "1\n2201 0 100 2 0 0.04\n2201 0 4 2 0 25\n");
  const CliRun fit = FitTypeK(dir / "only-k.txt", "again.txt");
  ASSERT_EQ(fit.code, 0) << fit.err;
  EXPECT_EQ(fit.err.find("kept from"), std::string::npos) << fit.err;
  EXPECT_NE(ReadText(dir / "again.txt")
                .find("; no pairs kept from " + dir / "only-k.txt" +
                      ": each of its pairs is of a type the fit made"),
            std::string::npos);
}

}  // namespace
}  // namespace zendrik::testing
