#pragma once

// Polynomial pairs from a calibration: the thermocouple follows its letter type's reference
// function plus a deviation function fitted to its points; each requested range gets a forward
// polynomial of that curve and an inverse polynomial fitted to the forward one, split into
// several pairs where one cannot meet the tolerances.

#include <optional>
#include <string>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"
#include "calibration/PointsText.h"

namespace zendrik::calibration {

// What makes the request itself unfit (an unknown standard, a range outside it, a tolerance
// that is no number above 0, ...), or nothing. The points are not looked at: a front end may
// check the rest before it reads them.
std::optional<std::string> RequestProblem(const FitRequest& request);

// The first point that cannot be used, or what the points lack: a point outside every range,
// one that reads outside the standard, a second point at one temperature, too few points for
// the deviation's degree. Needs a request without problems.
std::optional<PointsProblem> ProblemWithPoints(const FitRequest& request);

// The whole fit. Checks the request and the points first; writes nothing and prints nothing.
FitResult Fit(const FitRequest& request);

}  // namespace zendrik::calibration
