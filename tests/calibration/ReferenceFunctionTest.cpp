// The reference functions compiled in: the data file's coefficients to the bit, the table values
// of every type to their rounding, and what the published segments say about a range.

#include <gtest/gtest.h>

#include <cmath>

#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "calibration/ReferenceJson.h"

namespace zendrik::calibration {
namespace {

using testing::ReferenceJson;

TEST(ReferenceData, HoldsEveryTypeOfTheDataFileWithItsNumbersToTheBit) {
  const auto& json = ReferenceJson();
  ASSERT_EQ(ReferenceStandards().size(), json.size());
  for (const auto& [letter, data] : json.items()) {
    SCOPED_TRACE(letter);
    const ReferenceStandard* standard = FindStandard(letter[0]);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(FindStandard(static_cast<char>(std::tolower(letter[0]))), standard);
    ASSERT_EQ(standard->forward.size(), data["forward"].size());
    for (std::size_t i = 0; i < standard->forward.size(); ++i) {
      const ForwardSegment& segment = standard->forward[i];
      const auto& expected = data["forward"][i];
      EXPECT_EQ(segment.tmin, expected["tmin"].get<double>());
      EXPECT_EQ(segment.tmax, expected["tmax"].get<double>());
      EXPECT_EQ(std::vector<double>(segment.coefficients.begin(), segment.coefficients.end()),
                expected["coefficients"].get<std::vector<double>>());
      ASSERT_EQ(segment.hasExponential, !expected["exponential"].is_null());
      if (segment.hasExponential) {
        EXPECT_EQ(segment.exponential.a0, expected["exponential"]["a0"].get<double>());
        EXPECT_EQ(segment.exponential.a1, expected["exponential"]["a1"].get<double>());
        EXPECT_EQ(segment.exponential.a2, expected["exponential"]["a2"].get<double>());
      }
    }
    ASSERT_EQ(standard->inverse.size(), data["inverse"].size());
    for (std::size_t i = 0; i < standard->inverse.size(); ++i) {
      const InverseSegment& segment = standard->inverse[i];
      const auto& expected = data["inverse"][i];
      EXPECT_EQ(segment.emfMin, expected["emf_min"].get<double>());
      EXPECT_EQ(segment.emfMax, expected["emf_max"].get<double>());
      EXPECT_EQ(segment.tmin, expected["tmin"].get<double>());
      EXPECT_EQ(segment.tmax, expected["tmax"].get<double>());
      EXPECT_EQ(segment.errorMin, expected["error_min"].get<double>());
      EXPECT_EQ(segment.errorMax, expected["error_max"].get<double>());
      EXPECT_EQ(std::vector<double>(segment.coefficients.begin(), segment.coefficients.end()),
                expected["coefficients"].get<std::vector<double>>());
    }
    EXPECT_EQ(standard->table.size(), data["reference"].size());
  }
  EXPECT_EQ(FindStandard('X'), nullptr);
  EXPECT_EQ(FindStandard('\0'), nullptr);
}

// The tables give the EMF rounded to 0.001 mV; the function must round to the same value. Type
// K above 0 degC needs its exponential term for that (0.109 mV at 100 degC).
TEST(ReferenceEmf, ReproducesEveryTableValueOfTheDataFileToItsRounding) {
  int values = 0;
  for (const auto& [letter, data] : ReferenceJson().items()) {
    const ReferenceStandard& standard = *FindStandard(letter[0]);
    for (const auto& row : data["reference"]) {
      const double t = row[0].get<double>(), emf = row[1].get<double>();
      EXPECT_NEAR(ReferenceEmf(standard, t), emf, 0.0005 + 1e-12) << letter << " at " << t;
      ++values;
    }
  }
  EXPECT_GE(values, 40);
}

TEST(ReferenceEmf, TakesTheSegmentThatHoldsTheTemperature) {
  const ReferenceStandard& k = *FindStandard('K');
  // Below 0 degC the first segment, without the term; from 0 degC on the second, with it.
  const auto& first = k.forward[0].coefficients;
  EXPECT_EQ(ReferenceEmf(k, -100), PowerSeriesValue(first, -100));
  const ExponentialTerm& term = k.forward[1].exponential;
  const double at127 = PowerSeriesValue(k.forward[1].coefficients, 127) +
                       term.a0 * std::exp(term.a1 * (127 - term.a2) * (127 - term.a2));
  EXPECT_DOUBLE_EQ(ReferenceEmf(k, 127), at127);
  // A shared bound belongs to the lower segment.
  EXPECT_EQ(ReferenceEmf(k, 0), PowerSeriesValue(first, 0));
}

TEST(PublishedSegments, SayWhereARangeMayBeTakenAsItStandsAndWhereItMaySplit) {
  const ReferenceStandard& k = *FindStandard('K');
  EXPECT_EQ(PublishedRange(k), (TemperatureRange{-270, 1372}));
  EXPECT_EQ(PolynomialSegmentHolding(k, {-200, 0}), &k.forward[0]);
  EXPECT_EQ(PolynomialSegmentHolding(k, {-10, 10}), nullptr);  // two segments
  EXPECT_EQ(PolynomialSegmentHolding(k, {0, 500}), nullptr);   // the exponential term
  const ReferenceStandard& r = *FindStandard('R');
  EXPECT_EQ(PolynomialSegmentHolding(r, {1100, 1600}), &r.forward[1]);

  // Forward segment bounds and inverse ranges' temperatures, inside the range only, each once.
  EXPECT_EQ(PublishedBoundaries(k, {-270, 1372}), (std::vector<double>{-200, 0, 500}));
  EXPECT_EQ(PublishedBoundaries(k, {0, 500}), std::vector<double>{});
  EXPECT_EQ(PublishedBoundaries(r, {200, 1700}),
            (std::vector<double>{250, 1064, 1064.18, 1200, 1664.5}));
}

}  // namespace
}  // namespace zendrik::calibration
