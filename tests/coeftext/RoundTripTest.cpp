// A listing read back by the reader gives the pairs it was written from.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/PolynomialFixtures.h"
#include "coeftext/Results.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::TempDir;

// The published ITS-90 reference functions of eight thermocouple types, each range of a type's
// forward function paired with a range of its inverse, on probes of made-up type codes.
Configuration Its90Configuration() {
  std::ifstream file(ZENDRIK_DATA_DIR "/its90.json");
  const nlohmann::json its90 = nlohmann::json::parse(file);
  Configuration configuration;
  std::uint16_t typeCode = 2201;
  for (const auto& [letter, functions] : its90.items()) {
    ProbeRecord probe;
    probe.typeCode = typeCode;
    probe.needsPolynomials = true;
    configuration.probes.push_back(probe);

    const auto& forward = functions.at("forward");
    const auto& inverse = functions.at("inverse");
    const std::size_t ranges = std::max(forward.size(), inverse.size());
    for (std::size_t i = 0; i < ranges; ++i) {
      const auto& f = forward.at(std::min(i, forward.size() - 1));
      const auto& v = inverse.at(std::min(i, inverse.size() - 1));
      configuration.polynomialPairs.push_back(
          Pair(Poly(typeCode, f.at("tmin"), f.at("tmax"), f.at("coefficients")),
               Poly(typeCode, v.at("emf_min"), v.at("emf_max"), v.at("coefficients"))));
    }
    ++typeCode;
  }
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

// The published numbers have at most 15 significant digits, so they come back bit for bit.
TEST(Listing, ReadsBackAsTheSamePairs) {
  const Configuration original = Its90Configuration();
  ASSERT_EQ(original.probes.size(), 8u);
  ASSERT_GE(original.polynomialPairs.size(), 16u);

  TempDir dir;
  ASSERT_EQ(WriteCoefficientListing(original, dir / "its90.txt"), listing_result::kWritten);
  Configuration readBack = original;
  readBack.polynomialPairs = {Pair(Poly(1, 2, 3, {4}), Poly(5, 6, 7, {8}))};
  ASSERT_EQ(ReadCoefficientFile(readBack, dir / "its90.txt"), read_result::kRead);
  EXPECT_EQ(readBack, original);
}

// A value with more digits than the listing keeps comes back as its 15-digit rounding.
TEST(Listing, CarriesFifteenSignificantDigits) {
  Configuration original =
      WithProbes({2201}, {Pair(Poly(2201, 1.0 / 3, 2.0 / 3, {1.0 / 7, -1e-30 / 3}),
                               Poly(2201, 0.1 + 0.2, 1e300 / 7, {3.141592653589793}))});
  std::istringstream listing(CoefficientListingText(original));
  Configuration readBack = original;
  ASSERT_EQ(ReadCoefficients(readBack, listing), read_result::kRead);
  EXPECT_EQ(readBack.polynomialPairs,
            std::vector<PolynomialPair>{
                Pair(Poly(2201, 0.333333333333333, 0.666666666666667,
                          {0.142857142857143, -3.33333333333333e-31}),
                     Poly(2201, 0.3, 1.42857142857143e+299, {3.14159265358979}))});
}

// A configuration file's types are signed: the listing prints them so, and they read back.
TEST(Listing, ReadsBackNegativeAndLargeTypes) {
  const Configuration original =
      WithProbes({2201}, {Pair(Poly(2201, 0, 1, {1}), Poly(-1984952894, 0, 1, {1})),
                          Pair(Poly(2201, 0, 1, {1}), Poly(-2147483647 - 1, 0, 1, {1})),
                          Pair(Poly(2201, 0, 1, {1}), Poly(2147483647, 0, 1, {1}))});
  std::istringstream listing(CoefficientListingText(original));
  Configuration readBack = WithProbes({2201}, {});
  ReadDiagnostics diagnostics;
  ASSERT_EQ(ReadCoefficients(readBack, listing, &diagnostics), read_result::kRead)
      << diagnostics.reason;
  EXPECT_TRUE(diagnostics.slips.empty());
  EXPECT_EQ(readBack.polynomialPairs, original.polynomialPairs);
}

TEST(Listing, WithoutPairsDoesNotReadBack) {
  const Configuration original = WithProbes({2201});
  std::istringstream listing(CoefficientListingText(original));
  Configuration readBack = original;
  EXPECT_EQ(ReadCoefficients(readBack, listing), read_result::kBadFormat);
}

}  // namespace
}  // namespace zendrik
