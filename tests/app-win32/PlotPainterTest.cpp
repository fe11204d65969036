// The GDI painter draws a cell of the plot description where the description puts it: the
// marks, the lines and the band in their colours at the places the charts map their values to,
// scaled to the rectangle it is given.

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>

#include "app-win32/PlotPainter.h"
#include "calibration/Calibration.h"
#include "calibration/ReferenceFunction.h"
#include "operations/FitPlot.h"

namespace zendrik::win32 {
namespace {

COLORREF Colour(plot::Ink ink) {
  const plot::Rgb rgb = plot::RgbOf(ink);
  return RGB(rgb.red, rgb.green, rgb.blue);
}

// A device of its own, painted white before each drawing.
class Canvas {
 public:
  Canvas(int width, int height) : m_area{0, 0, width, height} {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_previous = ::SelectObject(m_dc, m_bitmap);
  }
  ~Canvas() {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  const RECT& area() const { return m_area; }
  // Whether any pixel within `radius` of the point has the colour.
  bool Near(POINT at, COLORREF colour, int radius = 2) const {
    for (int y = at.y - radius; y <= at.y + radius; ++y) {
      for (int x = at.x - radius; x <= at.x + radius; ++x) {
        if (::GetPixel(m_dc, x, y) == colour)
          return true;
      }
    }
    return false;
  }

 private:
  RECT m_area;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
};

plot::Figure TypeKFit() {
  calibration::FitRequest request;
  request.standard = 'K';
  request.ranges = {{0, 1000}};
  request.pairType = 2201;
  const auto& k = *calibration::FindStandard('K');
  int line = 1;
  for (const double t : {100.0, 400.0, 900.0})
    request.points.push_back({t, calibration::ReferenceEmf(k, t) + 0.004 * line, line++});
  const calibration::FitResult result = calibration::Fit(request);
  EXPECT_EQ(result.outcome, calibration::FitOutcome::kFitted) << result.problem;
  return FitFigure(request, result, "type K");
}

// At the cell's own size and at twice and three quarters of it: what the description holds is
// drawn where its charts map it.
class PlotPainterAtAScale : public ::testing::TestWithParam<double> {};

TEST_P(PlotPainterAtAScale, DrawsTheMarksLinesAndBandWhereTheChartsMapThem) {
  const plot::Figure figure = TypeKFit();
  ASSERT_FALSE(figure.cells.empty());
  const double scale = GetParam();
  Canvas canvas(static_cast<int>(figure.cellWidth * scale) + 40,
                static_cast<int>(figure.cellHeight * scale));
  PaintCell(canvas.dc(), canvas.area(), figure, 0);
  const CellPlacement at = PlaceCell(figure, canvas.area());
  EXPECT_NEAR(at.scale, scale, 0.01);
  EXPECT_EQ(::GetPixel(canvas.dc(), 0, 0), RGB(255, 255, 255));

  const plot::Chart& deviation = figure.cells[0].charts[0];
  const plot::Chart& reading = figure.cells[0].charts[1];
  const auto mapped = [&](const plot::Chart& chart, plot::Point value) {
    return at.Map({chart.X(value.x), chart.Y(value.y)});
  };
  // The deviation function's line and the points, the worst reading's cross, the band.
  const plot::Polyline& line = deviation.lines.front();
  EXPECT_TRUE(canvas.Near(mapped(deviation, line.points[line.points.size() / 2]),
                          Colour(plot::Ink::kForward)));
  ASSERT_FALSE(deviation.marks.empty());
  for (const plot::Mark& mark : deviation.marks) {
    const POINT centre = mapped(deviation, mark.at);
    const int radius = static_cast<int>(std::lround(plot::layout::kCircleRadius * scale));
    EXPECT_TRUE(canvas.Near({centre.x + radius, centre.y}, Colour(plot::Ink::kInverse)));
    EXPECT_FALSE(canvas.Near(centre, Colour(plot::Ink::kInverse), 0));  // an open circle
  }
  const plot::Mark& worst = reading.marks.front();
  ASSERT_EQ(worst.marker, plot::Marker::kCross);
  EXPECT_TRUE(canvas.Near(mapped(reading, worst.at), Colour(plot::Ink::kAlarm), 1));
  const POINT band = mapped(reading, {reading.x.range.low, reading.band.back()});
  const POINT across = {(band.x + mapped(reading, {reading.x.range.high, 0}).x) / 2, band.y};
  EXPECT_TRUE(canvas.Near(across, Colour(plot::Ink::kAlarm), 4));
}

INSTANTIATE_TEST_SUITE_P(Scales, PlotPainterAtAScale, ::testing::Values(1.0, 2.0, 0.75));

TEST(PlotPainter, ACellThatIsNotThereLeavesTheGroundWhite) {
  const plot::Figure figure = TypeKFit();
  Canvas canvas(200, 150);
  PaintCell(canvas.dc(), canvas.area(), figure, figure.cells.size());
  for (const POINT point : {POINT{0, 0}, POINT{100, 75}, POINT{199, 149}})
    EXPECT_EQ(::GetPixel(canvas.dc(), point.x, point.y), RGB(255, 255, 255));
}

}  // namespace
}  // namespace zendrik::win32
