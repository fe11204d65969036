// The pairs of one type taken together: a gap between their inverses' bounds (or their forward
// bounds) and an overlap of two inverses beyond the nanovolt of rounding are named, one line each;
// bounds that meet, or overlap by that nanovolt, pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/PairCoverage.h"

namespace zendrik {
namespace {

struct Bounds {
  std::int32_t type;
  double forwardLow, forwardHigh;  // degC
  double inverseLow, inverseHigh;  // mV
};

std::vector<PolynomialPair> PairsOf(const std::vector<Bounds>& all) {
  std::vector<PolynomialPair> pairs;
  for (const Bounds& b : all) {
    pairs.push_back({Polynomial{b.forwardLow, b.forwardHigh, {0.0, 0.04}, b.type},
                     Polynomial{b.inverseLow, b.inverseHigh, {0.0, 25.0}, b.type}});
  }
  return pairs;
}

struct Case {
  const char* name;
  std::vector<Bounds> pairs;
  std::vector<std::string> warnings;
};

const Case kCases[] = {
    {"OnePair", {{2201, 0, 500, 0, 20.644}}, {}},
    {"MeetingExactly", {{2201, -200, 0, -5.891, 0}, {2201, 0, 500, 0, 20.644}}, {}},
    {"OverlappingByTheRounding",
     {{2201, 0, 500, 0, 20.658425}, {2201, 500, 1200, 20.658424, 48.857625}},
     {}},
    // What fit wrote for --range 0:500 --range 500:1372 before the bounds were the curve's.
    {"AGapBetweenInverses",
     {{2201, 500, 1372, 20.644308, 54.886438}, {2201, 0, 500, 4.4e-05, 20.64411}},
     {"type 2201: no inverse holds 20.64411 to 20.644308 mV"}},
    {"AGapBetweenForwardPolynomials",
     {{2201, 0, 499.9, 0, 20.64}, {2201, 500, 1372, 20.64, 54.886}},
     {"type 2201: no forward polynomial holds 499.9 to 500 \xC2\xB0"
      "C"}},
    // A type K fit and a type S fit, both saved as 2201 and joined into one file.
    {"TwoInversesOverlapping",
     {{2201, 0, 287.6, 0, 11.95}, {2201, 57.3, 1200, 2.33, 45}},
     {"type 2201: two inverses hold 2.33 to 11.95 mV"}},
    {"AnInverseInsideAnother",
     {{2201, 0, 1000, 0, 41}, {2201, 100, 200, 4, 8}, {2201, 1000, 1200, 41, 48}},
     {"type 2201: two inverses hold 4 to 8 mV"}},
    {"TypesApart",
     {{2201, 0, 500, 0, 20.644}, {2502, 0, 400, 0, 20.872}, {2502, 400, 500, 20.9, 26}},
     {"type 2502: no inverse holds 20.872 to 20.9 mV"}},
};

class PairCoverage : public ::testing::TestWithParam<Case> {};

TEST_P(PairCoverage, NamesEachGapAndOverlap) {
  EXPECT_EQ(CoverageWarnings(PairsOf(GetParam().pairs)), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairCoverage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zendrik
