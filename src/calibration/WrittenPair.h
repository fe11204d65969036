#pragma once

// Numbers as a coefficients file carries them: written with the listing writer's 15 significant
// digits and read back by the coefficient reader. A pair is judged on these, never on the doubles
// it was computed in.

#include "model/Configuration.h"

namespace zendrik::calibration {

PolynomialPair AsWritten(const PolynomialPair& pair);

// One polynomial alone, as it would stand on either line of a pair.
Polynomial AsWritten(const Polynomial& polynomial);

// The largest number that 15 significant digits write, at most `value` (kDown) or at least it.
enum class Rounding { kDown, kUp };
double WrittenBound(double value, Rounding rounding);

}  // namespace zendrik::calibration
