#pragma once

// Synthetic calibrations and a second measurement of pairs, apart from the one the fit uses.

#include <cmath>
#include <functional>
#include <vector>

#include "calibration/DataReference.h"
#include "calibration/FitRequest.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "model/Configuration.h"

namespace zendrik::calibration::testing {

// The EMF of a thermocouple of the letter type whose deviation is the given polynomial, with the
// reference function evaluated from the data file by the tests' own code.
inline std::function<double(double)> CurveOf(char letter, std::vector<double> deviation) {
  const DataReference reference(letter);
  return [reference, deviation](double t) {
    double extra = 0.0;
    for (std::size_t k = deviation.size(); k-- > 0;)
      extra = extra * t + deviation[k];
    return reference.Emf(t) + extra;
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
  double readingMax = 0.0;         // |inverse(curve(t)) - t|: what an instrument reads
  double forwardDegreesMax = 0.0;  // the forward's miss through the curve's slope
};

// |forward(t) - curve(t)|, |inverse(forward(t)) - t| and |inverse(curve(t)) - t| at `steps` equal
// steps, both ends in.
inline Measured Measure(const PolynomialPair& pair, const std::function<double(double)>& curve,
                        int steps) {
  Measured measured;
  const double low = pair.forward.lowerBound, high = pair.forward.upperBound;
  for (int i = 0; i <= steps; ++i) {
    const double t = i == steps ? high : low + (high - low) * i / steps;
    double forward = 0.0, inverse = 0.0;
    for (std::size_t k = pair.forward.coefficients.size(); k-- > 0;)
      forward = forward * t + pair.forward.coefficients[k];
    const double emf = curve(t);
    double reading = 0.0;
    for (std::size_t k = pair.inverse.coefficients.size(); k-- > 0;) {
      inverse = inverse * forward + pair.inverse.coefficients[k];
      reading = reading * emf + pair.inverse.coefficients[k];
    }
    const double slope = (curve(t + 1e-3) - curve(t - 1e-3)) / 2e-3;
    measured.forwardMax = std::max(measured.forwardMax, std::fabs(forward - emf));
    measured.forwardDegreesMax =
        std::max(measured.forwardDegreesMax, std::fabs((forward - emf) / slope));
    measured.roundTripMax = std::max(measured.roundTripMax, std::fabs(inverse - t));
    measured.readingMax = std::max(measured.readingMax, std::fabs(reading - t));
  }
  return measured;
}

}  // namespace zendrik::calibration::testing
