#pragma once

// A picture of polynomial pairs: one plot per pair in a grid, the forward curve with the inverse
// polynomial's points drawn over it, and below it the round-trip error against the tolerance.
// Plain SVG 1.1: no script, no external fonts or images.

#include <string>
#include <vector>

#include "model/Configuration.h"
#include "operations/CurveChecks.h"

namespace zendrik {

// `findings` holds the CheckCurve result of each pair, in the same order.
std::string CurvesSvg(const std::string& title, const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance);

}  // namespace zendrik
