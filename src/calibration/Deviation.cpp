/*
 * Fits the difference between a thermocouple and its reference function. Each point becomes a
 * deviation in mV, a least-squares polynomial is fitted to those, and every point then gets its
 * residual, in mV and in degrees.
 */
#include "calibration/Deviation.h"

#include <algorithm>

#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "calibration/ThermocoupleCurve.h"

namespace zendrik::calibration {

double MeasuredDeviation(const ReferenceStandard& standard, PointForm form,
                         const CalibrationPoint& point) {
  const double reference = ReferenceEmf(standard, point.temperature);
  // An error of 2 at 100 gives the reference EMF at 102 minus that at 100.
  const double measured = form == PointForm::kEmf
                              ? point.value
                              : ReferenceEmf(standard, point.temperature + point.value);
  return measured - reference;
}

DeviationFit FitDeviation(const ReferenceStandard& standard, PointForm form,
                          std::span<const CalibrationPoint> points, int degree) {
  DeviationFit fit;
  fit.degree = degree;
  std::vector<double> ts, deviations;
  for (const CalibrationPoint& point : points) {
    ts.push_back(point.temperature);
    deviations.push_back(MeasuredDeviation(standard, form, point));
  }
  // Both iterators are dereferenced next, so there must be at least one point.
  const auto [lowest, highest] = std::minmax_element(ts.begin(), ts.end());
  // One point spans nothing; any interval around it maps it onto [-1, 1].
  const double low = *lowest == *highest ? *lowest - 1 : *lowest;
  // A single point at 100 gives the interval 99 to 101.
  const double high = *lowest == *highest ? *highest + 1 : *highest;
  fit.coefficients = FitPowerSeries(ts, deviations, {}, degree, low, high);

  const ThermocoupleCurve curve(standard, fit.coefficients);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double residual = deviations[i] - PowerSeriesValue(fit.coefficients, ts[i]);
    // Dividing mV by the slope in mV per degree gives degrees: 0.02 mV at a slope of 0.04 is 0.5
    // degC. The slope is that of the curve with its deviation included.
    fit.residuals.push_back(
        {points[i], deviations[i], residual, residual / curve.Slope(points[i].temperature)});
  }
  return fit;
}

}  // namespace zendrik::calibration
