/*
 * Evaluates a thermocouple's EMF as reference plus deviation, and its slope from two such EMFs. An
 * empty deviation adds 0.
 */
#include "calibration/ThermocoupleCurve.h"

#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"

namespace zendrik::calibration {

double ThermocoupleCurve::Emf(double t) const {
  return ReferenceEmf(*standard_, t) + PowerSeriesValue(deviation_, t);
}

// At an end of the published range one of the two samples lies 0.01 degC outside it, where
// ReferenceEmf carries the nearest segment on.
double ThermocoupleCurve::Slope(double t) const {
  constexpr double kStep = 0.01;  // degC: well inside any segment's curvature
  return (Emf(t + kStep) - Emf(t - kStep)) / (2 * kStep);
}

}  // namespace zendrik::calibration
