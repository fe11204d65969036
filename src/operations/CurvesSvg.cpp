#include "operations/CurvesSvg.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fileio/EscapedText.h"
#include "operations/NumberText.h"

namespace zendrik {
namespace {

constexpr double kCellWidth = 520;
constexpr double kCellHeight = 470;
constexpr double kHeader = 36;  // the document's own title
constexpr double kLeft = 78, kRight = 20;
constexpr double kCurveTop = 62, kCurveHeight = 250;
constexpr double kErrorTop = 346, kErrorHeight = 80;
constexpr int kCurvePoints = 400;
constexpr int kInversePoints = 36;
constexpr char kFont[] = "DejaVu Sans, Verdana, Arial, sans-serif";
constexpr char kForwardColour[] = "#1f5fa8";
constexpr char kInverseColour[] = "#e07b00";
constexpr char kAlarmColour[] = "#c00000";
// The report's notes and table: lines, margins and the width of a character, at 12 pixels.
constexpr double kMargin = 12;
constexpr double kLineHeight = 18;
constexpr char kFixedFont[] = "DejaVu Sans Mono, Consolas, Courier New, monospace";
constexpr double kFixedAdvance = 7.3;         // DejaVu Sans Mono advances 0.602 em
constexpr double kProportionalAdvance = 6.8;  // an average character of the proportional font
constexpr std::size_t kColumnGap = 3;

// Text as XML character data. Control characters and bytes that are no UTF-8 (a file name may
// hold them) have no place in an XML document, so they are shown escaped first.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : fileio::EscapeControlCharacters(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string N(double value) {
  return RoundedText(value, 6);
}

struct Range {
  double low;
  double high;
  double Span() const { return high - low; }
};

// A range that can be drawn: finite and not empty.
Range Drawable(Range range) {
  if (!std::isfinite(range.low) || !std::isfinite(range.high))
    return {-1, 1};
  if (!(range.Span() > 0))
    return {range.low - 1, range.low + 1};
  return range;
}

Range Padded(Range range, double share) {
  const double pad = range.Span() * share;
  return {range.low - pad, range.high + pad};
}

// Ticks at 1, 2 or 5 times a power of ten, about `count` of them.
std::vector<double> Ticks(Range range, int count) {
  const double raw = range.Span() / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double step = power * (fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10);
  std::vector<double> ticks;
  for (double k = std::ceil(range.low / step); k * step <= range.high + step * 1e-9; ++k) {
    ticks.push_back(k * step == 0.0 ? 0.0 : k * step);  // no "-0" label
  }
  return ticks;
}

// A rectangle of the picture that shows the values of two ranges.
class Frame {
 public:
  Frame(double left, double top, double width, double height, Range xs, Range ys, int yTicks = 5)
      : left_(left), top_(top), width_(width), height_(height), xs_(xs), ys_(ys), yTicks_(yTicks) {}
  double X(double value) const { return left_ + (value - xs_.low) / xs_.Span() * width_; }
  double Y(double value) const { return top_ + height_ - (value - ys_.low) / ys_.Span() * height_; }
  double Left() const { return left_; }
  double Right() const { return left_ + width_; }
  double Top() const { return top_; }
  double Bottom() const { return top_ + height_; }
  Range xs() const { return xs_; }
  Range ys() const { return ys_; }
  int yTicks() const { return yTicks_; }

 private:
  double left_, top_, width_, height_;
  Range xs_, ys_;
  int yTicks_;
};

void DrawText(std::ostream& svg, double x, double y, const std::string& text,
              const std::string& attributes = "") {
  svg << "<text x=\"" << N(x) << "\" y=\"" << N(y) << "\"" << attributes << ">" << Escaped(text)
      << "</text>\n";
}

void DrawLine(std::ostream& svg, double x1, double y1, double x2, double y2,
              const std::string& attributes) {
  svg << "<line x1=\"" << N(x1) << "\" y1=\"" << N(y1) << "\" x2=\"" << N(x2) << "\" y2=\"" << N(y2)
      << "\" " << attributes << "/>\n";
}

void DrawAxes(std::ostream& svg, const Frame& frame, const std::string& xTitle,
              const std::string& yTitle) {
  for (const double tick : Ticks(frame.xs(), 5)) {
    const double x = frame.X(tick);
    DrawLine(svg, x, frame.Top(), x, frame.Bottom(), "stroke=\"#e4e4e4\"");
    DrawLine(svg, x, frame.Bottom(), x, frame.Bottom() + 5, "stroke=\"#444\"");
    DrawText(svg, x, frame.Bottom() + 18, RoundedText(tick, 6), " text-anchor=\"middle\"");
  }
  for (const double tick : Ticks(frame.ys(), frame.yTicks())) {
    const double y = frame.Y(tick);
    DrawLine(svg, frame.Left(), y, frame.Right(), y, "stroke=\"#e4e4e4\"");
    DrawLine(svg, frame.Left() - 5, y, frame.Left(), y, "stroke=\"#444\"");
    DrawText(svg, frame.Left() - 8, y + 4, RoundedText(tick, 6), " text-anchor=\"end\"");
  }
  svg << "<rect x=\"" << N(frame.Left()) << "\" y=\"" << N(frame.Top()) << "\" width=\""
      << N(frame.Right() - frame.Left()) << "\" height=\"" << N(frame.Bottom() - frame.Top())
      << "\" fill=\"none\" stroke=\"#444\"/>\n";
  if (!xTitle.empty()) {
    DrawText(svg, (frame.Left() + frame.Right()) / 2, frame.Bottom() + 36, xTitle,
             " text-anchor=\"middle\"");
  }
  const double x = frame.Left() - 62, y = (frame.Top() + frame.Bottom()) / 2;
  DrawText(svg, x, y, yTitle,
           " text-anchor=\"middle\" transform=\"rotate(-90 " + N(x) + " " + N(y) + ")\"");
}

void DrawCross(std::ostream& svg, double x, double y) {
  svg << "<path d=\"M " << N(x - 7) << " " << N(y - 7) << " L " << N(x + 7) << " " << N(y + 7)
      << " M " << N(x - 7) << " " << N(y + 7) << " L " << N(x + 7) << " " << N(y - 7)
      << "\" stroke=\"" << kAlarmColour << "\" stroke-width=\"2.5\"/>\n";
}

void DrawCircle(std::ostream& svg, double x, double y, const char* colour) {
  svg << "<circle cx=\"" << N(x) << "\" cy=\"" << N(y) << "\" r=\"3.5\" fill=\"none\" stroke=\""
      << colour << "\" stroke-width=\"1.5\"/>\n";
}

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
           std::string(" fill=\"") + (findings.passed ? "#207020" : kAlarmColour) + "\"");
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

void Open(std::ostream& svg, const std::string& title, double width, double height) {
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"" << kFont << "\" font-size=\"12\">\n"
      << "<title>" << Escaped(title) << "</title>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
      << "\" fill=\"white\"/>\n";
  DrawText(svg, 12, 24, title, " font-size=\"16\"");
}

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
  Open(svg, title, grid.Width(), kHeader + grid.Height());
  DrawPairs(svg, pairs, findings, tolerance, grid, kHeader);
  svg << "</svg>\n";
  return svg.str();
}

std::string PairCurvesSvg(const std::string& title, std::size_t number, const PolynomialPair& pair,
                          const CurveFindings& findings, double tolerance) {
  std::ostringstream svg;
  Open(svg, title, kCellWidth, kHeader + kCellHeight);
  DrawPair(svg, number, pair, findings, tolerance, 0, kHeader);
  svg << "</svg>\n";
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
  Open(svg, title, width, plotsTop + grid.Height());
  for (std::size_t i = 0; i < noteLines.size(); ++i)
    DrawText(svg, kMargin, kHeader + 14 + kLineHeight * static_cast<double>(i), noteLines[i]);
  DrawTable(svg, table, columns, tableTop);
  DrawPairs(svg, pairs, findings, tolerance, grid, plotsTop);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace zendrik
