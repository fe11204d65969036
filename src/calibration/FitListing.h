#pragma once

// The coefficients file of a fit: the listing writer's lines for its pairs, then comment lines
// that say how they were made (the standard, the ranges, every point with its residual, the
// deviation function, and what each pair achieves).

#include <string>
#include <string_view>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"

namespace zendrik::calibration {

// Every line ends with `lineEnd`.
std::string FitListingText(const FitRequest& request, const FitResult& result,
                           std::string_view lineEnd);

// The comment lines alone, for a file that holds more pairs than the fit's: they follow the
// pairs, and their pair numbers are those of the fitted pairs, written first.
std::string FitCommentText(const FitRequest& request, const FitResult& result,
                           std::string_view lineEnd);

}  // namespace zendrik::calibration
