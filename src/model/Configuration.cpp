/*
 * Compares doubles by their stored bytes and derives a configuration's polynomial flag from its
 * probes. The flag is a snapshot, so it has to be refreshed after the probes change.
 */
#include "model/Configuration.h"

#include <algorithm>
#include <cstring>

namespace zendrik {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool Configuration::RefreshCarriesPolynomials() {
  carriesPolynomials = std::any_of(probes.begin(), probes.end(),
                                   [](const ProbeRecord& probe) { return probe.needsPolynomials; });
  return carriesPolynomials;
}

}  // namespace zendrik
