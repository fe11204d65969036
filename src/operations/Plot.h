#pragma once

// A picture of plots as data: cells in a grid, each with its labels and framed charts, and in
// a chart the axes with their ticks, lines and marks in the values of the axes, the tolerance
// band and a legend. The pictures of this layer are made as such a description once; the SVG
// writer (PlotSvg.h) and each desktop's painter draw from it, so that what a file shows and
// what a window shows cannot drift apart.
//
// Places in a cell are in picture units: an SVG pixel, with text of size 12 as the ordinary
// size. A drawer scales them as a whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zendrik::plot {

// The colours of the pictures by what they show; each drawer maps them to its own terms.
enum class Ink {
  kText,        // black
  kMuted,       // dark grey: ticks, frames, notes
  kGrid,        // light grey
  kLegendEdge,  // grey
  kForward,     // blue: the forward curve, the deviation function
  kInverse,     // orange: the inverse's points, the round trip, the calibration points
  kAlarm,       // red: the tolerance, the worst point, what failed
  kPass,        // green: what passed
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

Rgb RgbOf(Ink ink);
// The colour as SVG writes it ("#1f5fa8", "#444").
const char* SvgColourOf(Ink ink);

struct Range {
  double low = 0.0;
  double high = 0.0;
  double Span() const { return high - low; }
};

// A range that can be drawn: finite and not empty.
Range Drawable(Range range);
// The range widened by `share` of its span at each end.
Range Padded(Range range, double share);
// Ticks at 1, 2 or 5 times a power of ten, about `count` of them.
std::vector<double> Ticks(Range range, int count);

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Rect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

enum class Anchor { kStart, kMiddle, kEnd };

// A text in picture units; `at.y` is its baseline.
struct Label {
  Point at;
  std::string text;  // UTF-8
  double size = kTextSize;
  Ink ink = Ink::kText;
  bool bold = false;
  Anchor anchor = Anchor::kStart;

  static constexpr double kTextSize = 12;
};

// A line through points in the values of the chart's axes.
struct Polyline {
  std::vector<Point> points;
  Ink ink = Ink::kForward;
  double width = 2;  // picture units
};

enum class Marker {
  kCircle,  // open, for a value: an inverse's point, a calibration point
  kCross,   // for the worst point
};

struct Mark {
  Point at;  // in the values of the chart's axes
  Marker marker = Marker::kCircle;
  Ink ink = Ink::kInverse;
};

// What the legend shows before an entry's text.
enum class Sample { kLine, kCircle, kCross };

struct LegendEntry {
  Sample sample = Sample::kLine;
  Ink ink = Ink::kForward;
  std::string text;
};

struct Tick {
  double value = 0.0;
  std::string label;
};

struct Axis {
  Range range;
  std::vector<Tick> ticks;
  std::string title;  // none below the x axis when empty
};

// An axis over the range, with its ticks (about `ticks` of them) labelled as people read them.
Axis AxisOver(Range range, int ticks, std::string title);

// One framed plot: the values of two axes over a rectangle of the cell.
struct Chart {
  Rect area;  // picture units, in the cell
  Axis x;
  Axis y;
  std::vector<double> band;  // dashed lines across at these values of y: the tolerance
  std::vector<Polyline> lines;
  std::vector<Mark> marks;
  std::vector<LegendEntry> legend;  // in a box at the top left corner of the area
  std::vector<Label> labels;        // in the cell, drawn last

  // Where a value lies in the cell.
  double X(double value) const;
  double Y(double value) const;
};

// One pair's plot: its title and figures as labels, and its charts.
struct Cell {
  std::vector<Label> labels;
  std::vector<Chart> charts;
};

// The cells in a grid of one, two or three columns under the figure's title.
struct Figure {
  std::string title;
  double cellWidth = 0.0;
  double cellHeight = 0.0;
  std::vector<Cell> cells;
  std::string emptyNote;  // shown in place of the cells when there are none

  static constexpr double kHeader = 36;  // the title's room above the cells

  std::size_t Columns() const;
  std::size_t Rows() const;
  double Width() const;
  double Height() const;
  // The top left corner of a cell in the figure.
  Point CellCorner(std::size_t index) const;
};

// What the description leaves to its drawers, in picture units, so that each lays it out alike:
// the axes around a chart's area, the legend's box and rows, the marks, the dashes of the band
// and the figure's title.
namespace layout {
inline constexpr double kTickLength = 5;
inline constexpr double kXTickLabelDrop = 18;  // from the frame's bottom to the labels' baseline
inline constexpr double kYTickLabelGap = 8;    // from the frame's left edge to the labels' end
inline constexpr double kYTickLabelDrop = 4;   // from a tick to its label's baseline
inline constexpr double kXTitleDrop = 36;      // from the frame's bottom to the title's baseline
inline constexpr double kYTitleGap = 62;       // from the frame's left edge to the title's middle
inline constexpr double kLegendInset = 10;     // from the area's left edge to the samples
inline constexpr double kLegendDrop = 16;      // from the area's top to the first baseline
inline constexpr double kLegendRow = 18;
inline constexpr double kLegendWidth = 190;
inline constexpr double kLegendBoxLeft = 6;  // the box's edges around the rows
inline constexpr double kLegendBoxTop = 14;
inline constexpr double kLegendBoxBelow = 4;
inline constexpr double kLegendTextIndent = 26;
inline constexpr double kLegendLine = 20;  // a line sample's length
inline constexpr double kLegendLineWidth = 2;
inline constexpr double kLegendSampleRaise = 4;  // a sample's middle above the baseline
inline constexpr double kLegendCrossIndent = 4;  // where a cross sample's glyph starts
inline constexpr double kCircleRadius = 3.5;
inline constexpr double kCircleWidth = 1.5;
inline constexpr double kCrossHalf = 7;
inline constexpr double kCrossWidth = 2.5;
inline constexpr double kDash = 5;
inline constexpr double kDashGap = 4;
inline constexpr double kTitleX = 12;
inline constexpr double kTitleBaseline = 24;
inline constexpr double kTitleSize = 16;
inline constexpr double kEmptyNoteBaseline = 60;
}  // namespace layout

}  // namespace zendrik::plot
