#include "operations/CoefficientCheck.h"

#include <algorithm>

#include "coeftext/NumberText.h"
#include "operations/CurvesSvg.h"

namespace zendrik {

namespace {

std::string TypeAndRange(const Polynomial& polynomial) {
  return std::to_string(polynomial.thermocoupleType) + " [" + ShortestText(polynomial.lowerBound) +
         ", " + ShortestText(polynomial.upperBound) + "]";
}

std::string RoundTrip(const CurveFindings& findings) {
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

bool CoefficientCheck::AllPassed() const {
  return std::all_of(findings.begin(), findings.end(),
                     [](const CurveFindings& f) { return f.passed; });
}

std::vector<CheckRow> CoefficientCheck::Rows() const {
  std::vector<CheckRow> rows;
  for (std::size_t i = 0; i < pairs.size() && i < findings.size(); ++i) {
    rows.push_back({std::to_string(i + 1), TypeAndRange(pairs[i].forward),
                    TypeAndRange(pairs[i].inverse), RoundTrip(findings[i]),
                    findings[i].passed ? "pass" : "FAIL"});
  }
  return rows;
}

std::string CoefficientCheck::Svg() const {
  return CurvesSvg(origin, pairs, findings, tolerance);
}

CoefficientCheck CheckPairs(const Configuration& configuration, const std::string& origin,
                            double tolerance) {
  CoefficientCheck check;
  check.origin = origin;
  check.tolerance = tolerance;
  check.pairs = configuration.polynomialPairs;
  for (const PolynomialPair& pair : check.pairs)
    check.findings.push_back(CheckCurve(pair, tolerance));
  return check;
}

}  // namespace zendrik
