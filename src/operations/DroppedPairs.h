#pragma once

// The pairs that Convert drops: it replaces all of a configuration's pairs with those of the
// coefficients file, so a probe whose type the file lacks loses its correction polynomial.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Configuration.h"

namespace zendrik {

// A pair type of the source that belongs to a probe and that the coefficients file lacks.
struct DroppedPair {
  std::int32_t type = 0;
  std::vector<std::string> probes;  // the names of the probes of that type, as stored

  bool operator==(const DroppedPair&) const = default;
};

// One entry per forward type of `before` that is the type code of a probe and that no forward
// type of `after` repeats, in the order of `before`.
std::vector<DroppedPair> DroppedPairs(const std::vector<ProbeRecord>& probes,
                                      const std::vector<PolynomialPair>& before,
                                      const std::vector<PolynomialPair>& after);

// pair 2502 (probe "Flue gas") is in the source but not in the coefficients file; that probe
// will have no correction polynomial. Names are quoted with their control characters escaped.
std::string DroppedPairLine(const DroppedPair& dropped);

// One DroppedPairLine each, a line apiece.
std::string DroppedPairLines(const std::vector<DroppedPair>& dropped);

}  // namespace zendrik
