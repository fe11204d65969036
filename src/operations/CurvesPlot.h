#pragma once

// The picture of polynomial pairs as a plot description: one cell per pair, the forward curve
// with the inverse polynomial's points over it, and below it the round-trip error against the
// tolerance.

#include <string>
#include <vector>

#include "model/Configuration.h"
#include "operations/CurveChecks.h"
#include "operations/Plot.h"

namespace zendrik {

// `findings` holds the CheckCurve result of each pair, in the same order.
plot::Figure CurvesFigure(const std::string& title, const std::vector<PolynomialPair>& pairs,
                          const std::vector<CurveFindings>& findings, double tolerance);

// The plot of one pair alone, under its number in the file ("pair 3"), as large as a cell of the
// grid.
plot::Figure PairCurvesFigure(const std::string& title, std::size_t number,
                              const PolynomialPair& pair, const CurveFindings& findings,
                              double tolerance);

}  // namespace zendrik
