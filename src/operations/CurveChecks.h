#pragma once

// Checks that a polynomial pair describes one curve: the forward polynomial (temperature to EMF)
// rises or falls throughout its range, and the inverse polynomial (EMF to temperature) takes its
// values back. A coefficient typed with a wrong exponent loads fine but fails here.

#include <cstddef>
#include <string>
#include <vector>

#include "model/Configuration.h"

namespace zendrik {

// a0 + x (a1 + x (a2 + ...)), in double.
double EvaluateHorner(const std::vector<double>& coefficients, double x);

// Round-trip error accepted unless told otherwise, in the forward polynomial's input unit.
inline constexpr double kDefaultTolerance = 0.5;

// The forward range is sampled at this many equal steps, both bounds included.
inline constexpr std::size_t kCurveSteps = 10000;

// A polynomial of more coefficients describes no curve a pair can mean, and is refused before
// any sampling: the fit writes at most 15 and the reference functions fewer, and in double
// precision the higher powers over a thermocouple's range vanish below the rounding or overflow.
// Every sample costs a pass over all coefficients, so the bound keeps a file written to hurt
// (a million coefficients) as quick to check and draw as a real one.
inline constexpr std::size_t kMaxCurveCoefficients = 64;

struct CurveFindings {
  std::vector<std::string> problems;  // bounds and coefficients that cannot describe a curve
  bool evaluated = false;             // false when the problems above forbid sampling
  bool monotonic = false;
  bool increasing = false;
  double turningPoint = 0.0;      // first sample where the direction changes
  std::size_t samplesInside = 0;  // samples whose forward value lies in the inverse's bounds
  std::size_t samples = 0;
  double worstError = 0.0;        // largest |inverse(forward(t)) - t| over those samples
  double worstTemperature = 0.0;  // the t where it occurs
  bool passed = false;

  double ShareInside() const {
    return samples == 0 ? 0.0 : static_cast<double>(samplesInside) / static_cast<double>(samples);
  }
};

// Never changes the pair. `tolerance` bounds the round-trip error, in the forward polynomial's
// input unit.
CurveFindings CheckCurve(const PolynomialPair& pair, double tolerance);

// One line for people: types, bounds and the outcome of every check.
std::string FindingsLine(std::size_t pairNumber, const PolynomialPair& pair,
                         const CurveFindings& findings, double tolerance);

}  // namespace zendrik
