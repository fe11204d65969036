/*
 * Describes a fit as a figure with one cell per fitted pair. FitFigure builds the thermocouple
 * curve once, from the request's standard and the result's deviation coefficients, and hands it to
 * PairCell for each pair. A cell has two labels and two charts, the deviation above and the
 * reading error below. Both charts sample their lines through SampleAt and clamp the values to the
 * vertical axis. The request and the result have to belong together, since the tolerance comes
 * from one and the curves and figures from the other.
 */
#include "operations/FitPlot.h"

#include <algorithm>
#include <cmath>

#include "calibration/Messages.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReadingError.h"
#include "calibration/ReferenceFunction.h"
#include "coeftext/NumberText.h"

namespace zendrik {
namespace {

using calibration::FittedPair;
using calibration::PowerSeriesValue;
using plot::Ink;

constexpr double kCellWidth = 520;
constexpr double kCellHeight = 420;
constexpr double kLeft = 78, kRight = 20;
constexpr double kLegend = 60;  // below the pair's title and figures, above its plots
// The charts are placed by hand within the cell: the deviation chart ends at 72 + 190 = 262, the
// error chart runs from 296 to 376, and the cell ends at 420. Both are 520 - 78 - 20 = 422 wide. A
// change to one height has to leave room for the text between and below them.
constexpr double kDeviationTop = 72, kDeviationHeight = 190;
constexpr double kErrorTop = 296, kErrorHeight = 80;
// The number of steps, not of samples: the loops include both ends and so take 401.
constexpr int kCurvePoints = 400;

// The last sample is range.high itself, so that rounding cannot put it beside the end of the
// range. For a range from 0 to 100, i = 100 gives 0 + 100 * 100 / 400 = 25.
double SampleAt(const calibration::TemperatureRange& range, int i) {
  return i == kCurvePoints ? range.high : range.low + range.Span() * i / kCurvePoints;
}

// The points in the pair's range as circles, the deviation function as a line.
plot::Chart DeviationChart(const calibration::FitResult& result, const FittedPair& pair) {
  const auto& deviation = result.deviation.coefficients;
  // Starting from zero keeps the zero line among the values even when the whole deviation lies on
  // one side of it.
  plot::Range values{0.0, 0.0};
  // The curve is sampled twice: here for its extremes, and again below for the line, once the axis
  // made from them is known.
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double value = PowerSeriesValue(deviation, SampleAt(pair.range, i));
    values = {std::min(values.low, value), std::max(values.high, value)};
  }
  std::vector<calibration::PointResidual> shown;
  // Points outside the pair's range neither stretch the axis nor count in the legend.
  for (const auto& residual : result.deviation.residuals) {
    if (!pair.range.Holds(residual.point.temperature))
      continue;
    shown.push_back(residual);
    values = {std::min(values.low, residual.measured), std::max(values.high, residual.measured)};
  }
  plot::Chart chart;
  chart.area = {kLeft, kDeviationTop, kCellWidth - kLeft - kRight, kDeviationHeight};
  chart.x = plot::AxisOver({pair.range.low, pair.range.high}, 5, "");
  chart.y = plot::AxisOver(plot::Padded(plot::Drawable(values), 0.08), 5, "deviation (mV)");
  // The line is clamped to the range of the finished axis, not to the raw extremes gathered above.
  const plot::Range ys = chart.y.range;
  plot::Polyline line{{}, Ink::kForward, 2};
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double t = SampleAt(pair.range, i);
    line.points.push_back({t, std::clamp(PowerSeriesValue(deviation, t), ys.low, ys.high)});
  }
  chart.lines.push_back(std::move(line));
  for (const auto& residual : shown)
    chart.marks.push_back({{residual.point.temperature, residual.measured}});
  // A degree below 0 stands for a fit without a deviation function of its own.
  const std::string legend =
      result.deviation.degree < 0
          ? "no points: the standard function itself"
          : "line: deviation function of degree " + std::to_string(result.deviation.degree) +
                "; circles: " + std::to_string(shown.size()) + " of the points";
  chart.labels.push_back({{kLeft, kLegend}, legend, 11, Ink::kMuted});
  return chart;
}

// The reading's error, inverse(E(t)) - t, with the round trip inverse(forward(t)) - t thinner
// behind it, the tolerance as dashed lines and the worst reading marked.
plot::Chart ReadingChart(const calibration::ThermocoupleCurve& curve, const FittedPair& fitted,
                         double tolerance) {
  const PolynomialPair& pair = fitted.pair;
  const auto error = [&](double t) { return calibration::ReadingError(pair, curve, t); };
  const auto roundTrip = [&](double t) {
    return PowerSeriesValue(pair.inverse.coefficients,
                            PowerSeriesValue(pair.forward.coefficients, t)) -
           t;
  };
  // The largest candidate sets the axis. A tolerance of 0.5 with maxima of 0.2 and 0.3 gives
  // 0.625, which leaves room around the tolerance lines; a reading maximum of 0.6 would raise it
  // to 0.66. The 1e-12 keeps the axis from shrinking to nothing when all the others are zero.
  const double limit = std::max({tolerance * 1.25, fitted.figures.readingMax * 1.1,
                                 fitted.figures.roundTripMax * 1.1, 1e-12});
  plot::Chart chart;
  chart.area = {kLeft, kErrorTop, kCellWidth - kLeft - kRight, kErrorHeight};
  chart.x = plot::AxisOver({fitted.range.low, fitted.range.high}, 5,
                           std::string("temperature (") + calibration::message::kDegrees + ")");
  chart.y = plot::AxisOver({-limit, limit}, 2, "reading error");
  chart.band = {-tolerance, tolerance};
  plot::Polyline trip{{}, Ink::kMuted, 1};
  plot::Polyline line{{}, Ink::kInverse, 2};
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double t = SampleAt(fitted.range, i);
    trip.points.push_back({t, std::clamp(roundTrip(t), -limit, limit)});
    line.points.push_back({t, std::clamp(error(t), -limit, limit)});
  }
  // The round trip is added first because it belongs behind the error line.
  chart.lines.push_back(std::move(trip));
  chart.lines.push_back(std::move(line));
  chart.labels.push_back({{chart.area.left, chart.area.top - 5},
                          calibration::message::kReadingMeaning,
                          11,
                          Ink::kMuted});
  // The height of the mark is computed from the same function as the line, since readingAt need
  // not fall on one of the samples.
  const double worst = fitted.figures.readingAt;
  chart.marks.push_back(
      {{worst, std::clamp(error(worst), -limit, limit)}, plot::Marker::kCross, Ink::kAlarm});
  // Anchored at its end, so the text grows leftwards from the chart's right edge. The two bytes
  // are the plus-minus sign in UTF-8.
  chart.labels.push_back(
      {{chart.area.Right() - 4, chart.area.top + 13},
       "\xC2\xB1" + RoundedText(tolerance, 6) + " " + calibration::message::kDegrees,
       plot::Label::kTextSize,
       Ink::kAlarm,
       false,
       plot::Anchor::kEnd});
  return chart;
}

plot::Cell PairCell(std::size_t number, const calibration::ThermocoupleCurve& curve,
                    const calibration::FitResult& result, const FittedPair& pair,
                    double tolerance) {
  plot::Cell cell;
  cell.labels.push_back({{kLeft, 22},
                         "pair " + std::to_string(number) + ": type " +
                             std::to_string(pair.pair.forward.thermocoupleType) + " " +
                             calibration::message::RangeText(pair.range),
                         15,
                         Ink::kText,
                         true});
  // The two counts at the end are the forward and then the inverse coefficients, as in "6 + 5
  // coefficients".
  cell.labels.push_back(
      {{kLeft, 42},
       calibration::message::ReadingText(pair.figures) + ", forward max " +
           RoundedText(pair.figures.forwardMax, 2) + " mV, round trip max " +
           RoundedText(pair.figures.roundTripMax, 2) + " " + calibration::message::kDegrees + ", " +
           std::to_string(pair.pair.forward.coefficients.size()) + " + " +
           std::to_string(pair.pair.inverse.coefficients.size()) + " coefficients",
       plot::Label::kTextSize,
       Ink::kPass});
  cell.charts.push_back(DeviationChart(result, pair));
  cell.charts.push_back(ReadingChart(curve, pair, tolerance));
  return cell;
}

}  // namespace

plot::Figure FitFigure(const calibration::FitRequest& request, const calibration::FitResult& result,
                       const std::string& title) {
  plot::Figure figure{title, kCellWidth, kCellHeight, {}, ""};
  // The standard is dereferenced without a test, so the request has to name one that FindStandard
  // knows; ReadFitInputs refuses others.
  const calibration::ThermocoupleCurve curve(*calibration::FindStandard(request.standard),
                                             result.deviation.coefficients);
  // Pairs are numbered from 1 in their titles; a result without pairs gives a figure without
  // cells.
  for (std::size_t i = 0; i < result.pairs.size(); ++i)
    figure.cells.push_back(PairCell(i + 1, curve, result, result.pairs[i], request.tolerance));
  return figure;
}

}  // namespace zendrik
