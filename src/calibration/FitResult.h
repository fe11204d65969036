#pragma once

// What a fit gives: the pairs as they are written (and so as an instrument reads them), what
// each achieves, the deviation function with its residuals, and why nothing was fitted when that
// is so. Plain data; the core prints nothing.

#include <cstddef>
#include <string>
#include <vector>

#include "calibration/FitRequest.h"
#include "calibration/TemperatureRange.h"
#include "model/Configuration.h"

namespace zendrik::calibration {

// The largest errors of a pair and where they occur, measured on the pair as written. The reading
// is what an instrument shows: the inverse applied to the thermocouple's own EMF.
struct PairFigures {
  double forwardMax = 0.0;         // |forward(t) - curve(t)|, mV
  double forwardAt = 0.0;          // degC
  double roundTripMax = 0.0;       // |inverse(forward(t)) - t|, degC: the pair's consistency
  double roundTripAt = 0.0;        // degC
  double readingMax = 0.0;         // |inverse(curve(t)) - t|, degC
  double readingAt = 0.0;          // degC
  double forwardDegreesMax = 0.0;  // |forward(t) - curve(t)| / curve'(t), degC
  double forwardDegreesAt = 0.0;   // degC
};

struct FittedPair {
  std::size_t rangeIndex = 0;  // the requested range it belongs to
  TemperatureRange range;
  PolynomialPair pair;  // 15 significant digits, read back as the file reader reads them
  PairFigures figures;
  bool published = false;  // forward: the published coefficients plus the deviation's, no fit
};

// A point and how the deviation function meets it.
struct PointResidual {
  CalibrationPoint point;
  double measured = 0.0;         // the point's deviation from the reference function, mV
  double residual = 0.0;         // measured minus the deviation function, mV
  double residualDegrees = 0.0;  // the same in degC, through the curve's slope there
};

struct DeviationFit {
  int degree = -1;                   // -1 without points
  std::vector<double> coefficients;  // mV, in powers of t (degC), c0 first
  std::vector<PointResidual> residuals;
};

// How a range was split, when one pair could not meet the tolerances over it.
struct RangeSplit {
  std::size_t rangeIndex = 0;
  std::vector<double> at;         // the temperatures where it was split, ascending
  std::vector<double> published;  // those of them that are published segment boundaries
};

enum class FitOutcome {
  kFitted,
  kBadRequest,       // the request itself cannot be fitted (a range, a tolerance, ...)
  kBadPoints,        // a point cannot be used; problemLine says which
  kNoInverse,        // the curve does not rise throughout a range
  kToleranceNotMet,  // not even split; shortfall says the best reached
};

// Where the curve stops rising over a range, which therefore has no inverse.
struct Turn {
  TemperatureRange range;        // as requested
  double at = 0.0;               // the first turn, or where a curve that falls at once turns up
  bool fallsThroughout = false;  // it never rises
};

// The best a range came to when the tolerances could not be met: either a part of it that no
// pair could hold, however short, or the whole range, which would need more pairs than allowed.
struct Shortfall {
  TemperatureRange range;   // as requested
  TemperatureRange piece;   // where the best below was reached
  PairFigures best;         // the smallest errors of one pair there
  std::size_t tooMany = 0;  // the most pairs a range may have, when that was the limit
};

struct FitResult {
  FitOutcome outcome = FitOutcome::kFitted;
  std::vector<FittedPair> pairs;
  DeviationFit deviation;
  std::vector<RangeSplit> splits;
  std::vector<std::string> notes;  // for people: each split, in words
  std::string problem;             // for people: why nothing was fitted
  int problemLine = 0;             // kBadPoints: the line of the points, 0 when none applies
  Turn turn;                       // kNoInverse
  Shortfall shortfall;             // kToleranceNotMet
};

}  // namespace zendrik::calibration
