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

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

int HighestDegree(const FitSettings& settings) {
  return std::min(settings.maxCoefficients, kMaxCoefficients) - 1;
}

struct ForwardCandidate {
  Polynomial polynomial;  // as written
  Largest error;
  bool rises = false;
};

ForwardCandidate Judged(const MeasureGrid& grid, Polynomial polynomial) {
  ForwardCandidate candidate{AsWritten(polynomial), {}, false};
  candidate.error = ForwardError(grid, candidate.polynomial);
  std::vector<double> values(grid.temperatures.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = PowerSeriesValue(candidate.polynomial.coefficients, grid.temperatures[i]);
  candidate.rises = !FirstFall(grid.temperatures, values);
  return candidate;
}

bool Meets(const ForwardCandidate& candidate, const FitSettings& settings) {
  return candidate.rises && candidate.error.value <= settings.forwardTolerance;
}

// The published polynomial of the segment that holds the range, with the deviation added.
std::optional<ForwardCandidate> PublishedForward(const ThermocoupleCurve& curve,
                                                 const TemperatureRange& range,
                                                 const FitSettings& settings,
                                                 const MeasureGrid& grid) {
  const ForwardSegment* segment = PolynomialSegmentHolding(curve.Standard(), range);
  if (segment == nullptr)
    return std::nullopt;
  std::vector<double> sum = PowerSeriesSum(segment->coefficients, curve.Deviation());
  if (static_cast<int>(sum.size()) > settings.maxCoefficients || !AllFinite(sum))
    return std::nullopt;
  return Judged(grid, {range.low, range.high, std::move(sum), settings.pairType});
}

// Forward polynomials of rising degree until one meets the tolerance; the best one otherwise.
ForwardCandidate FittedForward(const ThermocoupleCurve& curve, const TemperatureRange& range,
                               const FitSettings& settings, const MeasureGrid& grid) {
  const std::vector<double> ts = ChebyshevPoints(range.low, range.high, kFitPoints);
  std::vector<double> emfs(ts.size());
  std::transform(ts.begin(), ts.end(), emfs.begin(), [&](double t) { return curve.Emf(t); });
  ForwardCandidate best{{}, {kInfinity, range.low}, false};
  for (int degree = 1; degree <= HighestDegree(settings); ++degree) {
    std::vector<double> coefficients = FitPowerSeries(ts, emfs, {}, degree, range.low, range.high);
    if (!AllFinite(coefficients))
      continue;
    ForwardCandidate candidate =
        Judged(grid, {range.low, range.high, std::move(coefficients), settings.pairType});
    if (Meets(candidate, settings))
      return candidate;
    const bool better = candidate.rises > best.rises ||
                        (candidate.rises == best.rises && candidate.error.value < best.error.value);
    if (better)
      best = std::move(candidate);
  }
  return best;
}

// The temperature where a rising polynomial reaches `emf`, by bisection within the range.
double TemperatureAt(const Polynomial& forward, double emf, const TemperatureRange& range) {
  double low = range.low, high = range.high;
  if (emf <= PowerSeriesValue(forward.coefficients, low))
    return low;
  if (emf >= PowerSeriesValue(forward.coefficients, high))
    return high;
  for (int step = 0; step < 200 && high - low > 0; ++step) {
    const double middle = low + (high - low) / 2;
    if (middle == low || middle == high)
      break;
    (PowerSeriesValue(forward.coefficients, middle) < emf ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

struct InverseOutcome {
  PolynomialPair pair;
  Largest roundTrip{kInfinity, 0.0};
};

// Inverse polynomials of rising degree for the written forward polynomial until the round trip
// meets the tolerance; the best one otherwise.
InverseOutcome FittedInverse(const Polynomial& forward, const TemperatureRange& range,
                             const FitSettings& settings, const MeasureGrid& grid) {
  // The inverse's bounds hold every forward value of the range once written.
  const double low =
      WrittenBound(PowerSeriesValue(forward.coefficients, range.low), Rounding::kDown);
  const double high =
      WrittenBound(PowerSeriesValue(forward.coefficients, range.high), Rounding::kUp);
  const std::vector<double> emfs = ChebyshevPoints(low, high, kFitPoints);
  std::vector<double> ts(emfs.size());
  std::transform(emfs.begin(), emfs.end(), ts.begin(),
                 [&](double emf) { return TemperatureAt(forward, emf, range); });
  InverseOutcome best;
  best.roundTrip.at = range.low;
  for (int degree = 1; degree <= HighestDegree(settings); ++degree) {
    std::vector<double> coefficients = FitPowerSeries(emfs, ts, {}, degree, low, high);
    if (!AllFinite(coefficients))
      continue;
    const PolynomialPair pair{forward,
                              AsWritten(Polynomial{low, high, coefficients, settings.pairType})};
    const Largest roundTrip = RoundTripError(grid, pair);
    if (roundTrip.value <= settings.tolerance)
      return {pair, roundTrip};
    if (roundTrip.value < best.roundTrip.value)
      best = {pair, roundTrip};
  }
  return best;
}

}  // namespace

double WrittenNumber(double value) {
  return AsWritten(Polynomial{value, value, {0.0}, 0}).lowerBound;
}

PieceFit FitPiece(const ThermocoupleCurve& curve, const TemperatureRange& range,
                  const FitSettings& settings, Effort effort) {
  const MeasureGrid grid(curve, range);
  PieceFit fit;
  fit.pair.range = range;
  std::optional<ForwardCandidate> forward = PublishedForward(curve, range, settings, grid);
  fit.pair.published = forward && Meets(*forward, settings);
  if (!fit.pair.published)
    forward = FittedForward(curve, range, settings, grid);
  fit.pair.figures = {forward->error.value, forward->error.at, kInfinity, range.low};
  const bool forwardMet = Meets(*forward, settings);
  if (!forward->rises || (!forwardMet && effort == Effort::kDecide))
    return fit;

  const InverseOutcome inverse = FittedInverse(forward->polynomial, range, settings, grid);
  fit.pair.pair = inverse.pair;
  fit.pair.figures.roundTripMax = inverse.roundTrip.value;
  fit.pair.figures.roundTripAt = inverse.roundTrip.at;
  fit.met = forwardMet && inverse.roundTrip.value <= settings.tolerance;
  return fit;
}

}  // namespace zendrik::calibration
