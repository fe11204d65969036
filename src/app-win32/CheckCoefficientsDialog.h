#pragma once

#include <string>

#include "operations/CoefficientCheck.h"

namespace zendrik::win32 {

// What the check window says above its table: the origin, the pairs and how many fail.
std::string CheckSummary(const CoefficientCheck& check);

// The outcome of Check Coefficients, modal over the active window: the summary, the warnings,
// a row per pair (pair, forward, inverse, worst round trip, result).
void ShowCheckCoefficientsDialog(const CoefficientCheck& check);

}  // namespace zendrik::win32
