#pragma once

// What a fit is asked for: a letter type's reference function, the ranges to cover, and the
// points of a calibration (or none, for the standard function itself). Plain data, so that the
// command line and the dialogs fill it alike.

#include <cstdint>
#include <optional>
#include <vector>

#include "calibration/TemperatureRange.h"

namespace zendrik::calibration {

inline constexpr double kDefaultRoundTripTolerance = 0.01;  // degC
inline constexpr double kDefaultForwardTolerance = 0.0005;  // mV, half the tables' last digit
inline constexpr int kMaxCoefficients = 15;                 // per polynomial: degree 14
inline constexpr int kMaxDeviationDegree = 3;
inline constexpr int kDefaultDeviationDegreeCap = 2;  // default degree: points - 1, at most this
// A range spans at least this, degC: enough for the places where it may be split to stay apart
// once written with 15 digits.
inline constexpr double kNarrowestRange = 0.01;

// How the second number of a point reads.
enum class PointForm {
  kEmf,    // the thermocouple's EMF at the temperature, mV
  kError,  // the thermocouple's error, degC: it read t + error where the reference read t
};

struct CalibrationPoint {
  double temperature = 0.0;  // degC, from the reference thermometer
  double value = 0.0;        // mV or degC, as PointForm says
  int line = 0;              // where it stands in its file; 0 when it came from elsewhere

  friend bool operator==(const CalibrationPoint&, const CalibrationPoint&) = default;
};

struct FitRequest {
  char standard = 'K';                   // B E J K N R S T, either case
  std::vector<TemperatureRange> ranges;  // each gives one pair or, split, several
  std::int32_t pairType = 0;             // written on both lines of every pair: a probe's type code
  PointForm pointForm = PointForm::kEmf;
  std::vector<CalibrationPoint> points;  // none: the standard function itself
  std::optional<int> degree;             // of the deviation function, 0 to 3
  double tolerance = kDefaultRoundTripTolerance;
  double forwardTolerance = kDefaultForwardTolerance;
  int maxCoefficients = kMaxCoefficients;
};

// The deviation's degree that a request asks for, or the default for its points.
int DeviationDegree(const FitRequest& request);

}  // namespace zendrik::calibration
