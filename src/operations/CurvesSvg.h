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

// One pair's plot alone, under its number in the file ("pair 3"), as large as a plot of the grid.
std::string PairCurvesSvg(const std::string& title, std::size_t number, const PolynomialPair& pair,
                          const CurveFindings& findings, double tolerance);

// A report: the title, lines of notes, a table (its first row the headings; `failed` tells of
// each row after them whether it is drawn in the alarm colour), then the plots of every pair as
// CurvesSvg draws them. The table is set in a fixed-width font, so that its columns line up in
// any viewer.
std::string ReportSvg(const std::string& title, const std::vector<std::string>& notes,
                      const std::vector<std::vector<std::string>>& table,
                      const std::vector<bool>& failed,
                      const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance);

}  // namespace zendrik
