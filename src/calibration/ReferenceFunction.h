#pragma once

// Evaluating a letter type's reference function, and what its published segments say about a
// range of temperatures.

#include <vector>

#include "calibration/ReferenceData.h"
#include "calibration/TemperatureRange.h"

namespace zendrik::calibration {

// The EMF (mV) at t (degC): the forward segment that holds t, the lower one at a bound that two
// segments share, with its exponential term. Outside the published range: the nearest segment's
// function carried on.
double ReferenceEmf(const ReferenceStandard& standard, double t);

// From the first segment's lower bound to the last one's upper bound.
TemperatureRange PublishedRange(const ReferenceStandard& standard);

// The forward segment without an exponential term that holds the whole range, or nullptr: there
// the reference function is a polynomial as it stands.
const ForwardSegment* PolynomialSegmentHolding(const ReferenceStandard& standard,
                                               const TemperatureRange& range);

// The temperatures strictly inside the range where a published forward segment or inverse range
// begins or ends, ascending and each once: the natural places to split a range.
std::vector<double> PublishedBoundaries(const ReferenceStandard& standard,
                                        const TemperatureRange& range);

}  // namespace zendrik::calibration
