#include "operations/PairCoverage.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "coeftext/NumberText.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using Bounds = std::pair<double, double>;

// The bounds of each type's polynomials, ascending by the lower one.
std::map<std::int32_t, std::vector<Bounds>> ByType(const std::vector<PolynomialPair>& pairs,
                                                   Polynomial PolynomialPair::*side) {
  std::map<std::int32_t, std::vector<Bounds>> byType;
  for (const PolynomialPair& pair : pairs) {
    const Polynomial& polynomial = pair.*side;
    byType[polynomial.thermocoupleType].emplace_back(polynomial.lowerBound, polynomial.upperBound);
  }
  for (auto& [type, bounds] : byType)
    std::sort(bounds.begin(), bounds.end());
  return byType;
}

std::string Span(std::int32_t type, const std::string& what, double low, double high,
                 const char* unit) {
  return "type " + std::to_string(type) + ": " + what + " " + ShortestText(low) + " to " +
         ShortestText(high) + " " + unit;
}

// Gaps (and, where `overlaps` says, overlaps beyond the rounding) between the bounds of one type,
// swept from the lowest up.
void Sweep(std::int32_t type, const std::vector<Bounds>& bounds, const char* noun, const char* unit,
           bool overlaps, std::vector<std::string>& warnings) {
  double reach = bounds.front().second;
  for (std::size_t i = 1; i < bounds.size(); ++i) {
    const auto [low, high] = bounds[i];
    if (low > reach)
      warnings.push_back(Span(type, std::string("no ") + noun + " holds", reach, low, unit));
    // A nanovolt and a hair: the difference of two written bounds carries the doubles' rounding.
    else if (overlaps && reach - low > kBoundRounding * (1 + 1e-6))
      warnings.push_back(
          Span(type, std::string("two ") + noun + "s hold", low, std::min(reach, high), unit));
    reach = std::max(reach, high);
  }
}

}  // namespace

std::vector<std::string> CoverageWarnings(const std::vector<PolynomialPair>& pairs) {
  std::vector<std::string> warnings;
  for (const auto& [type, bounds] : ByType(pairs, &PolynomialPair::inverse))
    Sweep(type, bounds, "inverse", "mV", true, warnings);
  for (const auto& [type, bounds] : ByType(pairs, &PolynomialPair::forward))
    Sweep(type, bounds, "forward polynomial", messages::kDegrees, false, warnings);
  return warnings;
}

}  // namespace zendrik
