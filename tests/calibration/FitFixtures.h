#pragma once

// Synthetic calibrations and a second measurement of pairs, apart from the one the fit uses.

#include <cmath>
#include <functional>
#include <vector>

#include "calibration/FitRequest.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "model/Configuration.h"

namespace zendrik::calibration::testing {

// The EMF of a thermocouple of the letter type whose deviation is the given polynomial.
inline std::function<double(double)> CurveOf(char letter, std::vector<double> deviation) {
  const ReferenceStandard* standard = FindStandard(letter);
  return [standard, deviation](double t) {
    double extra = 0.0;
    for (std::size_t k = deviation.size(); k-- > 0;)
      extra = extra * t + deviation[k];
    return ReferenceEmf(*standard, t) + extra;
  };
}

// The error d (degC) that a thermocouple of that curve shows at t: the reference function gives
// its EMF at t + d.
inline double ErrorAt(char letter, const std::function<double(double)>& curve, double t) {
  const ReferenceStandard& standard = *FindStandard(letter);
  const double emf = curve(t);
  double low = t - 50, high = t + 50;
  for (int step = 0; step < 200; ++step) {
    const double middle = (low + high) / 2;
    (ReferenceEmf(standard, middle) < emf ? low : high) = middle;
  }
  return (low + high) / 2 - t;
}

inline std::vector<CalibrationPoint> PointsOf(char letter,
                                              const std::function<double(double)>& curve,
                                              PointForm form, const std::vector<double>& ts) {
  std::vector<CalibrationPoint> points;
  int line = 1;
  for (const double t : ts) {
    const double value = form == PointForm::kEmf ? curve(t) : ErrorAt(letter, curve, t);
    points.push_back({t, value, line++});
  }
  return points;
}

struct Measured {
  double forwardMax = 0.0;
  double roundTripMax = 0.0;
};

// |forward(t) - curve(t)| and |inverse(forward(t)) - t| at `steps` equal steps, both ends in.
inline Measured Measure(const PolynomialPair& pair, const std::function<double(double)>& curve,
                        int steps) {
  Measured measured;
  const double low = pair.forward.lowerBound, high = pair.forward.upperBound;
  for (int i = 0; i <= steps; ++i) {
    const double t = i == steps ? high : low + (high - low) * i / steps;
    double forward = 0.0, inverse = 0.0;
    for (std::size_t k = pair.forward.coefficients.size(); k-- > 0;)
      forward = forward * t + pair.forward.coefficients[k];
    for (std::size_t k = pair.inverse.coefficients.size(); k-- > 0;)
      inverse = inverse * forward + pair.inverse.coefficients[k];
    measured.forwardMax = std::max(measured.forwardMax, std::fabs(forward - curve(t)));
    measured.roundTripMax = std::max(measured.roundTripMax, std::fabs(inverse - t));
  }
  return measured;
}

}  // namespace zendrik::calibration::testing
