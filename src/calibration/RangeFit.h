#pragma once

// The pairs of one requested range: one pair when one can meet the tolerances, otherwise the
// fewest pieces that can, cut at published segment boundaries where that needs no more pieces.

#include <vector>

#include "calibration/FitResult.h"
#include "calibration/PairFit.h"
#include "calibration/ThermocoupleCurve.h"

namespace zendrik::calibration {

// A range is cut into at most this many pairs before the search gives up.
inline constexpr std::size_t kMaxPairsPerRange = 16;

struct RangeFit {
  bool met = false;
  std::vector<FittedPair> pairs;        // met: in ascending order of temperature
  std::vector<double> splits;           // where the range was cut
  std::vector<double> publishedSplits;  // those of them that are published boundaries
  Shortfall shortfall;                  // not met: the best reached where the search gave up
};

RangeFit FitRange(const ThermocoupleCurve& curve, const TemperatureRange& range,
                  const FitSettings& settings);

// Where a range may be cut besides published boundaries: at multiples of about a hundredth of its
// span, a power of ten (1 degC for a span of 100 to 999 degC).
double CutStep(const TemperatureRange& range);

}  // namespace zendrik::calibration
