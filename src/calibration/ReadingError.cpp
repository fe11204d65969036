/*
 * Turns a polynomial's miss into degrees, either by applying the inverse polynomial to an EMF or
 * by dividing an EMF error by the curve's slope.
 */
#include "calibration/ReadingError.h"

#include <cmath>

#include "calibration/PowerSeries.h"

namespace zendrik::calibration {

double ReadingErrorAt(const Polynomial& inverse, double emf, double t) {
  return PowerSeriesValue(inverse.coefficients, emf) - t;
}

double ReadingError(const PolynomialPair& pair, const ThermocoupleCurve& curve, double t) {
  return ReadingErrorAt(pair.inverse, curve.Emf(t), t);
}

// The sign is dropped, so this is a magnitude, unlike the signed reading errors above. The slope
// must not be zero.
double ForwardErrorDegrees(double emfError, double slope) {
  return std::fabs(emfError / slope);
}

}  // namespace zendrik::calibration
