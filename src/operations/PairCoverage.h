#pragma once

// The pairs of one type taken together: an instrument picks the inverse whose bounds hold the EMF
// it measures (and the forward polynomial whose bounds hold the cold junction's temperature). An
// EMF between a type's lowest and highest bound that no inverse holds has no reading; one that two
// inverses hold may have two, possibly hundreds of degrees apart.

#include <string>
#include <vector>

#include "model/Configuration.h"

namespace zendrik {

// Two inverses that meet may overlap by this much, mV: each bound rounded outward to a nanovolt.
inline constexpr double kBoundRounding = 1e-6;

// For people, one line each, by type code and from the lowest value up:
// "type 2201: no inverse holds 20.64411 to 20.644308 mV",
// "type 2201: two inverses hold 2.33 to 11.95 mV",
// "type 2201: no forward polynomial holds 499.9 to 500 °C".
std::vector<std::string> CoverageWarnings(const std::vector<PolynomialPair>& pairs);

}  // namespace zendrik
