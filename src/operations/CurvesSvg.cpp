#include "operations/CurvesSvg.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "coeftext/NumberText.h"
#include "operations/SvgDrawing.h"

namespace zendrik {
namespace {

using namespace svg;

constexpr double kCellWidth = 520;
constexpr double kCellHeight = 470;
constexpr double kHeader = 36;  // the document's own title
constexpr double kLeft = 78, kRight = 20;
constexpr double kCurveTop = 62, kCurveHeight = 250;
constexpr double kErrorTop = 346, kErrorHeight = 80;
constexpr int kCurvePoints = 400;
constexpr int kInversePoints = 36;
void DrawLegend(std::ostream& svg, double x, double y) {
  svg << "<rect x=\"" << N(x - 6) << "\" y=\"" << N(y - 14) << "\" width=\"190\" height=\"58\" "
      << "fill=\"white\" fill-opacity=\"0.85\" stroke=\"#ccc\"/>\n";
  DrawLine(svg, x, y - 4, x + 20, y - 4,
           std::string("stroke=\"") + kForwardColour + "\" stroke-width=\"2\"");
  DrawText(svg, x + 26, y, "forward");
  DrawCircle(svg, x + 10, y + 14, kInverseColour);
  DrawText(svg, x + 26, y + 18, "inverse: (inverse(E), E)");
  DrawText(svg, x + 4, y + 36, "\xC3\x97",  // multiplication sign
           std::string(" fill=\"") + kAlarmColour + "\" font-weight=\"bold\"");
  DrawText(svg, x + 26, y + 36, "worst round trip");
}

std::string StatusText(const CurveFindings& findings) {
  if (!findings.evaluated)
    return "FAIL: " + findings.problems.front();
  if (!findings.monotonic)
    return "FAIL: forward curve not monotonic";
  if (findings.samplesInside == 0)
    return "FAIL: forward values miss the inverse's bounds";
  return std::string(findings.passed ? "pass" : "FAIL") + ": round trip max " +
         RoundedText(findings.worstError, 3) + " at " + RoundedText(findings.worstTemperature, 6);
}

// The forward curve, and the inverse's points over the EMFs that both polynomials cover; an
// inverse temperature off the plot is drawn at its edge in red.
void DrawCurves(std::ostream& svg, const PolynomialPair& pair, const CurveFindings& findings,
                double x0, double y0) {
  const Polynomial& forward = pair.forward;
  const Polynomial& inverse = pair.inverse;
  const Range xs{forward.lowerBound, forward.upperBound};
  std::vector<double> ts(kCurvePoints + 1), emfs(kCurvePoints + 1);
  Range emfRange{INFINITY, -INFINITY};
  for (int i = 0; i <= kCurvePoints; ++i) {
    ts[i] = i == kCurvePoints ? xs.high : xs.low + xs.Span() * i / kCurvePoints;
    emfs[i] = EvaluateHorner(forward.coefficients, ts[i]);
    emfRange = {std::min(emfRange.low, emfs[i]), std::max(emfRange.high, emfs[i])};
  }
  const Frame frame(x0 + kLeft, y0 + kCurveTop, kCellWidth - kLeft - kRight, kCurveHeight, xs,
                    Padded(Drawable(emfRange), 0.05));
  DrawAxes(svg, frame, "", "EMF (forward output)");

  svg << "<polyline fill=\"none\" stroke=\"" << kForwardColour << "\" stroke-width=\"2\" points=\"";
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double y = std::clamp(emfs[i], frame.ys().low, frame.ys().high);
    svg << (i > 0 ? " " : "") << N(frame.X(ts[i])) << "," << N(frame.Y(y));
  }
  svg << "\"/>\n";

  const Range shared{std::max(emfRange.low, inverse.lowerBound),
                     std::min(emfRange.high, inverse.upperBound)};
  for (int i = 0; shared.Span() >= 0 && i <= kInversePoints; ++i) {
    const double emf = shared.low + shared.Span() * i / kInversePoints;
    const double t = EvaluateHorner(inverse.coefficients, emf);
    const bool inside = t >= xs.low && t <= xs.high;
    const double shown = std::isnan(t) ? xs.low : std::clamp(t, xs.low, xs.high);
    DrawCircle(svg, frame.X(shown), frame.Y(emf), inside ? kInverseColour : kAlarmColour);
  }
  if (findings.samplesInside > 0) {
    const double emf = EvaluateHorner(forward.coefficients, findings.worstTemperature);
    DrawCross(svg, frame.X(findings.worstTemperature), frame.Y(emf));
  }
  DrawLegend(svg, frame.Left() + 10, frame.Top() + 16);
}

// inverse(forward(t)) - t where forward(t) lies within the inverse's bounds, with the
// tolerance as dashed lines.
void DrawErrors(std::ostream& svg, const PolynomialPair& pair, const CurveFindings& findings,
                double tolerance, double x0, double y0) {
  const Range xs{pair.forward.lowerBound, pair.forward.upperBound};
  const double worst = std::isfinite(findings.worstError) ? findings.worstError : 0.0;
  const double limit = std::max({tolerance * 1.25, worst * 1.1, 1e-9});
  const Frame frame(x0 + kLeft, y0 + kErrorTop, kCellWidth - kLeft - kRight, kErrorHeight, xs,
                    {-limit, limit}, 2);
  DrawAxes(svg, frame, "temperature (forward input)", "round trip");
  for (const double band : {-tolerance, tolerance}) {
    DrawLine(svg, frame.Left(), frame.Y(band), frame.Right(), frame.Y(band),
             std::string("stroke=\"") + kAlarmColour + "\" stroke-dasharray=\"5,4\"");
  }
  std::string points;
  const auto flush = [&] {
    if (!points.empty()) {
      svg << "<polyline fill=\"none\" stroke=\"" << kInverseColour
          << "\" stroke-width=\"1.5\" points=\"" << points << "\"/>\n";
    }
    points.clear();
  };
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double t = i == kCurvePoints ? xs.high : xs.low + xs.Span() * i / kCurvePoints;
    const double emf = EvaluateHorner(pair.forward.coefficients, t);
    const double error = EvaluateHorner(pair.inverse.coefficients, emf) - t;
    if (!(emf >= pair.inverse.lowerBound && emf <= pair.inverse.upperBound) ||
        !std::isfinite(error)) {
      flush();  // a gap where the inverse does not apply
      continue;
    }
    points += (points.empty() ? "" : " ") + N(frame.X(t)) + "," +
              N(frame.Y(std::clamp(error, -limit, limit)));
  }
  flush();
  if (findings.samplesInside > 0 && std::isfinite(findings.worstError)) {
    const double t = findings.worstTemperature;
    const double error =
        EvaluateHorner(pair.inverse.coefficients, EvaluateHorner(pair.forward.coefficients, t)) - t;
    DrawCross(svg, frame.X(t), frame.Y(std::clamp(error, -limit, limit)));
  }
  DrawText(svg, frame.Right() - 4, frame.Top() + 13,
           "\xC2\xB1" + RoundedText(tolerance, 6) + " tolerance",
           std::string(" text-anchor=\"end\" fill=\"") + kAlarmColour + "\"");
}

void DrawPair(std::ostream& svg, std::size_t number, const PolynomialPair& pair,
              const CurveFindings& findings, double tolerance, double x0, double y0) {
  svg << "<g>\n";
  DrawText(svg, x0 + kLeft, y0 + 22,
           "pair " + std::to_string(number) + ": forward type " +
               std::to_string(pair.forward.thermocoupleType) + ", inverse type " +
               std::to_string(pair.inverse.thermocoupleType),
           " font-size=\"15\" font-weight=\"bold\"");
  DrawText(svg, x0 + kLeft, y0 + 42, StatusText(findings),
           std::string(" fill=\"") + (findings.passed ? kPassColour : kAlarmColour) + "\"");
  if (findings.evaluated) {
    DrawCurves(svg, pair, findings, x0, y0);
    DrawErrors(svg, pair, findings, tolerance, x0, y0);
  }
  svg << "</g>\n";
}

}  // namespace

std::string CurvesSvg(const std::string& title, const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  const std::size_t columns = pairs.size() <= 1 ? 1 : pairs.size() <= 4 ? 2 : 3;
  const std::size_t rows = std::max<std::size_t>(1, (pairs.size() + columns - 1) / columns);
  const double width = kCellWidth * static_cast<double>(columns);
  const double height = kHeader + kCellHeight * static_cast<double>(rows);
  std::ostringstream svg;
  BeginDocument(svg, width, height, title);
  if (pairs.empty())
    DrawText(svg, 12, 60, "no polynomial pairs");
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    DrawPair(svg, i + 1, pairs[i], findings[i], tolerance,
             kCellWidth * static_cast<double>(i % columns),
             kHeader + kCellHeight * static_cast<double>(i / columns));
  }
  EndDocument(svg);
  return svg.str();
}

}  // namespace zendrik
