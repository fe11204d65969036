#include "operations/FitSvg.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "calibration/Messages.h"
#include "calibration/PowerSeries.h"
#include "coeftext/NumberText.h"
#include "operations/SvgDrawing.h"

namespace zendrik {
namespace {

using namespace svg;
using calibration::FittedPair;
using calibration::PowerSeriesValue;

constexpr double kCellWidth = 520;
constexpr double kCellHeight = 420;
constexpr double kHeader = 36;  // the document's own title
constexpr double kLeft = 78, kRight = 20;
constexpr double kLegend = 60;  // below the pair's title and figures, above its plots
constexpr double kDeviationTop = 72, kDeviationHeight = 190;
constexpr double kErrorTop = 296, kErrorHeight = 80;
constexpr int kCurvePoints = 400;

double SampleAt(const calibration::TemperatureRange& range, int i) {
  return i == kCurvePoints ? range.high : range.low + range.Span() * i / kCurvePoints;
}

void DrawPolyline(std::ostream& svg, const std::string& points, const char* colour) {
  svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\""
      << points << "\"/>\n";
}

// The points in the pair's range as circles, the deviation function as a line.
void DrawDeviation(std::ostream& svg, const calibration::FitResult& result, const FittedPair& pair,
                   double x0, double y0) {
  const auto& deviation = result.deviation.coefficients;
  Range values{0.0, 0.0};
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double value = PowerSeriesValue(deviation, SampleAt(pair.range, i));
    values = {std::min(values.low, value), std::max(values.high, value)};
  }
  std::vector<calibration::PointResidual> shown;
  for (const auto& residual : result.deviation.residuals) {
    if (!pair.range.Holds(residual.point.temperature))
      continue;
    shown.push_back(residual);
    values = {std::min(values.low, residual.measured), std::max(values.high, residual.measured)};
  }
  const Frame frame(x0 + kLeft, y0 + kDeviationTop, kCellWidth - kLeft - kRight, kDeviationHeight,
                    Range{pair.range.low, pair.range.high}, Padded(Drawable(values), 0.08));
  DrawAxes(svg, frame, "", "deviation (mV)");
  std::string points;
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double t = SampleAt(pair.range, i);
    points +=
        (i > 0 ? " " : "") + N(frame.X(t)) + "," +
        N(frame.Y(std::clamp(PowerSeriesValue(deviation, t), frame.ys().low, frame.ys().high)));
  }
  DrawPolyline(svg, points, kForwardColour);
  for (const auto& residual : shown) {
    DrawCircle(svg, frame.X(residual.point.temperature), frame.Y(residual.measured),
               kInverseColour);
  }
  const std::string legend =
      result.deviation.degree < 0
          ? "no points: the standard function itself"
          : "line: deviation function of degree " + std::to_string(result.deviation.degree) +
                "; circles: " + std::to_string(shown.size()) + " of the points";
  DrawText(svg, frame.Left(), y0 + kLegend, legend, " font-size=\"11\" fill=\"#444\"");
}

// inverse(forward(t)) - t, with the tolerance as dashed lines and the worst point marked.
void DrawRoundTrip(std::ostream& svg, const FittedPair& fitted, double tolerance, double x0,
                   double y0) {
  const PolynomialPair& pair = fitted.pair;
  const auto error = [&](double t) {
    return PowerSeriesValue(pair.inverse.coefficients,
                            PowerSeriesValue(pair.forward.coefficients, t)) -
           t;
  };
  const double limit = std::max({tolerance * 1.25, fitted.figures.roundTripMax * 1.1, 1e-12});
  const Frame frame(x0 + kLeft, y0 + kErrorTop, kCellWidth - kLeft - kRight, kErrorHeight,
                    Range{fitted.range.low, fitted.range.high}, {-limit, limit}, 2);
  DrawAxes(svg, frame, std::string("temperature (") + calibration::message::kDegrees + ")",
           "round trip");
  for (const double band : {-tolerance, tolerance}) {
    DrawLine(svg, frame.Left(), frame.Y(band), frame.Right(), frame.Y(band),
             std::string("stroke=\"") + kAlarmColour + "\" stroke-dasharray=\"5,4\"");
  }
  std::string points;
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double t = SampleAt(fitted.range, i);
    points +=
        (i > 0 ? " " : "") + N(frame.X(t)) + "," + N(frame.Y(std::clamp(error(t), -limit, limit)));
  }
  DrawPolyline(svg, points, kInverseColour);
  const double worst = fitted.figures.roundTripAt;
  DrawCross(svg, frame.X(worst), frame.Y(std::clamp(error(worst), -limit, limit)));
  DrawText(svg, frame.Right() - 4, frame.Top() + 13,
           "\xC2\xB1" + RoundedText(tolerance, 6) + " " + calibration::message::kDegrees,
           std::string(" text-anchor=\"end\" fill=\"") + kAlarmColour + "\"");
}

void DrawPair(std::ostream& svg, std::size_t number, const calibration::FitResult& result,
              const FittedPair& pair, double tolerance, double x0, double y0) {
  svg << "<g>\n";
  DrawText(svg, x0 + kLeft, y0 + 22,
           "pair " + std::to_string(number) + ": type " +
               std::to_string(pair.pair.forward.thermocoupleType) + " " +
               calibration::message::RangeText(pair.range),
           " font-size=\"15\" font-weight=\"bold\"");
  DrawText(svg, x0 + kLeft, y0 + 42,
           "forward max " + RoundedText(pair.figures.forwardMax, 2) + " mV, round trip max " +
               RoundedText(pair.figures.roundTripMax, 2) + " " + calibration::message::kDegrees +
               ", " + std::to_string(pair.pair.forward.coefficients.size()) + " + " +
               std::to_string(pair.pair.inverse.coefficients.size()) + " coefficients",
           std::string(" fill=\"") + kPassColour + "\"");
  DrawDeviation(svg, result, pair, x0, y0);
  DrawRoundTrip(svg, pair, tolerance, x0, y0);
  svg << "</g>\n";
}

}  // namespace

std::string FitSvg(const calibration::FitRequest& request, const calibration::FitResult& result,
                   const std::string& title) {
  const auto& pairs = result.pairs;
  const std::size_t columns = pairs.size() <= 1 ? 1 : pairs.size() <= 4 ? 2 : 3;
  const std::size_t rows = std::max<std::size_t>(1, (pairs.size() + columns - 1) / columns);
  const double width = kCellWidth * static_cast<double>(columns);
  const double height = kHeader + kCellHeight * static_cast<double>(rows);
  std::ostringstream svg;
  BeginDocument(svg, width, height, title);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    DrawPair(svg, i + 1, result, pairs[i], request.tolerance,
             kCellWidth * static_cast<double>(i % columns),
             kHeader + kCellHeight * static_cast<double>(i / columns));
  }
  EndDocument(svg);
  return svg.str();
}

}  // namespace zendrik
