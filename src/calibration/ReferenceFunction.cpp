/*
 * Picks the published segments that apply to a temperature or a range and evaluates the reference
 * function from them. The lookups rely on the forward segments being in ascending order and on
 * there being at least one. Pointers that are returned refer to the standard's own segments.
 */
#include "calibration/ReferenceFunction.h"

#include <algorithm>
#include <cmath>

#include "calibration/PowerSeries.h"

namespace zendrik::calibration {

double ReferenceEmf(const ReferenceStandard& standard, double t) {
  const auto& segments = standard.forward;
  // Only the upper bounds are tested, so a temperature below the first segment lands in the first
  // one, and a bound shared by two segments goes to the lower.
  const auto holding = std::find_if(segments.begin(), segments.end(),
                                    [&](const ForwardSegment& s) { return t <= s.tmax; });
  // Above the last upper bound the last segment carries on.
  const ForwardSegment& segment = holding == segments.end() ? segments.back() : *holding;
  double emf = PowerSeriesValue(segment.coefficients, t);
  if (segment.hasExponential) {
    const ExponentialTerm& term = segment.exponential;
    emf += term.a0 * std::exp(term.a1 * (t - term.a2) * (t - term.a2));
  }
  return emf;
}

TemperatureRange PublishedRange(const ReferenceStandard& standard) {
  return {standard.forward.front().tmin, standard.forward.back().tmax};
}

const ForwardSegment* PolynomialSegmentHolding(const ReferenceStandard& standard,
                                               const TemperatureRange& range) {
  for (const ForwardSegment& segment : standard.forward) {
    if (!segment.hasExponential && range.Within({segment.tmin, segment.tmax}))
      return &segment;
  }
  return nullptr;
}

std::vector<double> PublishedBoundaries(const ReferenceStandard& standard,
                                        const TemperatureRange& range) {
  std::vector<double> boundaries;
  const auto add = [&](double t) {
    // The ends of the range itself are left out, since a cut there would make an empty piece.
    if (t > range.low && t < range.high)
      boundaries.push_back(t);
  };
  for (const ForwardSegment& segment : standard.forward) {
    add(segment.tmin);
    add(segment.tmax);
  }
  for (const InverseSegment& segment : standard.inverse) {
    add(segment.tmin);
    add(segment.tmax);
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first. Adjoining
  // segments add their common bound twice.
  std::sort(boundaries.begin(), boundaries.end());
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
  return boundaries;
}

}  // namespace zendrik::calibration
