// The fit as a whole: synthetic calibrations whose deviation is known come back with it, within
// both tolerances on the pairs as written; the published polynomial is taken where it is the
// curve; ranges split where one pair cannot hold them; and every request or point that cannot be
// fitted is refused with its reason.

#include <gtest/gtest.h>

#include <limits>

#include "calibration/Calibration.h"
#include "calibration/FitFixtures.h"
#include "calibration/Messages.h"
#include "calibration/PairFit.h"
#include "calibration/ThermocoupleCurve.h"
#include "calibration/WrittenPair.h"

namespace zendrik::calibration {
namespace {

using testing::CurveOf;
using testing::Measure;
using testing::PointsOf;

// Sends requests to Fit and checks the results against values found by other means: known
// deviations, a second least-squares solution, a bisection, and Measure, which evaluates a pair on
// its own grid. CurveOf makes a thermocouple from the reference data plus a chosen deviation, and
// PointsOf samples it into the calibration points a request carries. Tests assert the outcome
// before they index pairs or splits, since a refusal leaves pairs empty. Tables feed the
// parameterized suites, one row to a test.
struct Synthetic {
  const char* name;
  char letter;
  std::vector<TemperatureRange> ranges;
  PointForm form;
  std::vector<double> deviation;  // the thermocouple's, mV in powers of t
  std::vector<double> at;         // where it was calibrated
  int expectedDegree;             // of the fitted deviation function
};

// No row's true deviation has a higher degree than expectedDegree, or the fit could not recover
// it. One point gives a constant and two a line; with more, the degree here stays at 2 unless the
// request asks otherwise, so type B's four points give 2 while type S's four give 3, a cubic
// through every point. Type N's deviation is a line fitted with degree 2, so the extra coefficient
// has to come back as practically nothing.
const Synthetic kSynthetic[] = {
    {"TypeKTwoRangesFromEmfs",
     'K',
     {{-200, 0}, {0, 500}},
     PointForm::kEmf,
     {0.01, 2e-5, -3e-8},
     {-150, -50, 100, 250, 400},
     2},
    {"TypeNFromErrors",
     'N',
     {{0, 1300}},
     PointForm::kError,
     {0, 3e-5},
     {100, 400, 700, 1000, 1200},
     2},
    {"TypeSCubicThroughFourPoints",
     'S',
     {{0, 1000}},
     PointForm::kEmf,
     {-0.002, 1e-5, -1e-8, 5e-12},
     {100, 400, 700, 1000},
     3},
    {"TypeBAcrossItsSegments",
     'B',
     {{600, 1700}},
     PointForm::kError,
     {0, 0, 2e-8},
     {700, 1000, 1300, 1600},
     2},
    {"TypeTOnePointAnOffset", 'T', {{-200, 0}}, PointForm::kEmf, {0.004}, {-100}, 0},
    {"TypeJTwoPointsALine", 'J', {{0, 760}}, PointForm::kError, {0.001, -4e-6}, {200, 600}, 1},
};

class SyntheticCalibration : public ::testing::TestWithParam<Synthetic> {};

TEST_P(SyntheticCalibration, RecoversItsDeviationAndKeepsBothTolerances) {
  const Synthetic& c = GetParam();
  const auto curve = CurveOf(c.letter, c.deviation);
  FitRequest request;
  request.standard = c.letter;
  request.ranges = c.ranges;
  request.pairType = 2201;
  request.pointForm = c.form;
  request.points = PointsOf(c.letter, curve, c.form, c.at);
  if (c.expectedDegree == 3)
    request.degree = 3;
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;

  EXPECT_EQ(result.deviation.degree, c.expectedDegree);
  const auto deviationAt = [&](const std::vector<double>& d, double t) {
    return PowerSeriesValue(d, t);
  };
  // The functions are compared instead of their coefficients, because small errors in coefficients
  // can offset one another. The 21 temperatures include both ends of a range, beyond the outermost
  // points: -200 and 500 for type K, whose points run from -150 to 400. The limit of 1e-9 mV is
  // one picovolt.
  for (const TemperatureRange& range : c.ranges) {
    for (int i = 0; i <= 20; ++i) {
      const double t = range.low + range.Span() * i / 20;
      EXPECT_NEAR(deviationAt(result.deviation.coefficients, t), deviationAt(c.deviation, t), 1e-9)
          << "at " << t;
    }
  }
  ASSERT_EQ(result.deviation.residuals.size(), c.at.size());
  // The measured value is in mV for either point form, so rows given as errors also check the way
  // from degrees back to a deviation. The residuals vanish because the fitted degree can hold the
  // true polynomial.
  for (const PointResidual& residual : result.deviation.residuals) {
    EXPECT_NEAR(residual.measured, deviationAt(c.deviation, residual.point.temperature), 1e-9);
    EXPECT_NEAR(residual.residual, 0.0, 1e-9);
  }

  ASSERT_GE(result.pairs.size(), c.ranges.size());
  for (const FittedPair& pair : result.pairs) {
    SCOPED_TRACE(message::RangeText(pair.range));
    EXPECT_EQ(pair.pair.forward.thermocoupleType, 2201);
    EXPECT_EQ(pair.pair.inverse.thermocoupleType, 2201);
    // The inverse's bounds hold every EMF the thermocouple gives over the range, by no more than
    // a nanovolt.
    const double atLow = curve(pair.range.low);
    const double atHigh = curve(pair.range.high);
    EXPECT_LE(pair.pair.inverse.lowerBound, atLow);
    // The thousandth over a nanovolt (1e-6 mV) is one picovolt, room for the tests' curve and the
    // program's differing in their last bits.
    EXPECT_GT(pair.pair.inverse.lowerBound, atLow - 1.001e-6);
    EXPECT_GE(pair.pair.inverse.upperBound, atHigh);
    EXPECT_LT(pair.pair.inverse.upperBound, atHigh + 1.001e-6);
    // Measured apart from the fit, on a finer grid than its own.
    const testing::Measured measured = Measure(pair.pair, curve, 70001);
    EXPECT_LE(measured.readingMax, request.tolerance);
    EXPECT_LE(measured.forwardMax, request.forwardTolerance);
    EXPECT_LE(measured.forwardDegreesMax, request.tolerance);
    EXPECT_LE(measured.roundTripMax, request.tolerance);
    EXPECT_NEAR(measured.readingMax, pair.figures.readingMax, 0.01 * pair.figures.readingMax);
    // Within the picovolts by which the tests' evaluation of the curve differs from the program's.
    EXPECT_NEAR(measured.forwardMax, pair.figures.forwardMax,
                0.01 * pair.figures.forwardMax + 1e-11);
    EXPECT_NEAR(measured.roundTripMax, pair.figures.roundTripMax, 0.01 * pair.figures.roundTripMax);
  }
}

INSTANTIATE_TEST_SUITE_P(Calibrations, SyntheticCalibration, ::testing::ValuesIn(kSynthetic),
                         [](const auto& info) { return std::string(info.param.name); });

// Noise on the points: the deviation function is the least-squares one, as a second method (the
// normal equations in long double, in powers of t / 1000) gives it.
TEST(Deviation, IsTheLeastSquaresPolynomialThroughNoisyPoints) {
  const std::vector<double> ts = {-150, -100, -50, 50, 150, 250, 350, 450};
  const std::vector<double> noise = {3e-4, -2e-4, 1e-4, -3e-4, 2e-4, 0, -1e-4, 2e-4};
  const auto curve = CurveOf('K', {0.005, 1e-5});
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 500}};
  request.points = PointsOf('K', curve, PointForm::kEmf, ts);
  for (std::size_t i = 0; i < ts.size(); ++i)
    request.points[i].value += noise[i];
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.deviation.degree, 2);

  // An augmented matrix: three columns of sums of powers and, in the fourth, the sums with the
  // measured deviation. That deviation is the one the fit reports, so only the solving is compared
  // here. Scaling t by 1000 keeps the sums closer in size: for 450 degC the fourth power is 0.041
  // instead of 4.1e10.
  long double normal[3][4] = {};
  for (std::size_t i = 0; i < ts.size(); ++i) {
    const long double x = ts[i] / 1000.0L;
    const long double y = result.deviation.residuals[i].measured;
    const long double powers[3] = {1, x, x * x};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c)
        normal[r][c] += powers[r] * powers[c];
      normal[r][3] += powers[r] * y;
    }
  }
  for (int pivot = 0; pivot < 3; ++pivot) {  // Gauss-Jordan; the matrix is small and benign
    for (int r = 0; r < 3; ++r) {
      if (r == pivot)
        continue;
      // Taken before the loop below, which overwrites normal[r][pivot] on its way. Rows above the
      // pivot are cleared as well as those below, so the matrix ends up diagonal and each unknown
      // is one division.
      const long double factor = normal[r][pivot] / normal[pivot][pivot];
      for (int c = 0; c < 4; ++c)
        normal[r][c] -= factor * normal[pivot][c];
    }
  }
  for (int k = 0; k < 3; ++k) {
    // A coefficient of (t / 1000)^k is 1000^k times that of t^k: the one for k = 2 is divided by
    // 1e6. The limit is relative because the coefficients lie orders of magnitude apart.
    const double expected = static_cast<double>(normal[k][3] / normal[k][k] / std::pow(1000.0L, k));
    EXPECT_NEAR(result.deviation.coefficients[k], expected, std::fabs(expected) * 1e-8) << "c" << k;
  }
  for (const PointResidual& residual : result.deviation.residuals) {
    EXPECT_NEAR(residual.residual,
                residual.measured -
                    PowerSeriesValue(result.deviation.coefficients, residual.point.temperature),
                1e-15);
    // In degrees: through the curve's slope there.
    const double t = residual.point.temperature;
    // The slope is that of the fitted thermocouple, reference plus fitted deviation, by a central
    // difference over 0.002 degC. The points stay clear of 0, where type K's segments meet and the
    // difference would mix the two.
    const auto fitted = CurveOf('K', result.deviation.coefficients);
    const double slope = (fitted(t + 0.001) - fitted(t - 0.001)) / 0.002;
    EXPECT_NEAR(residual.residualDegrees, residual.residual / slope,
                std::fabs(residual.residualDegrees) * 1e-4);
  }
}

// Two points give a deviation of degree 1. Added to a published segment that is a plain
// polynomial, it yields a polynomial again, so nothing need be fitted and only the first two
// coefficients move.
TEST(PublishedForward, IsTakenAsItStandsWhereItIsTheCurve) {
  const ReferenceStandard& k = *FindStandard('K');
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 500}};
  const auto curve = CurveOf('K', {0.01, 2e-5});
  request.points = PointsOf('K', curve, PointForm::kEmf, {-100, 200});
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.pairs.size(), 2u);

  // -200 to 0: the published polynomial, its first two coefficients moved by the deviation's.
  const FittedPair& below = result.pairs[0];
  EXPECT_TRUE(below.published);
  std::vector<double> expected(k.forward[0].coefficients.begin(), k.forward[0].coefficients.end());
  expected[0] += result.deviation.coefficients[0];
  expected[1] += result.deviation.coefficients[1];
  EXPECT_EQ(below.pair.forward.coefficients,
            AsWritten(Polynomial{-200, 0, expected, 0}).coefficients);
  // 0 to 500 has the exponential term: fitted.
  EXPECT_FALSE(result.pairs[1].published);
}

// The request has no points, so the standard's own curve is fitted. A split records its cuts in at
// and, in published, those that fall on a published boundary; here both hold just 500.
TEST(RangeSplit, CutsAtAPublishedBoundaryWhenThatNeedsNoMorePairs) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{0, 1372}};
  request.pairType = 2204;
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.pairs.size(), 2u);
  EXPECT_EQ(result.pairs[0].range, (TemperatureRange{0, 500}));
  EXPECT_EQ(result.pairs[1].range, (TemperatureRange{500, 1372}));
  ASSERT_EQ(result.splits.size(), 1u);
  EXPECT_EQ(result.splits[0].at, std::vector<double>{500});
  EXPECT_EQ(result.splits[0].published, std::vector<double>{500});
  EXPECT_EQ(result.notes,
            std::vector<std::string>{message::SplitNote({0, 1372}, result.splits[0])});
  // One pair cannot do it.
  const ThermocoupleCurve curve(*FindStandard('K'), {});
  EXPECT_FALSE(FitPiece(curve, {0, 1372}, FitSettings{}).met);
}

TEST(RangeSplit, CutsElsewhereWhereNoBoundaryIsPublished) {
  FitRequest request;
  request.standard = 'B';
  request.ranges = {{30, 300}};  // the curve is nearly flat at its low end
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.pairs.size(), 2u);
  EXPECT_EQ(result.pairs[0].range.low, 30);
  EXPECT_EQ(result.pairs[0].range.high, result.pairs[1].range.low);
  EXPECT_EQ(result.pairs[1].range.high, 300);
  EXPECT_TRUE(result.splits[0].published.empty());
  const ThermocoupleCurve curve(*FindStandard('B'), {});
  EXPECT_FALSE(FitPiece(curve, {30, 300}, FitSettings{}).met);
}

// Near -270 degC type K's curve flattens, and no pair holds even 10 degC (the whole range's cut
// step) there: the pieces there are cut finer, and the whole range fits.
TEST(RangeSplit, CutsFinerWhereTheCurveFlattens) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{-270, 1372}};
  const FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
  ASSERT_GE(result.pairs.size(), 3u);
  EXPECT_LT(result.pairs.front().range.Span(), 10.0);
  // Each pair has to begin exactly where the one before it ended, from -270 up to 1372, so a gap
  // or an overlap between pieces fails at the pair where it occurs.
  double reached = -270;
  for (const FittedPair& pair : result.pairs) {
    EXPECT_EQ(pair.range.low, reached);
    EXPECT_LE(pair.figures.roundTripMax, request.tolerance);
    reached = pair.range.high;
  }
  EXPECT_EQ(reached, 1372);
  const ThermocoupleCurve curve(*FindStandard('K'), {});
  EXPECT_FALSE(FitPiece(curve, {-270, -260}, FitSettings{}).met);
}

// The smallest degrees that meet the tolerances: with one coefficient fewer allowed than the
// pair needed, one pair no longer does.
TEST(PairFit, TakesTheSmallestDegreesThatMeetTheTolerances) {
  for (const TemperatureRange range : {TemperatureRange{500, 1372}, TemperatureRange{-50, 250}}) {
    FitRequest request;
    request.standard = range.low < 0 ? 'S' : 'K';
    request.ranges = {range};
    const FitResult result = Fit(request);
    ASSERT_EQ(result.outcome, FitOutcome::kFitted) << result.problem;
    ASSERT_EQ(result.pairs.size(), 1u);
    const PolynomialPair& pair = result.pairs[0].pair;
    // Only the longer of the two polynomials is certain to be cut short. With, say, 9 coefficients
    // forward and 10 inverse, the limit becomes 9, which the forward still meets.
    request.maxCoefficients = static_cast<int>(
        std::max(pair.forward.coefficients.size(), pair.inverse.coefficients.size()) - 1);
    const FitResult fewer = Fit(request);
    // Fewer coefficients may be made up for by splitting, so a fit in two or more pairs is as good
    // a proof as a refusal.
    EXPECT_TRUE(fewer.outcome != FitOutcome::kFitted || fewer.pairs.size() > 1)
        << message::RangeText(range);
  }
}

// Type B's EMF falls at first and then rises, so from 0 degC two temperatures can share one EMF
// and no inverse exists. The refusal says where the curve turns.
TEST(Fit, RefusesARangeWhoseCurveDoesNotRise) {
  FitRequest request;
  request.standard = 'B';
  request.ranges = {{0, 100}};
  FitResult result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kNoInverse);
  EXPECT_TRUE(result.pairs.empty());
  // Type B has its minimum where its first segment's slope is 0.
  const auto& c = FindStandard('B')->forward[0].coefficients;
  double low = 0, high = 100;
  for (int step = 0; step < 100; ++step) {
    const double t = (low + high) / 2, slope = c[1] + 2 * c[2] * t + 3 * c[3] * t * t;
    (slope < 0 ? low : high) = t;
  }
  EXPECT_EQ(result.turn.range, (TemperatureRange{0, 100}));
  EXPECT_FALSE(result.turn.fallsThroughout);
  EXPECT_NEAR(result.turn.at, low, 0.011);  // the grid's step
  EXPECT_EQ(result.problem, message::NoInverse(result.turn));

  // A deviation that falls faster than the curve rises.
  request.standard = 'K';
  // Read as EMFs, these fall from 0 mV at 10 degC to -0.5 mV at 90, or 0.00625 mV per degree. The
  // range is still the 0 to 100 set above.
  request.points = {{10, 0.0, 1}, {90, -0.5, 2}};
  result = Fit(request);
  ASSERT_EQ(result.outcome, FitOutcome::kNoInverse);
  EXPECT_TRUE(result.turn.fallsThroughout);
  EXPECT_EQ(result.problem, message::NoInverse(result.turn));
}

TEST(Fit, SaysTheBestReachedWhenNoSplitMeetsTheTolerances) {
  struct Case {
    const char* name;
    char letter;
    TemperatureRange range;
    int maxCoefficients;
    double tolerance;
  };
  // The first case fails on the round trip: doubles just below 500 lie about 5.7e-14 apart, so
  // 1e-15 is out of reach. In the second, two coefficients allow only straight lines, and the
  // range would need too many of them.
  const Case cases[] = {
      // Below what a double holds of temperatures like these.
      {"RoundTripBelowRounding", 'K', {0, 500}, 15, 1e-15},
      {"TooManyPieces", 'B', {250, 1800}, 2, 0.01},  // straight lines over a curve
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FitRequest request;
    request.standard = c.letter;
    request.ranges = {c.range};
    request.maxCoefficients = c.maxCoefficients;
    request.tolerance = c.tolerance;
    const FitResult result = Fit(request);
    ASSERT_EQ(result.outcome, FitOutcome::kToleranceNotMet);
    EXPECT_TRUE(result.pairs.empty());
    EXPECT_EQ(result.shortfall.range, c.range);
    EXPECT_TRUE(result.shortfall.piece.Within(c.range));
    EXPECT_TRUE(result.shortfall.best.forwardMax > request.forwardTolerance ||
                result.shortfall.best.roundTripMax > request.tolerance);
    EXPECT_EQ(result.problem,
              message::CannotMeet(result.shortfall, request.tolerance, request.forwardTolerance));
  }
}

struct BadPoints {
  const char* name;
  std::vector<TemperatureRange> ranges;
  PointForm form;
  std::vector<CalibrationPoint> points;
  std::optional<int> degree;
  int line;
  std::string reason;
  PointPart part;
};

const BadPoints kBadPoints[] = {
    {"OutsideEveryRange",
     {{0, 100}, {200, 300}},
     PointForm::kEmf,
     {{50, 2.0, 1}, {150, 6.1, 3}},
     std::nullopt,
     3,
     message::OutsideEveryRange(150),
     PointPart::kTemperature},
    {"TwoAtOneTemperature",
     {{0, 500}},
     PointForm::kEmf,
     {{100, 4.1, 2}, {200, 8.1, 3}, {100, 4.2, 5}},
     std::nullopt,
     5,
     message::SecondPointAt(100, 2),
     PointPart::kTemperature},
    {"TooFewForTheDegree",
     {{0, 500}},
     PointForm::kEmf,
     {{100, 4.1, 1}, {200, 8.1, 2}, {300, 12.2, 4}},
     3,
     4,
     message::TooFewPoints(3, 3),
     PointPart::kLine},
    {"AnErrorThatReadsOutsideTheStandard",
     {{-200, 0}},
     PointForm::kError,
     {{-200, -100, 7}},
     std::nullopt,
     7,
     message::ReadsOutsideStandard(-200, -300, 'K', {-270, 1372}),
     PointPart::kValue},
};

class FitBadPoints : public ::testing::TestWithParam<BadPoints> {};

TEST_P(FitBadPoints, AreRefusedWithTheirLineAndReason) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = GetParam().ranges;
  request.pointForm = GetParam().form;
  request.points = GetParam().points;
  request.degree = GetParam().degree;
  const FitResult result = Fit(request);
  EXPECT_EQ(result.outcome, FitOutcome::kBadPoints);
  EXPECT_EQ(result.problemLine, GetParam().line);
  EXPECT_EQ(result.problem, GetParam().reason);
  EXPECT_TRUE(result.pairs.empty());
  // The same problem, with the part of the point it lies in, for a front end that checks first.
  const auto problem = ProblemWithPoints(request);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->line, GetParam().line);
  EXPECT_EQ(problem->reason, GetParam().reason);
  EXPECT_EQ(problem->part, GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(Points, FitBadPoints, ::testing::ValuesIn(kBadPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Ends count as inside. The point at 0 lies in both ranges, yet it is one point and must not be
// refused as a second at its temperature.
TEST(Fit, TakesPointsAtARangesEndsAndOneRangeEndingWhereTheNextBegins) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 500}};
  request.points = PointsOf('K', CurveOf('K', {0.002}), PointForm::kEmf, {-200, 0, 500});
  EXPECT_EQ(Fit(request).outcome, FitOutcome::kFitted);
}

struct BadRequest {
  const char* name;
  std::function<void(FitRequest&)> change;
  std::string problem;
};

// Every ordering comparison with NaN is false, so a check such as low >= high or tolerance <= 0
// would let it pass. The rows that use it make sure it is caught.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Several rows sit just past a limit: 65536 is the first value 16 bits cannot hold, 16
// coefficients is one over the 15 used elsewhere, and degree 4 follows the accepted 3. The row
// with two ranges has a good first one, so the problem must name the second, where 1400 exceeds
// 1372.
const BadRequest kBadRequests[] = {
    {"UnknownStandard", [](FitRequest& r) { r.standard = 'Q'; }, message::UnknownStandard("Q")},
    {"NoRange", [](FitRequest& r) { r.ranges.clear(); }, message::kNoRange},
    {"RangeReversed",
     [](FitRequest& r) {
       r.ranges = {{100, 0}};
     },
     message::RangeNotInOrder({100, 0})},
    {"RangeEmpty",
     [](FitRequest& r) {
       r.ranges = {{100, 100}};
     },
     message::RangeNotInOrder({100, 100})},
    {"RangeTooNarrowToSplit",
     [](FitRequest& r) {
       r.ranges = {{100, 100.009}};
     },
     message::RangeTooNarrow({100, 100.009})},
    {"RangeNotANumber",
     [](FitRequest& r) {
       r.ranges = {{kNaN, 100}};
     },
     message::RangeNotInOrder({kNaN, 100})},
    {"RangeBeyondTheStandard",
     [](FitRequest& r) {
       r.ranges = {{0, 500}, {1000, 1400}};
     },
     message::RangeOutsideStandard({1000, 1400}, 'K', {-270, 1372})},
    {"NegativePairType", [](FitRequest& r) { r.pairType = -1; }, message::NotATypeCode(-1)},
    {"PairTypeBeyond16Bits", [](FitRequest& r) { r.pairType = 65536; },
     message::NotATypeCode(65536)},
    {"ToleranceZero", [](FitRequest& r) { r.tolerance = 0; }, message::kBadTolerance},
    {"ToleranceNotANumber", [](FitRequest& r) { r.tolerance = kNaN; }, message::kBadTolerance},
    {"ForwardToleranceNegative", [](FitRequest& r) { r.forwardTolerance = -1e-3; },
     message::kBadForwardTolerance},
    {"NoCoefficients", [](FitRequest& r) { r.maxCoefficients = 0; }, message::kBadMaxCoefficients},
    {"SixteenCoefficients", [](FitRequest& r) { r.maxCoefficients = 16; },
     message::kBadMaxCoefficients},
    {"DegreeFour", [](FitRequest& r) { r.degree = 4; }, message::kBadDegree},
};

class FitBadRequest : public ::testing::TestWithParam<BadRequest> {};

TEST_P(FitBadRequest, IsRefusedBeforeAnythingIsFitted) {
  FitRequest request;
  request.standard = 'K';
  request.ranges = {{0, 500}};
  GetParam().change(request);
  // RequestProblem gives its answer without a fit, and Fit has to refuse with the same text. An
  // empty optional never equals a string, so a missing problem fails here too.
  EXPECT_EQ(RequestProblem(request), GetParam().problem);
  const FitResult result = Fit(request);
  EXPECT_EQ(result.outcome, FitOutcome::kBadRequest);
  EXPECT_EQ(result.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Requests, FitBadRequest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, RefusesADegreeWithoutPoints) {
  FitRequest request;
  request.standard = 'k';  // either case
  request.ranges = {{0, 500}};
  // Shows the lower-case letter and the range to be accepted, so the refusal below is due to the
  // degree alone. Degree 1 is valid in itself; what it lacks is points.
  EXPECT_EQ(RequestProblem(request), std::nullopt);
  request.degree = 1;
  const FitResult result = Fit(request);
  EXPECT_EQ(result.outcome, FitOutcome::kBadRequest);
  EXPECT_EQ(result.problem, message::kDegreeWithoutPoints);
}

}  // namespace
}  // namespace zendrik::calibration
