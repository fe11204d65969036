#pragma once

// What an instrument reads through a pair: it measures the thermocouple's own EMF and applies the
// inverse polynomial to it. The error that a user relies on is that reading minus the true
// temperature, inverse(E(t)) - t, whatever the forward polynomial says.

#include "calibration/ThermocoupleCurve.h"
#include "model/Configuration.h"

namespace zendrik::calibration {

// inverse(emf) - t, degC: the reading's error where the thermocouple gives `emf` at t.
double ReadingErrorAt(const Polynomial& inverse, double emf, double t);

// inverse(E(t)) - t, degC, for a thermocouple that follows `curve`: its error at one temperature.
double ReadingError(const PolynomialPair& pair, const ThermocoupleCurve& curve, double t);

// |forward(t) - E(t)| / E'(t), degC: what the forward polynomial's miss costs a reading (through
// the cold junction's compensation), where it misses by `emfError` mV and the curve rises by
// `slope` mV per degC.
double ForwardErrorDegrees(double emfError, double slope);

}  // namespace zendrik::calibration
