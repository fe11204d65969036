#pragma once

#include <windows.h>

#include <string>

#include "operations/CoefficientCheck.h"

namespace zendrik::win32 {

// What the check window says above its table: the origin, the pairs and how many fail.
std::string CheckSummary(const CoefficientCheck& check);

// The outcome of Check Coefficients, modal over the main dialog and resizable: the summary, the
// warnings, a row per pair (pair, forward, inverse, worst round trip, result), the table with
// the focus and a failing row in red as well as marked in words, and below it the plot of the
// pair chosen in the table, drawn from the description that `zendrik-cli curves --svg` writes.
void ShowCheckCoefficientsDialog(HWND owner, const CoefficientCheck& check);

}  // namespace zendrik::win32
