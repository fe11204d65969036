/*
 * Writes the basic SVG elements as text straight to the caller's stream, keeping no state between
 * calls. BeginDocument must come first and EndDocument last, with the drawing calls between them
 * in painting order. Coordinates arrive in picture units; only DrawAxes takes values of the axes,
 * which it maps through the Frame. Text content is escaped in DrawText, whereas attribute strings
 * are written as given, so callers must pass well-formed ones.
 */
#include "operations/SvgDrawing.h"

#include "coeftext/NumberText.h"
#include "fileio/EscapedText.h"

namespace zendrik::svg {

// Control characters and bytes that are no UTF-8 (a file name may hold them) have no place in an
// XML document, so they are shown escaped first.
std::string Escaped(const std::string& text) {
  std::string escaped;
  // Each byte is looked at once, so the & of an added entity is not escaped again: "a<b" becomes
  // "a&lt;b". Going byte by byte is fine for UTF-8, whose multi-byte characters contain no ASCII
  // bytes.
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

// Six significant digits leave hundredths on a coordinate in the thousands: 1234.567 becomes
// 1234.57.
std::string N(double value) {
  return RoundedText(value, 6);
}

// The attributes follow the quote of y directly, so they must begin with a space or be empty;
// DrawLine adds that space itself.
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

// The grid lines use the full frame, while the short tick lines start at its edge and point
// outwards, below for x and to the left for y.
void DrawAxes(std::ostream& svg, const Frame& frame, const plot::Axis& x, const plot::Axis& y) {
  using namespace plot::layout;
  const std::string grid = std::string("stroke=\"") + plot::SvgColourOf(plot::Ink::kGrid) + "\"";
  const std::string tick = std::string("stroke=\"") + plot::SvgColourOf(plot::Ink::kMuted) + "\"";
  for (const plot::Tick& mark : x.ticks) {
    const double at = frame.X(mark.value);
    DrawLine(svg, at, frame.Top(), at, frame.Bottom(), grid);
    DrawLine(svg, at, frame.Bottom(), at, frame.Bottom() + kTickLength, tick);
    DrawText(svg, at, frame.Bottom() + kXTickLabelDrop, mark.label, " text-anchor=\"middle\"");
  }
  for (const plot::Tick& mark : y.ticks) {
    const double at = frame.Y(mark.value);
    DrawLine(svg, frame.Left(), at, frame.Right(), at, grid);
    DrawLine(svg, frame.Left() - kTickLength, at, frame.Left(), at, tick);
    // The label ends left of the tick, and its baseline is lowered a little so that the digits are
    // centred on the tick's height.
    DrawText(svg, frame.Left() - kYTickLabelGap, at + kYTickLabelDrop, mark.label,
             " text-anchor=\"end\"");
  }
  // Drawn after the grid, so that grid lines at the ends of a range do not paint over the frame;
  // with no fill it leaves the grid visible.
  svg << "<rect x=\"" << N(frame.Left()) << "\" y=\"" << N(frame.Top()) << "\" width=\""
      << N(frame.Right() - frame.Left()) << "\" height=\"" << N(frame.Bottom() - frame.Top())
      << "\" fill=\"none\" stroke=\"" << plot::SvgColourOf(plot::Ink::kMuted) << "\"/>\n";
  if (!x.title.empty()) {
    DrawText(svg, (frame.Left() + frame.Right()) / 2, frame.Bottom() + kXTitleDrop, x.title,
             " text-anchor=\"middle\"");
  }
  const double titleX = frame.Left() - kYTitleGap, titleY = (frame.Top() + frame.Bottom()) / 2;
  // The rotation names the text's own anchor as its centre; without it SVG would turn the text
  // about the origin and move it away. Turned by -90 degrees, the title reads from bottom to top,
  // centred on the frame's height.
  DrawText(svg, titleX, titleY, y.title,
           " text-anchor=\"middle\" transform=\"rotate(-90 " + N(titleX) + " " + N(titleY) + ")\"");
}

// Two diagonals through the centre: at (100, 50), with a half size of 7, they run from (93, 43) to
// (107, 57) and from (93, 57) to (107, 43).
void DrawCross(std::ostream& svg, double x, double y, const char* colour) {
  constexpr double h = plot::layout::kCrossHalf;
  svg << "<path d=\"M " << N(x - h) << " " << N(y - h) << " L " << N(x + h) << " " << N(y + h)
      << " M " << N(x - h) << " " << N(y + h) << " L " << N(x + h) << " " << N(y - h)
      << "\" stroke=\"" << colour << "\" stroke-width=\"" << N(plot::layout::kCrossWidth)
      << "\"/>\n";
}

// Left unfilled so that a curve under the mark stays visible.
void DrawCircle(std::ostream& svg, double x, double y, const char* colour) {
  svg << "<circle cx=\"" << N(x) << "\" cy=\"" << N(y) << "\" r=\""
      << N(plot::layout::kCircleRadius) << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"" << N(plot::layout::kCircleWidth) << "\"/>\n";
}

// The viewBox repeats width and height, so one picture unit is one SVG pixel at the natural size
// and the whole scales together. The white rectangle has to precede all drawing, since it covers
// the full area.
void BeginDocument(std::ostream& svg, double width, double height, const std::string& title) {
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"" << kFont << "\" font-size=\"12\">\n"
      << "<title>" << Escaped(title) << "</title>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
      << "\" fill=\"white\"/>\n";
  // The title element above is not painted in the picture, so the title is written again as
  // visible text, with its own size in place of the root's 12.
  DrawText(svg, plot::layout::kTitleX, plot::layout::kTitleBaseline, title,
           " font-size=\"" + N(plot::layout::kTitleSize) + "\"");
}

void EndDocument(std::ostream& svg) {
  svg << "</svg>\n";
}

}  // namespace zendrik::svg
