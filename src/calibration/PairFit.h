#pragma once

// One polynomial pair over one range: the forward polynomial of the smallest degree that keeps to
// the curve within the forward tolerance in mV and the tolerance in degC (or the published one plus
// the deviation, where that is the curve as it stands), then the inverse of the smallest degree,
// fitted to the curve, whose reading (the inverse applied to the thermocouple's EMF) and round
// trip both keep within the tolerance. Every figure is taken on the pair as written.

#include <cstdint>

#include "calibration/FitResult.h"
#include "calibration/TemperatureRange.h"
#include "calibration/ThermocoupleCurve.h"

namespace zendrik::calibration {

struct FitSettings {
  double tolerance = kDefaultRoundTripTolerance;
  double forwardTolerance = kDefaultForwardTolerance;
  int maxCoefficients = kMaxCoefficients;
  std::int32_t pairType = 0;
};

struct PieceFit {
  bool met = false;
  FittedPair pair;  // met: the pair and its figures; otherwise the figures are the best reached
};

// How far a failing piece is followed: to its best forward polynomial only (enough to know it
// fails), or on to the best inverse of that (to say how close it came).
enum class Effort { kDecide, kBestOfBoth };

PieceFit FitPiece(const ThermocoupleCurve& curve, const TemperatureRange& range,
                  const FitSettings& settings, Effort effort = Effort::kDecide);

// An inverse's bounds over a range: the curve's EMF at its ends, rounded outward to whole
// nanovolts. Two ranges that meet at a temperature get bounds that meet there too (the same
// number, or an overlap of a nanovolt), so that no EMF between them is left without an inverse.
struct InverseBounds {
  double low = 0.0;
  double high = 0.0;
};
InverseBounds InverseBoundsOf(const ThermocoupleCurve& curve, const TemperatureRange& range);

// The nearest number that 15 significant digits write: where a range is cut, so that the
// written bounds are the ones measured.
double WrittenNumber(double value);

}  // namespace zendrik::calibration
