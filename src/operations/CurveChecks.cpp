/*
 * Judges whether a pair's inverse polynomial undoes its forward one, and puts the verdict into
 * words. CheckCurve first gathers the faults that forbid sampling; only when there are none does
 * it walk the forward range, tracking direction and round-trip error in the same pass.
 * FindingsLine turns the result into text and has to be given the pair and tolerance that were
 * checked, because the findings hold neither.
 */
#include "operations/CurveChecks.h"

#include <algorithm>
#include <cmath>

#include "coeftext/NumberText.h"

namespace zendrik {
namespace {

void CheckPolynomial(const char* role, const Polynomial& polynomial,
                     std::vector<std::string>& problems) {
  const std::string name = role;
  // Finiteness is tested before order, and equal bounds are refused too, so SampleAt only gets a
  // range whose upper bound lies above its lower one.
  if (!std::isfinite(polynomial.lowerBound) || !std::isfinite(polynomial.upperBound)) {
    problems.push_back(name + " bounds are not finite");
  } else if (!(polynomial.lowerBound < polynomial.upperBound)) {
    problems.push_back(name + " bounds are not in order");
  }
  const auto& coefficients = polynomial.coefficients;
  if (coefficients.size() > kMaxCurveCoefficients) {
    problems.push_back(name + " polynomial has " + std::to_string(coefficients.size()) +
                       " coefficients, more than the " + std::to_string(kMaxCurveCoefficients) +
                       " a pair can use");
    // Too long a list ends the check before the scan below, so its non-finite coefficients go
    // unreported.
    return;
  }
  const auto bad = std::find_if(coefficients.begin(), coefficients.end(),
                                [](double c) { return !std::isfinite(c); });
  if (bad != coefficients.end()) {
    problems.push_back(name + " coefficient a" + std::to_string(bad - coefficients.begin()) +
                       " is not finite");
  }
  if (coefficients.empty())
    problems.push_back(name + " polynomial has no coefficients");
}

// Bounds 0 and 500 put step 1 at 0.05 and step 5000 at 250.
double SampleAt(const Polynomial& forward, std::size_t step) {
  if (step == kCurveSteps)
    return forward.upperBound;  // the bound itself, not a rounded sum
  const double span = forward.upperBound - forward.lowerBound;
  return forward.lowerBound + span * static_cast<double>(step) / static_cast<double>(kCurveSteps);
}

}  // namespace

// Works from the highest power down: {1, 2, 3} at x = 2 gives 3, then 3 * 2 + 2 = 8, then 8 * 2 +
// 1 = 17. An empty list gives 0.
double EvaluateHorner(const std::vector<double>& coefficients, double x) {
  double sum = 0.0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
    sum = sum * x + *c;
  return sum;
}

CurveFindings CheckCurve(const PolynomialPair& pair, double tolerance) {
  CurveFindings findings;
  CheckPolynomial("forward", pair.forward, findings.problems);
  CheckPolynomial("inverse", pair.inverse, findings.problems);
  // Leaves evaluated and passed false and samples 0; FindingsLine then prints the problems in
  // place of measurements.
  if (!findings.problems.empty())
    return findings;

  findings.evaluated = true;
  findings.samples = kCurveSteps + 1;
  bool rising = true;
  bool falling = true;
  double previous = 0.0;
  for (std::size_t step = 0; step <= kCurveSteps; ++step) {
    const double t = SampleAt(pair.forward, step);
    const double emf = EvaluateHorner(pair.forward.coefficients, t);
    if (step > 0) {
      const bool wasMonotonic = rising || falling;
      // Strict comparisons: two equal neighbours, or a NaN, end both directions for good.
      rising = rising && emf > previous;
      falling = falling && emf < previous;
      // Set once, when the last possible direction is lost: values 1, 3, 2 record the t that gave
      // 2, and later turns change nothing.
      if (wasMonotonic && !rising && !falling)
        findings.turningPoint = t;
    }
    previous = emf;
    // Written as a negation so that a NaN value counts as outside as well.
    if (!(emf >= pair.inverse.lowerBound && emf <= pair.inverse.upperBound))
      continue;
    ++findings.samplesInside;
    const double error = std::fabs(EvaluateHorner(pair.inverse.coefficients, emf) - t);
    // A NaN error counts as the worst of all, and the first one found stays.
    const bool worse = findings.samplesInside == 1 ||
                       (!std::isnan(findings.worstError) && !(error <= findings.worstError));
    if (worse) {
      findings.worstError = error;
      findings.worstTemperature = t;
    }
  }
  findings.monotonic = rising || falling;
  findings.increasing = rising;
  // A NaN worstError fails this comparison, so such a pair cannot pass.
  findings.passed =
      findings.monotonic && findings.samplesInside > 0 && findings.worstError <= tolerance;
  return findings;
}

std::string FindingsLine(std::size_t pairNumber, const PolynomialPair& pair,
                         const CurveFindings& findings, double tolerance) {
  const auto range = [](const Polynomial& p) {
    return "[" + ShortestText(p.lowerBound) + ", " + ShortestText(p.upperBound) + "]";
  };
  std::string line = "pair " + std::to_string(pairNumber) + ": forward type " +
                     std::to_string(pair.forward.thermocoupleType) + " " + range(pair.forward) +
                     ", inverse type " + std::to_string(pair.inverse.thermocoupleType) + " " +
                     range(pair.inverse) + ": ";
  if (!findings.evaluated) {
    for (std::size_t i = 0; i < findings.problems.size(); ++i) {
      line += (i > 0 ? "; " : "") + findings.problems[i];
    }
    return line + ": FAIL";
  }
  if (findings.monotonic) {
    line += findings.increasing ? "rises throughout" : "falls throughout";
  } else {
    line += "NOT monotonic (turns near " + RoundedText(findings.turningPoint, 6) + ")";
  }
  if (findings.samplesInside == 0) {
    line += "; no forward value lies within the inverse's bounds";
  } else {
    line += "; round trip max " + RoundedText(findings.worstError, 3) + " at " +
            RoundedText(findings.worstTemperature, 6) + " (tolerance " + RoundedText(tolerance, 6) +
            "); " + RoundedText(100.0 * findings.ShareInside(), 3) +
            "% of the forward range maps inside the inverse's bounds";
  }
  return line + (findings.passed ? ": pass" : ": FAIL");
}

}  // namespace zendrik
