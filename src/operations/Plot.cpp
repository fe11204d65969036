/*
 * Supplies the colours, ranges, ticks and grid positions that pictures are built from and drawn
 * with. A raw range goes through Drawable before anything divides by its span; Ticks, AxisOver and
 * the Chart mappings rely on that span being positive. The Figure methods all derive from the
 * number of cells, so columns, rows, size and corners agree without any stored layout.
 */
#include "operations/Plot.h"

#include <algorithm>
#include <cmath>

#include "coeftext/NumberText.h"

namespace zendrik::plot {

namespace {

struct Colour {
  Rgb rgb;
  const char* svg;
};

// Both forms of a colour stand in one place so that a painter using RGB and the SVG text match;
// "#444" is the short form of 0x44 three times.
Colour ColourOf(Ink ink) {
  switch (ink) {
    case Ink::kText:
      return {{0x00, 0x00, 0x00}, "#000"};
    case Ink::kMuted:
      return {{0x44, 0x44, 0x44}, "#444"};
    case Ink::kGrid:
      return {{0xe4, 0xe4, 0xe4}, "#e4e4e4"};
    case Ink::kLegendEdge:
      return {{0xcc, 0xcc, 0xcc}, "#ccc"};
    case Ink::kForward:
      return {{0x1f, 0x5f, 0xa8}, "#1f5fa8"};
    case Ink::kInverse:
      return {{0xe0, 0x7b, 0x00}, "#e07b00"};
    case Ink::kAlarm:
      return {{0xc0, 0x00, 0x00}, "#c00000"};
    case Ink::kPass:
      return {{0x20, 0x70, 0x20}, "#207020"};
  }
  // Reached only by a value that names no Ink; the switch has no default, so a compiler can warn
  // when a new Ink lacks a case.
  return {{0x00, 0x00, 0x00}, "#000"};
}

}  // namespace

Rgb RgbOf(Ink ink) {
  return ColourOf(ink).rgb;
}

const char* SvgColourOf(Ink ink) {
  return ColourOf(ink).svg;
}

// A single value is centred in a span of 2: 5 to 5 becomes 4 to 6. A reversed range is likewise
// replaced around its low end.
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

// The step is the rough spacing rounded to 1, 2, 5 or 10 times its power of ten. For 0 to 100 and
// a count of 5, raw is 20, power 10 and fraction 2, so the step is 20 and six ticks result.
std::vector<double> Ticks(Range range, int count) {
  const double raw = range.Span() / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double step = power * (fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10);
  std::vector<double> ticks;
  // Multiplying k afresh keeps rounding errors from adding up, and the small allowance keeps a
  // last tick that rounding puts just above the high end.
  for (double k = std::ceil(range.low / step); k * step <= range.high + step * 1e-9; ++k) {
    ticks.push_back(k * step == 0.0 ? 0.0 : k * step);  // no "-0" label
  }
  return ticks;
}

Axis AxisOver(Range range, int ticks, std::string title) {
  Axis axis{range, {}, std::move(title)};
  for (const double value : Ticks(range, ticks))
    axis.ticks.push_back({value, RoundedText(value, 6)});
  return axis;
}

double Chart::X(double value) const {
  return area.left + (value - x.range.low) / x.range.Span() * area.width;
}

// Picture y grows downwards, so the low value lies at the bottom edge: with top 20, height 100 and
// a range of 0 to 10, value 10 gives 20 and value 0 gives 120.
double Chart::Y(double value) const {
  return area.top + area.height - (value - y.range.low) / y.range.Span() * area.height;
}

std::size_t Figure::Columns() const {
  return cells.size() <= 1 ? 1 : cells.size() <= 4 ? 2 : 3;
}

// Rounds up: five cells in three columns give (5 + 2) / 3 = 2 rows. No cells still count as one
// row, which leaves room for the empty note.
std::size_t Figure::Rows() const {
  return std::max<std::size_t>(1, (cells.size() + Columns() - 1) / Columns());
}

double Figure::Width() const {
  return cellWidth * static_cast<double>(Columns());
}

double Figure::Height() const {
  return kHeader + cellHeight * static_cast<double>(Rows());
}

// Cells fill row by row: in three columns, index 4 is the second cell of the second row.
Point Figure::CellCorner(std::size_t index) const {
  return {cellWidth * static_cast<double>(index % Columns()),
          kHeader + cellHeight * static_cast<double>(index / Columns())};
}

}  // namespace zendrik::plot
