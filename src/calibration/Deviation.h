#pragma once

// The deviation function of a thermocouple from its letter type's reference function:
// E_measured(t) - E_reference(t), fitted to the calibration's points in least squares.

#include <span>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"
#include "calibration/ReferenceData.h"

namespace zendrik::calibration {

// A point's deviation from the reference function, mV. An error of d degC at t means the
// thermocouple gave the EMF that the reference function gives at t + d.
double MeasuredDeviation(const ReferenceStandard& standard, PointForm form,
                         const CalibrationPoint& point);

// The polynomial of `degree` through the points in least squares, with each point's residual.
// Needs at least degree + 1 points at distinct temperatures.
DeviationFit FitDeviation(const ReferenceStandard& standard, PointForm form,
                          std::span<const CalibrationPoint> points, int degree);

}  // namespace zendrik::calibration
