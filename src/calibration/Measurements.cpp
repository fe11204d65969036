/*
 * Samples a curve at equal steps over a range and finds the largest errors of a polynomial pair
 * there. A MeasureGrid evaluates the curve once; the scans then reuse its EMFs and slopes, so many
 * polynomials can be judged on one grid. The error scans pass their values through Offer, which
 * keeps the worst with its temperature.
 */
#include "calibration/Measurements.h"

#include <cmath>

#include "calibration/PowerSeries.h"
#include "calibration/ReadingError.h"

namespace zendrik::calibration {
namespace {

// Keeps the largest of the values offered; a NaN beats every number and the first one stays.
void Offer(Largest& largest, double error, double t, bool first) {
  // The first value is taken even when it is 0, so that `at` is a temperature of the grid; on a
  // tie the earlier one stays.
  if (first || (!std::isnan(largest.value) && !(error <= largest.value)))
    largest = {error, t};
}

}  // namespace

MeasureGrid::MeasureGrid(const ThermocoupleCurve& curve, const TemperatureRange& range, int every) {
  // A stride that would pass the end is cut to land on it: with `every` 3, step 9999 goes to
  // 10000, then 10003 ends the loop. `every` must be positive.
  for (int step = 0; step <= kMeasureSteps;
       step = step < kMeasureSteps && step + every > kMeasureSteps ? kMeasureSteps : step + every) {
    temperatures.push_back(step == kMeasureSteps ? range.high
                                                 : range.low + range.Span() * step / kMeasureSteps);
    emfs.push_back(curve.Emf(temperatures.back()));
    slopes.push_back(curve.Slope(temperatures.back()));
  }
}

ForwardMeasure MeasureForward(const MeasureGrid& grid, const Polynomial& forward) {
  ForwardMeasure measure;
  measure.rises = true;
  double previous = 0.0;
  for (std::size_t i = 0; i < grid.temperatures.size(); ++i) {
    const double t = grid.temperatures[i];
    const double value = PowerSeriesValue(forward.coefficients, t);
    const double miss = std::fabs(value - grid.emfs[i]);
    Offer(measure.error, miss, t, i == 0);
    Offer(measure.degrees, ForwardErrorDegrees(miss, grid.slopes[i]), t, i == 0);
    // A NaN compares false, so it counts as not rising.
    measure.rises = measure.rises && (i == 0 || value > previous);
    previous = value;
  }
  return measure;
}

std::optional<double> FirstFall(std::span<const double> temperatures,
                                std::span<const double> values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Equal values and NaN end the rise too: 1, 2, 2 at 0, 10, 20 gives 10.
    if (!(values[i] > values[i - 1]))
      return temperatures[i - 1];
  }
  return std::nullopt;
}

Largest RoundTripError(const MeasureGrid& grid, const PolynomialPair& pair) {
  Largest largest;
  for (std::size_t i = 0; i < grid.temperatures.size(); ++i) {
    const double t = grid.temperatures[i];
    // The forward polynomial's EMF, not the curve's: a pair can agree with itself here and still
    // stray from the curve.
    const double emf = PowerSeriesValue(pair.forward.coefficients, t);
    Offer(largest, std::fabs(PowerSeriesValue(pair.inverse.coefficients, emf) - t), t, i == 0);
  }
  return largest;
}

Largest ReadingErrorOver(const MeasureGrid& grid, const Polynomial& inverse) {
  Largest largest;
  for (std::size_t i = 0; i < grid.temperatures.size(); ++i) {
    const double t = grid.temperatures[i];
    Offer(largest, std::fabs(ReadingErrorAt(inverse, grid.emfs[i], t)), t, i == 0);
  }
  return largest;
}

PairFigures MeasurePair(const MeasureGrid& grid, const PolynomialPair& pair) {
  const ForwardMeasure forward = MeasureForward(grid, pair.forward);
  const Largest roundTrip = RoundTripError(grid, pair);
  const Largest reading = ReadingErrorOver(grid, pair.inverse);
  // Filled by position: all fields are doubles, so a changed order in PairFigures would still
  // compile.
  return {forward.error.value, forward.error.at, roundTrip.value,       roundTrip.at,
          reading.value,       reading.at,       forward.degrees.value, forward.degrees.at};
}

}  // namespace zendrik::calibration
