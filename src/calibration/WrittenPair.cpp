/*
 * Passes polynomials through the listing writer and the coefficient reader in memory, so that
 * callers get the numbers a file would give back. The overload for a single polynomial wraps it in
 * a pair, and OutwardBound uses that overload to test a rounded bound in its written form.
 */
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
  // A pair that was just written is expected to read back, so a failure here is a fault of the
  // program and not of the input.
  if (ReadCoefficients(configuration, text) != read_result::kRead)
    throw std::logic_error("a fitted pair does not read back");
  return configuration.polynomialPairs.front();
}

Polynomial AsWritten(const Polynomial& polynomial) {
  return AsWritten(PolynomialPair{polynomial, polynomial}).forward;
}

double OutwardBound(double value, Rounding rounding) {
  constexpr double kPerMillivolt = 1e6;  // nanovolts
  const bool down = rounding == Rounding::kDown;
  // The bound travels as the lower bound of a throwaway polynomial, since the round trip takes
  // whole polynomials only.
  const auto written = [](double v) { return AsWritten(Polynomial{v, v, {0.0}, 0}).lowerBound; };
  const auto outside = [&](double v) { return down ? v <= value : v >= value; };
  // Up to 1e15 nanovolts, a whole number of them fits the 15 significant digits of the listing.
  if (!std::isfinite(value) || std::fabs(value) * kPerMillivolt > 1e15)
    return value;
  // 20.6582476356626 mV is 20658247.6356626 units: kUp gives 20.658248 and kDown 20.658247.
  double units = down ? std::floor(value * kPerMillivolt) : std::ceil(value * kPerMillivolt);
  // The product and the quotient are rounded: one unit further out when they fell inside.
  for (int step = 0; step < 3; ++step, units += down ? -1 : 1) {
    // The test is made on the value read back, because that is the one that must enclose the
    // range.
    const double bound = written(units / kPerMillivolt);
    if (outside(bound))
      return bound;
  }
  return written(value);
}

}  // namespace zendrik::calibration
