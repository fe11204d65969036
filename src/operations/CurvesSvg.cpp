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
// The report's notes and table: lines, margins and the width of a character, at 12 pixels.
constexpr double kMargin = 12;
constexpr double kLineHeight = 18;
constexpr char kFixedFont[] = "DejaVu Sans Mono, Consolas, Courier New, monospace";
constexpr double kFixedAdvance = 7.3;         // DejaVu Sans Mono advances 0.602 em
constexpr double kProportionalAdvance = 6.8;  // an average character of the proportional font
constexpr std::size_t kColumnGap = 3;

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

// The plots of several pairs side by side: one, two or three columns.
class Grid {
 public:
  explicit Grid(std::size_t pairs)
      : pairs_(pairs),
        columns_(pairs <= 1   ? 1
                 : pairs <= 4 ? 2
                              : 3),
        rows_(std::max<std::size_t>(1, (pairs + columns_ - 1) / columns_)) {}
  double Width() const { return kCellWidth * static_cast<double>(columns_); }
  double Height() const { return kCellHeight * static_cast<double>(rows_); }
  double X(std::size_t index) const { return kCellWidth * static_cast<double>(index % columns_); }
  double Y(std::size_t index) const { return kCellHeight * static_cast<double>(index / columns_); }

 private:
  std::size_t pairs_;
  std::size_t columns_;
  std::size_t rows_;
};

void DrawPairs(std::ostream& svg, const std::vector<PolynomialPair>& pairs,
               const std::vector<CurveFindings>& findings, double tolerance, const Grid& grid,
               double top) {
  if (pairs.empty())
    DrawText(svg, 12, top + 24, "no polynomial pairs");
  for (std::size_t i = 0; i < pairs.size(); ++i)
    DrawPair(svg, i + 1, pairs[i], findings[i], tolerance, grid.X(i), top + grid.Y(i));
}

// Characters of UTF-8 text, for the fixed-width table: continuation bytes take no room.
std::size_t Columns(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Where each column of the table starts, and after the last one where the table ends.
std::vector<double> ColumnStarts(const std::vector<std::vector<std::string>>& table) {
  std::vector<std::size_t> widths;
  for (const std::vector<std::string>& row : table) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], Columns(row[c]));
  }
  std::vector<double> starts{kMargin};
  for (const std::size_t width : widths)
    starts.push_back(starts.back() + kFixedAdvance * static_cast<double>(width + kColumnGap));
  return starts;
}

void DrawTable(std::ostream& svg, const std::vector<std::vector<std::string>>& table,
               const std::vector<double>& columns, double top) {
  svg << "<g font-family=\"" << kFixedFont << "\">\n";
  for (std::size_t r = 0; r < table.size(); ++r) {
    const std::vector<std::string>& row = table[r];
    const bool failed = r > 0 && !row.empty() && row.back() != "pass";
    std::string attributes = r == 0 ? " font-weight=\"bold\"" : "";
    if (failed)
      attributes += std::string(" fill=\"") + kAlarmColour + "\" font-weight=\"bold\"";
    const double y = top + 14 + kLineHeight * static_cast<double>(r);
    for (std::size_t c = 0; c < row.size(); ++c)
      DrawText(svg, columns[c], y, row[c], attributes);
  }
  svg << "</g>\n";
}

// Notes wrapped between words to about the width given, in the proportional font.
std::vector<std::string> Wrapped(const std::vector<std::string>& notes, double width) {
  const auto most = static_cast<std::size_t>(std::max(20.0, width / kProportionalAdvance));
  std::vector<std::string> lines;
  for (const std::string& note : notes) {
    std::istringstream words(note);
    std::string line;
    for (std::string word; words >> word;) {
      if (!line.empty() && Columns(line) + 1 + Columns(word) > most) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string CurvesSvg(const std::string& title, const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  const Grid grid(pairs.size());
  std::ostringstream svg;
  BeginDocument(svg, grid.Width(), kHeader + grid.Height(), title);
  DrawPairs(svg, pairs, findings, tolerance, grid, kHeader);
  EndDocument(svg);
  return svg.str();
}

std::string PairCurvesSvg(const std::string& title, std::size_t number, const PolynomialPair& pair,
                          const CurveFindings& findings, double tolerance) {
  std::ostringstream svg;
  BeginDocument(svg, kCellWidth, kHeader + kCellHeight, title);
  DrawPair(svg, number, pair, findings, tolerance, 0, kHeader);
  EndDocument(svg);
  return svg.str();
}

std::string ReportSvg(const std::string& title, const std::vector<std::string>& notes,
                      const std::vector<std::vector<std::string>>& table,
                      const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  const Grid grid(pairs.size());
  const std::vector<double> columns = ColumnStarts(table);
  const double width = std::max(grid.Width(), columns.back() + kMargin);
  const std::vector<std::string> noteLines = Wrapped(notes, width - 2 * kMargin);
  const double tableTop = kHeader + kLineHeight * static_cast<double>(noteLines.size()) + 8;
  const double plotsTop = tableTop + kLineHeight * static_cast<double>(table.size()) + 16;

  std::ostringstream svg;
  BeginDocument(svg, width, plotsTop + grid.Height(), title);
  for (std::size_t i = 0; i < noteLines.size(); ++i)
    DrawText(svg, kMargin, kHeader + 14 + kLineHeight * static_cast<double>(i), noteLines[i]);
  DrawTable(svg, table, columns, tableTop);
  DrawPairs(svg, pairs, findings, tolerance, grid, plotsTop);
  EndDocument(svg);
  return svg.str();
}

}  // namespace zendrik
