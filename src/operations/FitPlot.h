#pragma once

// The picture of a fit as a plot description: one cell per pair, the calibration points'
// deviations from the reference function with the fitted deviation function over the pair's
// range, and below it the reading's error (the inverse applied to the thermocouple's EMF) with the
// pair's round trip, against the tolerance.

#include <string>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"
#include "operations/Plot.h"

namespace zendrik {

plot::Figure FitFigure(const calibration::FitRequest& request, const calibration::FitResult& result,
                       const std::string& title);

}  // namespace zendrik
