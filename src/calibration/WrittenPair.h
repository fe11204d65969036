#pragma once

// Numbers as a coefficients file carries them: written with the listing writer's 15 significant
// digits and read back by the coefficient reader. A pair is judged on these, never on the doubles
// it was computed in.

#include "model/Configuration.h"

namespace zendrik::calibration {

PolynomialPair AsWritten(const PolynomialPair& pair);

// One polynomial alone, as it would stand on either line of a pair.
Polynomial AsWritten(const Polynomial& polynomial);

// A bound of an inverse polynomial: `value` (mV) rounded down (kDown) or up to a whole
// nanovolt, as written, so that the bounds hold every EMF of the range and read briefly
// ("20.658248", not "20.6582476356626"). Beyond double's digits, the value itself as written.
enum class Rounding { kDown, kUp };
double OutwardBound(double value, Rounding rounding);

}  // namespace zendrik::calibration
