#pragma once

// A picture of a fit: one plot per pair in a grid, the calibration points' deviations from the
// reference function with the fitted deviation function over the pair's range, and below it the
// pair's reading error (with its round trip) against the tolerance. Plain SVG 1.1, drawn from the
// fit's data.

#include <string>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"

namespace zendrik {

std::string FitSvg(const calibration::FitRequest& request, const calibration::FitResult& result,
                   const std::string& title);

}  // namespace zendrik
