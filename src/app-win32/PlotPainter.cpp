/*
 * Turns one cell of a plot description into GDI calls. PaintCell fills the rectangle, clips to it
 * and gives a Painter the placement that PlaceCell works out; the functions in between hand the
 * Painter picture units, which it maps to pixels as it draws. Chart values take one step more,
 * through the chart's own X and Y, before they are picture units. Pens and fonts are made for a
 * single call and freed by Selected. What is drawn later covers what was drawn earlier, so the
 * order of the calls is also the stacking order.
 */
#include "app-win32/PlotPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

using namespace plot::layout;

// The pictures' sans-serif font where the SVG names DejaVu Sans, Verdana or Arial.
constexpr wchar_t kFontFace[] = L"Arial";

COLORREF Colour(plot::Ink ink) {
  const plot::Rgb rgb = plot::RgbOf(ink);
  return RGB(rgb.red, rgb.green, rgb.blue);
}

// A GDI object selected into the device for as long as it lives, then deleted.
class Selected {
 public:
  // Takes over `object`, which must not be used once this goes out of scope. The stock brushes
  // further down are not created here, so they are selected and put back by hand instead.
  Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
    m_previous = ::SelectObject(dc, object);
  }
  // The previous object goes back first, because a pen or font must not be deleted while it is
  // still selected into a device.
  ~Selected() {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_object);
  }
  // A copy would put back and delete the same handle a second time.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_previous;
};

// `width` is in device pixels already, while the dash lengths are worked out here from picture
// units and `scale`. The pen is geometric because a cosmetic one from ExtCreatePen can only be one
// pixel wide.
HPEN Pen(plot::Ink ink, int width, bool dashed, double scale) {
  LOGBRUSH brush = {BS_SOLID, Colour(ink), 0};
  if (!dashed)
    return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, width, &brush,
                          0, nullptr);
  // Whole pixels, at least one each, so that a small scale cannot make a dash or a gap vanish: a
  // length of 4 units at scale 0.1 rounds to 0 and is raised to 1.
  const DWORD dashes[] = {static_cast<DWORD>(std::max(1.0, std::round(kDash * scale))),
                          static_cast<DWORD>(std::max(1.0, std::round(kDashGap * scale)))};
  return ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &brush, 2, dashes);
}

// Draws shapes given in a cell's picture units. The device is borrowed and must outlive the
// painter. Each call puts back the pen, font and brush it selected, but Text leaves its alignment,
// colour and background mode set; PaintCell undoes those with RestoreDC.
class Painter {
 public:
  Painter(HDC dc, const CellPlacement& placement, double cellWidth)
      : m_dc(dc), m_at(placement), m_cellWidth(cellWidth) {}

  void Line(plot::Point from, plot::Point to, plot::Ink ink, double width, bool dashed = false) {
    const Selected pen(m_dc, Pen(ink, m_at.Length(width), dashed, m_at.scale));
    const POINT points[] = {m_at.Map(from), m_at.Map(to)};
    ::Polyline(m_dc, points, 2);
  }

  void Polyline(const std::vector<plot::Point>& cellPoints, plot::Ink ink, double width) {
    if (cellPoints.empty())
      return;
    // All points go into one call, so that the pen rounds the joins; segments drawn one by one
    // would each end flat and leave notches at the corners.
    std::vector<POINT> points;
    for (const plot::Point& point : cellPoints)
      points.push_back(m_at.Map(point));
    const Selected pen(m_dc, Pen(ink, m_at.Length(width), false, m_at.scale));
    ::Polyline(m_dc, points.data(), static_cast<int>(points.size()));
  }

  void Circle(plot::Point centre, plot::Ink ink) {
    const Selected pen(m_dc, Pen(ink, m_at.Length(kCircleWidth), false, m_at.scale));
    // A hollow brush keeps what lies inside the ring visible, such as a line that runs through the
    // mark.
    const HGDIOBJ brush = ::SelectObject(m_dc, ::GetStockObject(NULL_BRUSH));
    const POINT middle = m_at.Map(centre);
    // At least 2 pixels, so that a mark is still a ring at small scales. GDI leaves out the right
    // and bottom edges of the box, hence the + 1 below: radius 3 around 50 gives 47 to 54, with
    // three pixels on either side of pixel 50.
    const int radius = std::max(2, static_cast<int>(std::lround(kCircleRadius * m_at.scale)));
    ::Ellipse(m_dc, middle.x - radius, middle.y - radius, middle.x + radius + 1,
              middle.y + radius + 1);
    ::SelectObject(m_dc, brush);
  }

  void Cross(plot::Point centre, plot::Ink ink) {
    Line({centre.x - kCrossHalf, centre.y - kCrossHalf},
         {centre.x + kCrossHalf, centre.y + kCrossHalf}, ink, kCrossWidth);
    Line({centre.x - kCrossHalf, centre.y + kCrossHalf},
         {centre.x + kCrossHalf, centre.y - kCrossHalf}, ink, kCrossWidth);
  }

  // `from` has to be the top left corner and `to` the bottom right, since the + 1 that makes GDI
  // include the far edges is added to `to`. The edge is one pixel wide at any scale.
  void Rectangle(plot::Point from, plot::Point to, plot::Ink edge, bool whiteGround) {
    const Selected pen(m_dc, Pen(edge, 1, false, m_at.scale));
    const HGDIOBJ brush =
        ::SelectObject(m_dc, ::GetStockObject(whiteGround ? WHITE_BRUSH : NULL_BRUSH));
    const POINT a = m_at.Map(from), b = m_at.Map(to);
    ::Rectangle(m_dc, a.x, a.y, b.x + 1, b.y + 1);
    ::SelectObject(m_dc, brush);
  }

  // `at.y` is the baseline; `upright` false turns it a quarter to the left, as the y titles. A
  // text that this font sets wider than the SVG's and that would leave the cell is made smaller.
  void Text(plot::Point at, const std::string& text, double size, plot::Ink ink, bool bold,
            plot::Anchor anchor, bool upright = true) {
    if (text.empty())
      return;
    const std::wstring wide = Wide(text);
    const auto length = static_cast<int>(wide.size());
    LOGFONTW font = {};
    // A negative height asks for the height of the characters without the font's internal leading,
    // as a font size is meant: size 12 at scale 1.5 gives -18.
    font.lfHeight = -std::max(1, static_cast<int>(std::lround(size * m_at.scale)));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // In tenths of a degree, counter-clockwise, so 900 makes the text read upwards.
    font.lfEscapement = font.lfOrientation = upright ? 0 : 900;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    ::lstrcpynW(font.lfFaceName, kFontFace, LF_FACESIZE);
    // Only an upright text that starts at `at` and runs to the right is measured, against the
    // pixels left up to the cell's right edge. Centred, right-aligned and turned texts keep their
    // size.
    if (upright && anchor == plot::Anchor::kStart) {
      const double room = (m_cellWidth - at.x) * m_at.scale;
      // The trial font lives in this block only, so it is out of the device and deleted before the
      // final font is selected.
      const Selected trial(m_dc, ::CreateFontIndirectW(&font));
      SIZE extent = {};
      ::GetTextExtentPoint32W(m_dc, wide.c_str(), length, &extent);
      // The height shrinks by the same ratio as the width must: -20 with room for 150 pixels and a
      // text of 200 gives -15. Height 0 would ask GDI for its default size, hence the limit of -1.
      // A start at or beyond the right edge leaves no room to fit into, and the size stays.
      if (room > 0 && extent.cx > room)
        font.lfHeight = std::min(-1, static_cast<int>(font.lfHeight * room / extent.cx));
    }
    const Selected selected(m_dc, ::CreateFontIndirectW(&font));
    const UINT align = anchor == plot::Anchor::kMiddle ? TA_CENTER
                       : anchor == plot::Anchor::kEnd  ? TA_RIGHT
                                                       : TA_LEFT;
    ::SetTextAlign(m_dc, align | TA_BASELINE);
    ::SetTextColor(m_dc, Colour(ink));
    ::SetBkMode(m_dc, TRANSPARENT);
    const POINT point = m_at.Map(at);
    ::ExtTextOutW(m_dc, point.x, point.y, 0, nullptr, wide.c_str(), static_cast<UINT>(length),
                  nullptr);
  }

  void Label(const plot::Label& label) {
    Text(label.at, label.text, label.size, label.ink, label.bold, label.anchor);
  }

 private:
  HDC m_dc;
  CellPlacement m_at;
  double m_cellWidth;  // picture units
};

// The chart's values in the cell's picture units.
plot::Point InCell(const plot::Chart& chart, plot::Point value) {
  return {chart.X(value.x), chart.Y(value.y)};
}

// As the SVG writer draws them: grid lines, ticks with their labels, the frame, the titles.
void PaintAxes(Painter& painter, const plot::Chart& chart) {
  const plot::Rect& area = chart.area;
  for (const plot::Tick& tick : chart.x.ticks) {
    const double x = chart.X(tick.value);
    painter.Line({x, area.top}, {x, area.Bottom()}, plot::Ink::kGrid, 1);
    // Picture units grow downwards, so the tick hangs below the area, outside the frame.
    painter.Line({x, area.Bottom()}, {x, area.Bottom() + kTickLength}, plot::Ink::kMuted, 1);
    painter.Text({x, area.Bottom() + kXTickLabelDrop}, tick.label, plot::Label::kTextSize,
                 plot::Ink::kText, false, plot::Anchor::kMiddle);
  }
  for (const plot::Tick& tick : chart.y.ticks) {
    const double y = chart.Y(tick.value);
    painter.Line({area.left, y}, {area.Right(), y}, plot::Ink::kGrid, 1);
    painter.Line({area.left - kTickLength, y}, {area.left, y}, plot::Ink::kMuted, 1);
    painter.Text({area.left - kYTickLabelGap, y + kYTickLabelDrop}, tick.label,
                 plot::Label::kTextSize, plot::Ink::kText, false, plot::Anchor::kEnd);
  }
  // Comes after the grid, because a grid line at the end of an axis can fall on the area's edge
  // and would cover the frame there.
  painter.Rectangle({area.left, area.top}, {area.Right(), area.Bottom()}, plot::Ink::kMuted, false);
  painter.Text({(area.left + area.Right()) / 2, area.Bottom() + kXTitleDrop}, chart.x.title,
               plot::Label::kTextSize, plot::Ink::kText, false, plot::Anchor::kMiddle);
  painter.Text({area.left - kYTitleGap, (area.top + area.Bottom()) / 2}, chart.y.title,
               plot::Label::kTextSize, plot::Ink::kText, false, plot::Anchor::kMiddle, false);
}

// `x` is the left end of the samples and `y` the baseline of the first row's text; the box is laid
// around them and grows by kLegendRow with each entry.
void PaintLegend(Painter& painter, const std::vector<plot::LegendEntry>& legend, double x,
                 double y) {
  // GDI draws no half-transparent ground: the box is white, which the SVG's 85% white nearly is.
  painter.Rectangle(
      {x - kLegendBoxLeft, y - kLegendBoxTop},
      {x - kLegendBoxLeft + kLegendWidth,
       y - kLegendBoxTop + kLegendRow * static_cast<double>(legend.size()) + kLegendBoxBelow},
      plot::Ink::kLegendEdge, true);
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const plot::LegendEntry& entry = legend[i];
    const double row = y + kLegendRow * static_cast<double>(i);
    // Lines and rings are raised off the baseline to sit beside the letters. The cross is a
    // character, so it takes the baseline `row` itself.
    const double middle = row - kLegendSampleRaise;
    switch (entry.sample) {
      case plot::Sample::kLine:
        painter.Line({x, middle}, {x + kLegendLine, middle}, entry.ink, kLegendLineWidth);
        break;
      case plot::Sample::kCircle:
        painter.Circle({x + kLegendLine / 2, middle}, entry.ink);
        break;
      case plot::Sample::kCross:
        painter.Text({x + kLegendCrossIndent, row}, "\xC3\x97", plot::Label::kTextSize, entry.ink,
                     true, plot::Anchor::kStart);
        break;
    }
    painter.Text({x + kLegendTextIndent, row}, entry.text, plot::Label::kTextSize, plot::Ink::kText,
                 false, plot::Anchor::kStart);
  }
}

// In the SVG writer's order: axes, band, lines, marks, legend, labels.
void PaintChart(Painter& painter, const plot::Chart& chart) {
  PaintAxes(painter, chart);
  // Each value of the band is a y value of the chart and becomes a dashed line across the whole
  // area.
  for (const double value : chart.band) {
    const double y = chart.Y(value);
    painter.Line({chart.area.left, y}, {chart.area.Right(), y}, plot::Ink::kAlarm, 1, true);
  }
  // Nothing here cuts a line at the chart's area; only the clipping set in PaintCell bounds it.
  for (const plot::Polyline& line : chart.lines) {
    std::vector<plot::Point> points;
    for (const plot::Point& point : line.points)
      points.push_back(InCell(chart, point));
    painter.Polyline(points, line.ink, line.width);
  }
  for (const plot::Mark& mark : chart.marks) {
    if (mark.marker == plot::Marker::kCross)
      painter.Cross(InCell(chart, mark.at), mark.ink);
    else
      painter.Circle(InCell(chart, mark.at), mark.ink);
  }
  // The box has a height even with no entries, so an empty legend has to be skipped here.
  if (!chart.legend.empty()) {
    PaintLegend(painter, chart.legend, chart.area.left + kLegendInset,
                chart.area.top + kLegendDrop);
  }
  // Labels are in picture units already, unlike the lines and marks, and so do not pass through
  // InCell.
  for (const plot::Label& label : chart.labels)
    painter.Label(label);
}

}  // namespace

// The offset is added before rounding, so a point is off by half a pixel at most. With left 10.5,
// scale 2 and x 3.3 the sum 17.1 gives 17; rounding the parts would give 11 + 7 = 18.
POINT CellPlacement::Map(plot::Point at) const {
  return {static_cast<LONG>(std::lround(left + at.x * scale)),
          static_cast<LONG>(std::lround(top + at.y * scale))};
}

int CellPlacement::Length(double units) const {
  return std::max(1, static_cast<int>(std::lround(units * scale)));
}

CellPlacement PlaceCell(const plot::Figure& figure, const RECT& area) {
  const double width = area.right - area.left, height = area.bottom - area.top;
  // Written as a negated comparison so that a NaN is caught along with zero and negative sizes,
  // before the divisions below.
  if (!(figure.cellWidth > 0) || !(figure.cellHeight > 0))
    return {1.0, static_cast<double>(area.left), static_cast<double>(area.top)};
  // The tighter direction decides: a cell of 400 by 300 in a rectangle of 800 by 450 gets min(2,
  // 1.5) = 1.5, is 600 pixels wide and starts 100 pixels in from the left. The floor of 0.01 keeps
  // the scale above zero when the rectangle is empty.
  const double scale =
      std::max(0.01, std::min(width / figure.cellWidth, height / figure.cellHeight));
  return {scale, area.left + (width - figure.cellWidth * scale) / 2, static_cast<double>(area.top)};
}

void PaintCell(HDC dc, const RECT& area, const plot::Figure& figure, std::size_t cell) {
  ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // An index past the end leaves just the white ground.
  if (cell >= figure.cells.size())
    return;
  // The clip region and text settings made from here on last until RestoreDC below, so a return
  // added in between would leave them on the caller's device.
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  Painter painter(dc, PlaceCell(figure, area), figure.cellWidth);
  const plot::Cell& drawn = figure.cells[cell];
  for (const plot::Label& label : drawn.labels)
    painter.Label(label);
  for (const plot::Chart& chart : drawn.charts)
    PaintChart(painter, chart);
  ::RestoreDC(dc, saved);
}

}  // namespace zendrik::win32
