#pragma once

// The figures of a pair, taken at equal steps over its range as the curve checks take them.

#include <optional>
#include <span>
#include <vector>

#include "calibration/FitResult.h"
#include "calibration/TemperatureRange.h"
#include "calibration/ThermocoupleCurve.h"
#include "model/Configuration.h"

namespace zendrik::calibration {

// A range is measured at this many equal steps, both ends included (as `curves` samples it).
inline constexpr int kMeasureSteps = 10000;

// The temperatures where a range is measured, and the curve there: every step, or every
// `every`-th of them (both ends always), a part of the whole that is cheaper to look at.
struct MeasureGrid {
  std::vector<double> temperatures;
  std::vector<double> emfs;    // the curve's
  std::vector<double> slopes;  // the curve's, mV per degC

  MeasureGrid(const ThermocoupleCurve& curve, const TemperatureRange& range, int every = 1);
};

struct Largest {
  double value = 0.0;
  double at = 0.0;
};

// The largest |forward(t) - curve(t)| in mV and in degC (through the curve's slope), and whether
// the polynomial rises at every step.
struct ForwardMeasure {
  Largest error;
  Largest degrees;
  bool rises = false;
};
ForwardMeasure MeasureForward(const MeasureGrid& grid, const Polynomial& forward);

// The first temperature after which the values stop rising, or nothing when they rise at every
// step.
std::optional<double> FirstFall(std::span<const double> temperatures,
                                std::span<const double> values);

// The largest |inverse(forward(t)) - t|; NaN counts as the largest of all.
Largest RoundTripError(const MeasureGrid& grid, const PolynomialPair& pair);

// The largest |inverse(curve(t)) - t|: the reading's error; NaN counts as the largest of all.
Largest ReadingErrorOver(const MeasureGrid& grid, const Polynomial& inverse);

// Every figure of a pair over the grid.
PairFigures MeasurePair(const MeasureGrid& grid, const PolynomialPair& pair);

}  // namespace zendrik::calibration
