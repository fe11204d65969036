#include "operations/SvgDrawing.h"

#include <cmath>

#include "coeftext/NumberText.h"
#include "fileio/EscapedText.h"

namespace zendrik::svg {

// Control characters and bytes that are no UTF-8 (a file name may hold them) have no place in an
// XML document, so they are shown escaped first.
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

void DrawText(std::ostream& svg, double x, double y, const std::string& text,
              const std::string& attributes) {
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

void BeginDocument(std::ostream& svg, double width, double height, const std::string& title) {
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"" << kFont << "\" font-size=\"12\">\n"
      << "<title>" << Escaped(title) << "</title>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
      << "\" fill=\"white\"/>\n";
  DrawText(svg, 12, 24, title, " font-size=\"16\"");
}

void EndDocument(std::ostream& svg) {
  svg << "</svg>\n";
}

}  // namespace zendrik::svg
