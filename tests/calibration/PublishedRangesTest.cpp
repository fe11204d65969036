// Every published inverse range, fitted without points at the published inverse's own stated
// error (0.01 degC at most) and at 0.001 degC: what an instrument reads through the pairs, the
// inverse applied to the thermocouple's EMF, stays within the tolerance as the tests' own
// evaluation of the reference function measures it; and no EMF from a type's lowest inverse bound
// to its highest is left without an inverse, across splits and ranges that meet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calibration/Calibration.h"
#include "calibration/DataReference.h"
#include "calibration/FitFixtures.h"
#include "calibration/Messages.h"
#include "calibration/PairFit.h"
#include "calibration/RangeFit.h"
#include "calibration/ReferenceFunction.h"
#include "calibration/ThermocoupleCurve.h"

namespace zendrik::calibration {
namespace {

using testing::CurveOf;
using testing::DataReference;

// Two bounds that meet may overlap by the nanovolt that rounding each outward adds; a hair more
// for the written numbers' last digit.
constexpr double kNanovolt = 1e-6;  // mV
constexpr double kRounding = 1.001 * kNanovolt;

// The pairs are measured at this many steps each, apart from the fit's own grid.
constexpr int kTestSteps = 4000;

// The tables give the EMF rounded to 0.001 mV: the tests' evaluation rounds to the same values,
// so that it can stand as the measure of the fit.
TEST(DataReference, ReproducesEveryTableValueOfTheDataFile) {
  int values = 0;
  for (const auto& [letter, data] : zendrik::testing::ReferenceJson().items()) {
    const DataReference reference(letter[0]);
    for (const auto& row : data["reference"]) {
      const double t = row[0].get<double>(), emf = row[1].get<double>();
      EXPECT_NEAR(reference.Emf(t), emf, 0.0005 + 1e-12) << letter << " at " << t;
      ++values;
    }
  }
  EXPECT_GE(values, 40);
}

struct Published {
  std::string name;
  char letter;
  TemperatureRange range;
  double tolerance;  // degC
};

// The published inverse ranges, each at min(cap, the published inverse's stated error) or, with
// no cap, at `tolerance` itself.
std::vector<Published> PublishedRanges(const char* suffix, double cap, bool capByStatedError) {
  std::vector<Published> all;
  for (const auto& [letter, data] : zendrik::testing::ReferenceJson().items()) {
    for (const auto& inverse : data["inverse"]) {
      const double low = inverse["tmin"].get<double>(), high = inverse["tmax"].get<double>();
      const double stated = std::max(std::fabs(inverse["error_min"].get<double>()),
                                     std::fabs(inverse["error_max"].get<double>()));
      const auto whole = [](double t) {
        return (t < 0 ? "Minus" : "") + std::to_string(static_cast<int>(std::fabs(t)));
      };
      const std::string name = letter + "From" + whole(low) + "To" + whole(high) + suffix;
      all.push_back({name, letter[0], {low, high}, capByStatedError ? std::min(cap, stated) : cap});
    }
  }
  return all;
}

std::vector<Published> BothTolerances() {
  std::vector<Published> all = PublishedRanges("AtStatedError", 0.01, true);
  const std::vector<Published> fine = PublishedRanges("AtAMillidegree", 0.001, false);
  all.insert(all.end(), fine.begin(), fine.end());
  return all;
}

// The pairs follow each other without a gap in temperature, and their inverses' bounds meet: the
// same number, or an overlap of a nanovolt at most.
void ExpectNoEmfWithoutAnInverse(const std::vector<FittedPair>& pairs) {
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const Polynomial& below = pairs[i - 1].pair.inverse;
    const Polynomial& above = pairs[i].pair.inverse;
    EXPECT_EQ(pairs[i - 1].pair.forward.upperBound, pairs[i].pair.forward.lowerBound) << i;
    EXPECT_GE(below.upperBound, above.lowerBound) << "a gap above pair " << i;
    EXPECT_LE(below.upperBound - above.lowerBound, kRounding) << "an overlap above pair " << i;
  }
}

class PublishedRange : public ::testing::TestWithParam<Published> {};

TEST_P(PublishedRange, ReadsWithinTheToleranceAndLeavesNoEmfWithoutAnInverse) {
  const Published& c = GetParam();
  FitRequest request;
  request.standard = c.letter;
  request.ranges = {c.range};
  request.tolerance = c.tolerance;
  request.pairType = 2201;
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_FALSE(result.pairs.empty());
  EXPECT_EQ(result.pairs.front().range.low, c.range.low);
  EXPECT_EQ(result.pairs.back().range.high, c.range.high);
  ExpectNoEmfWithoutAnInverse(result.pairs);

  const auto curve = CurveOf(c.letter, {});
  for (const FittedPair& pair : result.pairs) {
    SCOPED_TRACE(message::RangeText(pair.range));
    const testing::Measured measured = testing::Measure(pair.pair, curve, kTestSteps);
    EXPECT_LE(measured.readingMax, c.tolerance);
    EXPECT_LE(measured.roundTripMax, c.tolerance);
    EXPECT_LE(measured.forwardMax, request.forwardTolerance);
    EXPECT_LE(measured.forwardDegreesMax, c.tolerance * 1.001);  // two slopes' differences
    // The bounds hold the thermocouple's EMF at the ends, by no more than a nanovolt.
    const Polynomial& inverse = pair.pair.inverse;
    EXPECT_LE(inverse.lowerBound, curve(pair.range.low));
    EXPECT_GT(inverse.lowerBound, curve(pair.range.low) - kRounding);
    EXPECT_GE(inverse.upperBound, curve(pair.range.high));
    EXPECT_LT(inverse.upperBound, curve(pair.range.high) + kRounding);
  }
}

INSTANTIATE_TEST_SUITE_P(Fits, PublishedRange, ::testing::ValuesIn(BothTolerances()),
                         [](const auto& info) { return info.param.name; });

// Every thermocouple gives 0 mV at 0 degC: a range from there has 0 as its inverse's lower bound,
// written as it is, not rounded a nanovolt below.
TEST(IcePoint, IsHeldByTheInverseOfEveryRangeFromZero) {
  for (const auto& [letter, data] : zendrik::testing::ReferenceJson().items()) {
    std::vector<double> highs;
    for (const auto& inverse : data["inverse"]) {
      if (inverse["tmin"].get<double>() == 0)
        highs.push_back(inverse["tmax"].get<double>());
    }
    if (letter == "T")
      highs.push_back(100);  // a short one too
    for (const double high : highs) {
      SCOPED_TRACE(letter + " to " + std::to_string(high));
      FitRequest request;
      request.standard = letter[0];
      request.ranges = {{0, high}};
      const FitResult result = Fit(request);
      ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
      EXPECT_EQ(result.pairs.front().pair.inverse.lowerBound, 0.0);
    }
  }
}

// Consecutive ranges that touch meet in EMF as they meet in temperature; with points the curve
// is the thermocouple's, so the bound is the deviation's EMF at the ice point.
TEST(ConsecutiveRanges, LeaveNoEmfWithoutAnInverse) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 500}, {500, 1372}};
  FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.pairs.size(), 3u);
  ExpectNoEmfWithoutAnInverse(result.pairs);
  EXPECT_EQ(result.pairs[0].pair.inverse.upperBound, 0.0);
  EXPECT_EQ(result.pairs[1].pair.inverse.lowerBound, 0.0);

  request.ranges = {{0, 500}, {500, 1000}};
  request.points = testing::PointsOf('K', CurveOf('K', {0.0123456789, 2e-5}), PointForm::kEmf,
                                     {100, 300, 700, 900});
  result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ExpectNoEmfWithoutAnInverse(result.pairs);
  EXPECT_LE(result.pairs.front().pair.inverse.lowerBound, result.deviation.coefficients[0]);
  EXPECT_GT(result.pairs.front().pair.inverse.lowerBound,
            result.deviation.coefficients[0] - kRounding);
}

// The search cuts each piece as far up as a pair can reach: one step further, no pair holds it.
// Cuts at published boundaries are chosen, not reached, and are left out.
TEST(RangeSplit, PutsEachCutAsFarAsAPairCanReach) {
  struct Case {
    char letter;
    TemperatureRange range;
    double tolerance;
  };
  // Where no boundary is published: inside one forward segment and one inverse range.
  for (const Case& c : {Case{'B', {30, 300}, 0.01}, Case{'B', {30, 600}, 0.001}}) {
    SCOPED_TRACE(std::string(1, c.letter));
    FitRequest request;
    request.standard = c.letter;
    request.ranges = {c.range};
    request.tolerance = c.tolerance;
    const FitResult result = Fit(request);
    ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
    ASSERT_EQ(result.splits.size(), 1u);
    const RangeSplit& split = result.splits[0];
    EXPECT_TRUE(split.published.empty()) << result.notes[0];
    const ThermocoupleCurve curve(*FindStandard(c.letter), {});
    FitSettings settings;
    settings.tolerance = c.tolerance;
    const double step = CutStep(c.range);
    int reached = 0;
    for (std::size_t i = 0; i + 1 < result.pairs.size(); ++i) {
      const TemperatureRange piece = result.pairs[i].range;
      if (std::count(split.published.begin(), split.published.end(), piece.high) > 0)
        continue;
      SCOPED_TRACE(message::RangeText(piece));
      EXPECT_FALSE(FitPiece(curve, {piece.low, WrittenNumber(piece.high + step)}, settings).met);
      ++reached;
    }
    EXPECT_GT(reached, 0);
  }
}

}  // namespace
}  // namespace zendrik::calibration
