/*
 * Runs the curve check on a configuration's polynomial pairs and turns the results into text rows,
 * a summary sentence and SVG pictures. CheckPairs fills a CoefficientCheck with a copy of the
 * pairs and one finding for each; the other methods only read those lists and match them by index,
 * so both must keep the same length and order. Callers may append warnings afterwards, and
 * ReportSvg picks them up because it builds its content when called.
 */
#include "operations/CoefficientCheck.h"

#include <algorithm>

#include "coeftext/NumberText.h"
#include "operations/CurvesSvg.h"
#include "operations/Messages.h"
#include "operations/PairCoverage.h"

namespace zendrik {

namespace {

std::string TypeAndRange(const Polynomial& polynomial) {
  return std::to_string(polynomial.thermocoupleType) + " [" + ShortestText(polynomial.lowerBound) +
         ", " + ShortestText(polynomial.upperBound) + "]";
}

std::string RoundTrip(const CurveFindings& findings) {
  // A pair that was not evaluated has no figures to quote, so its problems fill the cell instead,
  // joined by "; ".
  if (!findings.evaluated) {
    std::string text;
    for (const std::string& problem : findings.problems)
      text += (text.empty() ? "" : "; ") + problem;
    return text;
  }
  std::string text = findings.monotonic
                         ? std::string()
                         : "turns near " + RoundedText(findings.turningPoint, 6) + "; ";
  if (findings.samplesInside == 0)
    return text + "no forward value within the inverse's bounds";
  return text + "max " + RoundedText(findings.worstError, 3) + " at " +
         RoundedText(findings.worstTemperature, 6);
}

}  // namespace

std::vector<std::string> CheckRowCells(const CheckRow& row) {
  return {row.pair, row.forward, row.inverse, row.roundTrip, messages::ResultText(row.passed)};
}

// True for an empty list as well, since there is no finding that fails.
bool CoefficientCheck::AllPassed() const {
  return std::all_of(findings.begin(), findings.end(),
                     [](const CurveFindings& f) { return f.passed; });
}

std::vector<CheckRow> CoefficientCheck::Rows() const {
  std::vector<CheckRow> rows;
  for (std::size_t i = 0; i < pairs.size() && i < findings.size(); ++i) {
    rows.push_back({std::to_string(i + 1), TypeAndRange(pairs[i].forward),
                    TypeAndRange(pairs[i].inverse), RoundTrip(findings[i]),
                    findings[i].passed});
  }
  return rows;
}

std::string CoefficientCheck::Summary() const {
  const auto failed = static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(), [](const CurveFindings& f) { return !f.passed; }));
  std::string text = origin + ": " + std::to_string(pairs.size()) + " polynomial pair" +
                     (pairs.size() == 1 ? "" : "s");
  if (!pairs.empty()) {
    // The verb follows the count: 1 gives "1 of them fails", 2 gives "2 of them fail". Without
    // pairs no verdict is given.
    text += failed == 0
                ? "; every pair passes"
                : "; " + std::to_string(failed) + " of them fail" + (failed == 1 ? "s" : "");
  }
  return text + " (round-trip tolerance " + RoundedText(tolerance, 6) + ").";
}

std::string CoefficientCheck::Svg() const {
  return CurvesSvg(origin, pairs, findings, tolerance);
}

std::string CoefficientCheck::PairSvg(std::size_t index) const {
  // An index past the end of either list falls back to the picture of all the pairs.
  if (index >= pairs.size() || index >= findings.size())
    return Svg();
  return PairCurvesSvg(origin, index + 1, pairs[index], findings[index], tolerance);
}

std::string CoefficientCheck::ReportSvg() const {
  std::vector<std::string> notes{Summary()};
  notes.insert(notes.end(), warnings.begin(), warnings.end());
  std::vector<std::vector<std::string>> table{
      std::vector<std::string>(kCheckHeadings.begin(), kCheckHeadings.end())};
  // Holds no entry for the heading row, so failed[0] belongs to table[1].
  std::vector<bool> failed;
  for (const CheckRow& row : Rows()) {
    table.push_back(CheckRowCells(row));
    failed.push_back(!row.passed);
  }
  // The namespace has to be spelled out: inside this member the plain name finds the member itself
  // and hides the free function.
  return zendrik::ReportSvg("Check Coefficients: " + origin, notes, table, failed, pairs, findings,
                            tolerance);
}

CoefficientCheck CheckPairs(const Configuration& configuration, const std::string& origin,
                            double tolerance) {
  CoefficientCheck check;
  check.origin = origin;
  check.tolerance = tolerance;
  check.pairs = configuration.polynomialPairs;
  for (const PolynomialPair& pair : check.pairs)
    check.findings.push_back(CheckCurve(pair, tolerance));
  check.warnings = CoverageWarnings(check.pairs);
  return check;
}

}  // namespace zendrik
