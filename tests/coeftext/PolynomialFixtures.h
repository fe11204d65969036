#pragma once

// Small configurations for the coefficient text tests, and readable failure output for pairs.

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "model/Configuration.h"
#include "model/TypeCodes.h"

namespace zendrik {

inline Polynomial Poly(std::int32_t type, double lowerBound, double upperBound,
                       std::vector<double> coefficients) {
  Polynomial polynomial;
  polynomial.thermocoupleType = type;
  polynomial.lowerBound = lowerBound;
  polynomial.upperBound = upperBound;
  polynomial.coefficients = std::move(coefficients);
  return polynomial;
}

inline PolynomialPair Pair(Polynomial forward, Polynomial inverse) {
  return PolynomialPair{std::move(forward), std::move(inverse)};
}

// A configuration whose probes have these type codes, holding these pairs; carriesPolynomials
// follows the probes as it does after loading.
inline Configuration WithProbes(std::initializer_list<std::uint16_t> typeCodes,
                                std::vector<PolynomialPair> pairs = {}) {
  Configuration configuration;
  for (const std::uint16_t typeCode : typeCodes) {
    ProbeRecord probe;
    probe.typeCode = typeCode;
    probe.needsPolynomials = NeedsPolynomials(typeCode);
    configuration.probes.push_back(probe);
  }
  configuration.polynomialPairs = std::move(pairs);
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

inline void PrintTo(const Polynomial& polynomial, std::ostream* out) {
  out->precision(17);
  *out << "{type " << polynomial.thermocoupleType << ", " << polynomial.lowerBound << " .. "
       << polynomial.upperBound << ", [";
  for (double coefficient : polynomial.coefficients)
    *out << ' ' << coefficient;
  *out << " ]}";
}

inline void PrintTo(const PolynomialPair& pair, std::ostream* out) {
  *out << "forward ";
  PrintTo(pair.forward, out);
  *out << " inverse ";
  PrintTo(pair.inverse, out);
}

}  // namespace zendrik
