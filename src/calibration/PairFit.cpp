#include "calibration/PairFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calibration/Measurements.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "calibration/WrittenPair.h"

namespace zendrik::calibration {
namespace {

// Points a polynomial is fitted at: many more than its coefficients, so that least squares over
// them stands for the whole range.
constexpr int kFitPoints = 200;

// Every 50th step of the measuring grid: where a polynomial is looked at first. Its error there is
// part of its error on the whole grid, so one that misses the tolerance there misses it for
// certain, and most of those that the search for a split tries do.
constexpr int kScreenEvery = 50;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

int HighestDegree(const FitSettings& settings) {
  return std::min(settings.maxCoefficients, kMaxCoefficients) - 1;
}

// The grids of one piece, each made when first needed.
class Grids {
 public:
  Grids(const ThermocoupleCurve& curve, const TemperatureRange& range)
      : curve_(curve), range_(range) {}
  const MeasureGrid& Screen() { return Made(screen_, kScreenEvery); }
  const MeasureGrid& Whole() { return Made(whole_, 1); }

 private:
  const MeasureGrid& Made(std::optional<MeasureGrid>& grid, int every) {
    if (!grid)
      grid.emplace(curve_, range_, every);
    return *grid;
  }
  const ThermocoupleCurve& curve_;
  TemperatureRange range_;
  std::optional<MeasureGrid> screen_, whole_;
};

struct ForwardCandidate {
  Polynomial polynomial;  // as written
  Largest error{kInfinity, 0.0};
  Largest degrees{kInfinity, 0.0};
  bool rises = false;
};

ForwardCandidate Judged(const MeasureGrid& grid, const Polynomial& written) {
  const ForwardMeasure measure = MeasureForward(grid, written);
  return {written, measure.error, measure.degrees, measure.rises};
}

// Within the forward tolerance in mV and, through the curve's slope, within the tolerance in degC:
// where the curve rises by a few microvolts a degree, the first alone would cost a reading much.
bool Meets(const ForwardCandidate& candidate, const FitSettings& settings) {
  return candidate.rises && candidate.error.value <= settings.forwardTolerance &&
         candidate.degrees.value <= settings.tolerance;
}

// How far a candidate is from meeting both limits, as a share of the larger one it misses.
double Excess(const ForwardCandidate& candidate, const FitSettings& settings) {
  return std::max(candidate.error.value / settings.forwardTolerance,
                  candidate.degrees.value / settings.tolerance);
}

// A forward polynomial judged on the screen first and on the whole grid when it passes there.
ForwardCandidate Measured(Grids& grids, const Polynomial& written, const FitSettings& settings) {
  ForwardCandidate screened = Judged(grids.Screen(), written);
  return Meets(screened, settings) ? Judged(grids.Whole(), written) : screened;
}

// The published polynomial of the segment that holds the range, with the deviation added.
std::optional<ForwardCandidate> PublishedForward(const ThermocoupleCurve& curve,
                                                 const TemperatureRange& range,
                                                 const FitSettings& settings, Grids& grids) {
  const ForwardSegment* segment = PolynomialSegmentHolding(curve.Standard(), range);
  if (segment == nullptr)
    return std::nullopt;
  std::vector<double> sum = PowerSeriesSum(segment->coefficients, curve.Deviation());
  if (static_cast<int>(sum.size()) > settings.maxCoefficients || !AllFinite(sum))
    return std::nullopt;
  return Measured(grids, AsWritten(Polynomial{range.low, range.high, sum, settings.pairType}),
                  settings);
}

// Forward polynomials of rising degree until one meets the tolerance; the best one otherwise.
ForwardCandidate FittedForward(const ThermocoupleCurve& curve, const TemperatureRange& range,
                               const FitSettings& settings, Grids& grids) {
  const std::vector<double> ts = ChebyshevPoints(range.low, range.high, kFitPoints);
  std::vector<double> emfs(ts.size());
  std::transform(ts.begin(), ts.end(), emfs.begin(), [&](double t) { return curve.Emf(t); });
  ForwardCandidate best;
  for (int degree = 1; degree <= HighestDegree(settings); ++degree) {
    const std::vector<double> coefficients =
        FitPowerSeries(ts, emfs, {}, degree, range.low, range.high);
    if (!AllFinite(coefficients))
      continue;
    ForwardCandidate candidate = Measured(
        grids, AsWritten(Polynomial{range.low, range.high, coefficients, settings.pairType}),
        settings);
    if (Meets(candidate, settings))
      return candidate;
    // Rising first, then the smaller error.
    if (std::make_pair(!candidate.rises, Excess(candidate, settings)) <
        std::make_pair(!best.rises, Excess(best, settings))) {
      best = std::move(candidate);
    }
  }
  return best;
}

// The temperature where the rising curve reaches `emf`: Newton's method, kept inside a bracket
// that a bisection step narrows whenever Newton's would leave it.
double TemperatureAt(const ThermocoupleCurve& curve, double emf, const TemperatureRange& range) {
  const auto excess = [&](double t) { return curve.Emf(t) - emf; };
  double low = range.low, high = range.high;
  const double atLow = excess(low), atHigh = excess(high);
  if (!(atLow < 0))
    return low;
  if (!(atHigh > 0))
    return high;
  double t = low + (high - low) * (-atLow / (atHigh - atLow));
  for (int step = 0; step < 100; ++step) {
    const double f = excess(t);
    if (f == 0)
      return t;
    (f < 0 ? low : high) = t;
    double next = t - f / curve.Slope(t);
    if (!(next > low && next < high))
      next = low + (high - low) / 2;
    if (std::fabs(next - t) <= std::fabs(t) * 1e-15 || next == low || next == high)
      return next;
    t = next;
  }
  return t;
}

struct InverseOutcome {
  PolynomialPair pair;
  Largest reading{kInfinity, 0.0};
  Largest roundTrip{kInfinity, 0.0};
};

InverseOutcome Judged(const MeasureGrid& grid, const PolynomialPair& pair) {
  return {pair, ReadingErrorOver(grid, pair.inverse), RoundTripError(grid, pair)};
}

bool Meets(const InverseOutcome& inverse, const FitSettings& settings) {
  return inverse.reading.value <= settings.tolerance &&
         inverse.roundTrip.value <= settings.tolerance;
}

// Inverse polynomials of rising degree, fitted to the curve itself (the EMFs the instrument will
// measure), until the reading and the round trip through the written forward polynomial both
// meet the tolerance; the best reading otherwise.
InverseOutcome FittedInverse(const ThermocoupleCurve& curve, const Polynomial& forward,
                             const TemperatureRange& range, const FitSettings& settings,
                             Grids& grids) {
  const InverseBounds bounds = InverseBoundsOf(curve, range);
  const std::vector<double> emfs = ChebyshevPoints(bounds.low, bounds.high, kFitPoints);
  std::vector<double> ts(emfs.size());
  std::transform(emfs.begin(), emfs.end(), ts.begin(),
                 [&](double emf) { return TemperatureAt(curve, emf, range); });
  InverseOutcome best;
  best.reading.at = best.roundTrip.at = range.low;
  for (int degree = 1; degree <= HighestDegree(settings); ++degree) {
    const std::vector<double> coefficients =
        FitPowerSeries(emfs, ts, {}, degree, bounds.low, bounds.high);
    if (!AllFinite(coefficients))
      continue;
    const PolynomialPair pair{
        forward, AsWritten(Polynomial{bounds.low, bounds.high, coefficients, settings.pairType})};
    InverseOutcome judged = Judged(grids.Screen(), pair);
    if (Meets(judged, settings)) {
      judged = Judged(grids.Whole(), pair);
      if (Meets(judged, settings))
        return judged;
    }
    if (std::max(judged.reading.value, judged.roundTrip.value) <
        std::max(best.reading.value, best.roundTrip.value)) {
      best = judged;
    }
  }
  return best;
}

}  // namespace

InverseBounds InverseBoundsOf(const ThermocoupleCurve& curve, const TemperatureRange& range) {
  return {OutwardBound(curve.Emf(range.low), Rounding::kDown),
          OutwardBound(curve.Emf(range.high), Rounding::kUp)};
}

double WrittenNumber(double value) {
  return AsWritten(Polynomial{value, value, {0.0}, 0}).lowerBound;
}

PieceFit FitPiece(const ThermocoupleCurve& curve, const TemperatureRange& range,
                  const FitSettings& settings, Effort effort) {
  Grids grids(curve, range);
  PieceFit fit;
  fit.pair.range = range;
  std::optional<ForwardCandidate> forward = PublishedForward(curve, range, settings, grids);
  fit.pair.published = forward && Meets(*forward, settings);
  if (!fit.pair.published)
    forward = FittedForward(curve, range, settings, grids);
  fit.pair.figures = {
      forward->error.value,   forward->error.at,  kInfinity, range.low, kInfinity, range.low,
      forward->degrees.value, forward->degrees.at};
  const bool forwardMet = Meets(*forward, settings);
  if (!forward->rises || (!forwardMet && effort == Effort::kDecide))
    return fit;

  const InverseOutcome inverse = FittedInverse(curve, forward->polynomial, range, settings, grids);
  fit.pair.pair = inverse.pair;
  fit.pair.figures.roundTripMax = inverse.roundTrip.value;
  fit.pair.figures.roundTripAt = inverse.roundTrip.at;
  fit.pair.figures.readingMax = inverse.reading.value;
  fit.pair.figures.readingAt = inverse.reading.at;
  fit.met = forwardMet && Meets(inverse, settings);
  return fit;
}

}  // namespace zendrik::calibration
