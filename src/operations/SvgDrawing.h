#pragma once

// The pieces that the pictures of this layer are written with: plain SVG 1.1 text, a frame that
// maps values onto a rectangle, axes with ticks, marks and the document around them.

#include <ostream>
#include <string>

#include "operations/Plot.h"

namespace zendrik::svg {

inline constexpr char kFont[] = "DejaVu Sans, Verdana, Arial, sans-serif";

// Text as XML character data: the characters that XML reserves escaped. Control characters and
// bytes that are no UTF-8 (a file name may hold them) have no place in an XML document, so they
// are shown escaped first.
std::string Escaped(const std::string& text);

// A coordinate or a value, with at most 6 significant digits.
std::string N(double value);

// A rectangle of the picture that shows the values of two ranges.
class Frame {
 public:
  Frame(double left, double top, double width, double height, plot::Range xs, plot::Range ys)
      : left_(left), top_(top), width_(width), height_(height), xs_(xs), ys_(ys) {}
  double X(double value) const { return left_ + (value - xs_.low) / xs_.Span() * width_; }
  double Y(double value) const { return top_ + height_ - (value - ys_.low) / ys_.Span() * height_; }
  double Left() const { return left_; }
  double Right() const { return left_ + width_; }
  double Top() const { return top_; }
  double Bottom() const { return top_ + height_; }

 private:
  double left_, top_, width_, height_;
  plot::Range xs_, ys_;
};

void DrawText(std::ostream& svg, double x, double y, const std::string& text,
              const std::string& attributes = "");
void DrawLine(std::ostream& svg, double x1, double y1, double x2, double y2,
              const std::string& attributes);
// Grid lines, ticks with their labels, the frame, and the titles of both axes.
void DrawAxes(std::ostream& svg, const Frame& frame, const plot::Axis& x, const plot::Axis& y);
void DrawCross(std::ostream& svg, double x, double y, const char* colour);
void DrawCircle(std::ostream& svg, double x, double y, const char* colour);

// The XML declaration, the svg element with its size, the title and a white background; then
// the document's own title in its top left corner.
void BeginDocument(std::ostream& svg, double width, double height, const std::string& title);
void EndDocument(std::ostream& svg);

}  // namespace zendrik::svg
