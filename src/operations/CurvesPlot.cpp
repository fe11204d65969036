/*
 * Turns pairs and their CheckCurve findings into a plot description, with no drawing done here.
 * PairCell writes the heading and status of a pair and, if it could be sampled, adds the curve
 * chart and the error chart below it. Both charts evaluate the polynomials afresh on a coarser
 * grid than CheckCurve used, and take only the worst round trip from the findings, so pair and
 * findings have to belong together. CurvesFigure gathers a cell for each pair, PairCurvesFigure
 * holds a single one.
 */
#include "operations/CurvesPlot.h"

#include <algorithm>
#include <cmath>

#include "coeftext/NumberText.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using plot::Ink;

// Both charts use the same left edge and width, 520 - 78 - 20 = 422, so a temperature stands at
// the same place in each. The curve chart spans 62 to 312 from the top of the cell and the error
// chart 346 to 426; a change to one height has to keep them apart and within 470.
constexpr double kCellWidth = 520;
constexpr double kCellHeight = 470;
constexpr double kLeft = 78, kRight = 20;
constexpr double kCurveTop = 62, kCurveHeight = 250;
constexpr double kErrorTop = 346, kErrorHeight = 80;
// Far fewer than kCurveSteps: a narrow turn that CheckCurve found may fall between two drawn
// points.
constexpr int kCurvePoints = 400;
constexpr int kInversePoints = 36;

// The first failing reason wins, and the order matters: the later fields mean something only after
// the earlier tests. front() needs findings made by CheckCurve, where evaluated stays false only
// if at least one problem was recorded.
std::string StatusText(const CurveFindings& findings) {
  if (!findings.evaluated)
    return "FAIL: " + findings.problems.front();
  if (!findings.monotonic)
    return "FAIL: forward curve not monotonic";
  if (findings.samplesInside == 0)
    return "FAIL: forward values miss the inverse's bounds";
  return std::string(messages::ResultText(findings.passed)) + ": round trip max " +
         RoundedText(findings.worstError, 3) + " at " + RoundedText(findings.worstTemperature, 6);
}

// The forward curve, and the inverse's points over the EMFs that both polynomials cover; an
// inverse temperature off the plot is drawn at its edge in red.
plot::Chart CurvesChart(const PolynomialPair& pair, const CurveFindings& findings) {
  const Polynomial& forward = pair.forward;
  const Polynomial& inverse = pair.inverse;
  const plot::Range xs{forward.lowerBound, forward.upperBound};
  std::vector<double> ts(kCurvePoints + 1), emfs(kCurvePoints + 1);
  // Starts inside out, so the first value sets both ends. A NaN value changes neither, because
  // std::min and std::max return their first argument when the comparison is false.
  plot::Range emfRange{INFINITY, -INFINITY};
  for (int i = 0; i <= kCurvePoints; ++i) {
    // The last point is the bound itself, as in SampleAt, so rounding cannot carry it past the
    // axis.
    ts[i] = i == kCurvePoints ? xs.high : xs.low + xs.Span() * i / kCurvePoints;
    emfs[i] = EvaluateHorner(forward.coefficients, ts[i]);
    emfRange = {std::min(emfRange.low, emfs[i]), std::max(emfRange.high, emfs[i])};
  }
  plot::Chart chart;
  chart.area = {kLeft, kCurveTop, kCellWidth - kLeft - kRight, kCurveHeight};
  chart.x = plot::AxisOver(xs, 5, "");
  chart.y = plot::AxisOver(plot::Padded(plot::Drawable(emfRange), 0.05), 5, "EMF (forward output)");
  const plot::Range ys = chart.y.range;

  plot::Polyline curve{{}, Ink::kForward, 2};
  for (int i = 0; i <= kCurvePoints; ++i)
    curve.points.push_back({ts[i], std::clamp(emfs[i], ys.low, ys.high)});
  chart.lines.push_back(std::move(curve));

  // Where the two EMF ranges do not meet, low ends up above high and the loop below draws nothing:
  // forward values 0 to 20 with inverse bounds 30 to 50 give 30 and 20.
  const plot::Range shared{std::max(emfRange.low, inverse.lowerBound),
                           std::min(emfRange.high, inverse.upperBound)};
  for (int i = 0; shared.Span() >= 0 && i <= kInversePoints; ++i) {
    const double emf = shared.low + shared.Span() * i / kInversePoints;
    const double t = EvaluateHorner(inverse.coefficients, emf);
    const bool inside = t >= xs.low && t <= xs.high;
    // std::clamp would hand a NaN straight through, so it is placed at the left edge by hand;
    // inside is false for it, which gives it the alarm colour.
    const double shown = std::isnan(t) ? xs.low : std::clamp(t, xs.low, xs.high);
    chart.marks.push_back(
        {{shown, emf}, plot::Marker::kCircle, inside ? Ink::kInverse : Ink::kAlarm});
  }
  // With no sample inside, worstTemperature still has its initial 0 and marks no real point.
  if (findings.samplesInside > 0) {
    const double emf = EvaluateHorner(forward.coefficients, findings.worstTemperature);
    chart.marks.push_back({{findings.worstTemperature, emf}, plot::Marker::kCross, Ink::kAlarm});
  }
  chart.legend = {{plot::Sample::kLine, Ink::kForward, "forward"},
                  {plot::Sample::kCircle, Ink::kInverse, "inverse: (inverse(E), E)"},
                  {plot::Sample::kCross, Ink::kAlarm, "worst round trip"}};
  return chart;
}

// inverse(forward(t)) - t where forward(t) lies within the inverse's bounds, with the
// tolerance as dashed lines.
plot::Chart ErrorChart(const PolynomialPair& pair, const CurveFindings& findings,
                       double tolerance) {
  const plot::Range xs{pair.forward.lowerBound, pair.forward.upperBound};
  // An infinite or NaN error cannot scale an axis; the tolerance alone then sets it.
  const double worst = std::isfinite(findings.worstError) ? findings.worstError : 0.0;
  // Leaves room around both the tolerance lines and the worst error: tolerance 0.5 and worst 2
  // give max(0.625, 2.2) = 2.2. The 1e-9 keeps the axis from shrinking to nothing when both are 0.
  const double limit = std::max({tolerance * 1.25, worst * 1.1, 1e-9});
  plot::Chart chart;
  chart.area = {kLeft, kErrorTop, kCellWidth - kLeft - kRight, kErrorHeight};
  chart.x = plot::AxisOver(xs, 5, "temperature (forward input)");
  chart.y = plot::AxisOver({-limit, limit}, 2, "round trip");
  chart.band = {-tolerance, tolerance};
  plot::Polyline piece{{}, Ink::kInverse, 1.5};
  // Adds a copy of the piece and empties only its points, so the next piece keeps the ink and line
  // width. Without the split, a line would be drawn across the gap.
  const auto flush = [&] {
    if (!piece.points.empty())
      chart.lines.push_back(piece);
    piece.points.clear();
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
    piece.points.push_back({t, std::clamp(error, -limit, limit)});
  }
  flush();
  if (findings.samplesInside > 0 && std::isfinite(findings.worstError)) {
    const double t = findings.worstTemperature;
    // Computed again because worstError is an absolute value, while this chart needs the sign to
    // place the cross above or below zero.
    const double error =
        EvaluateHorner(pair.inverse.coefficients, EvaluateHorner(pair.forward.coefficients, t)) - t;
    chart.marks.push_back(
        {{t, std::clamp(error, -limit, limit)}, plot::Marker::kCross, Ink::kAlarm});
  }
  chart.labels.push_back({{chart.area.Right() - 4, chart.area.top + 13},
                          "\xC2\xB1" + RoundedText(tolerance, 6) + " tolerance",
                          plot::Label::kTextSize,
                          Ink::kAlarm,
                          false,
                          plot::Anchor::kEnd});
  return chart;
}

plot::Cell PairCell(std::size_t number, const PolynomialPair& pair, const CurveFindings& findings,
                    double tolerance) {
  plot::Cell cell;
  cell.labels.push_back({{kLeft, 22},
                         "pair " + std::to_string(number) + ": forward type " +
                             std::to_string(pair.forward.thermocoupleType) + ", inverse type " +
                             std::to_string(pair.inverse.thermocoupleType),
                         15,
                         Ink::kText,
                         true});
  cell.labels.push_back({{kLeft, 42},
                         StatusText(findings),
                         plot::Label::kTextSize,
                         findings.passed ? Ink::kPass : Ink::kAlarm});
  // Pairs that were not sampled may have infinite or reversed bounds, which give no axis, so their
  // cell carries the two labels alone.
  if (findings.evaluated) {
    cell.charts.push_back(CurvesChart(pair, findings));
    cell.charts.push_back(ErrorChart(pair, findings, tolerance));
  }
  return cell;
}

}  // namespace

// findings needs at least as many entries as pairs, since it is indexed without a check. Numbers
// shown start at 1.
plot::Figure CurvesFigure(const std::string& title, const std::vector<PolynomialPair>& pairs,
                          const std::vector<CurveFindings>& findings, double tolerance) {
  plot::Figure figure{title, kCellWidth, kCellHeight, {}, "no polynomial pairs"};
  for (std::size_t i = 0; i < pairs.size(); ++i)
    figure.cells.push_back(PairCell(i + 1, pairs[i], findings[i], tolerance));
  return figure;
}

plot::Figure PairCurvesFigure(const std::string& title, std::size_t number,
                              const PolynomialPair& pair, const CurveFindings& findings,
                              double tolerance) {
  return {title, kCellWidth, kCellHeight, {PairCell(number, pair, findings, tolerance)}, {}};
}

}  // namespace zendrik
