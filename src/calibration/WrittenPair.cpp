#include "calibration/WrittenPair.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"

namespace zendrik::calibration {

PolynomialPair AsWritten(const PolynomialPair& pair) {
  Configuration configuration;
  ProbeRecord probe;
  probe.typeCode = static_cast<std::uint16_t>(pair.forward.thermocoupleType);
  configuration.probes = {probe};
  configuration.carriesPolynomials = true;
  configuration.polynomialPairs = {pair};
  std::istringstream text(CoefficientListingText(configuration, "\n"));
  if (ReadCoefficients(configuration, text) != read_result::kRead)
    throw std::logic_error("a fitted pair does not read back");
  return configuration.polynomialPairs.front();
}

Polynomial AsWritten(const Polynomial& polynomial) {
  return AsWritten(PolynomialPair{polynomial, polynomial}).forward;
}

double WrittenBound(double value, Rounding rounding) {
  if (value == 0.0 || !std::isfinite(value))
    return value;
  // Half a unit of the 15th digit is at most 5e-15 of the value: a step of 1e-14 of it always
  // crosses to the next number that 15 digits can write.
  const double step = std::fabs(value) * 1e-14 * (rounding == Rounding::kDown ? -1 : 1);
  Polynomial bound{value, value, {0.0}, 0};
  for (double candidate = value;; candidate += step) {
    bound.lowerBound = bound.upperBound = candidate;
    const double written = AsWritten(bound).lowerBound;
    if (rounding == Rounding::kDown ? written <= value : written >= value)
      return written;
  }
}

}  // namespace zendrik::calibration
