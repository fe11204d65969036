// The plot description and its SVG: every mark and line that the description holds in the
// values of a chart's axes lands where the chart maps those values, so that a painter drawing
// from the description (as the Windows windows do) puts it where the SVG file does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calibration/Calibration.h"
#include "calibration/ReferenceFunction.h"
#include "operations/CurveChecks.h"
#include "operations/CurvesPlot.h"
#include "operations/FitPlot.h"
#include "operations/PlotSvg.h"

namespace zendrik {
namespace {

struct Drawn {
  std::vector<plot::Point> circles;
  std::vector<plot::Point> crosses;  // their centres
  std::vector<plot::Point> lineStarts;
};

// The two numbers after `start` at each place where it stands, the first ending at `separator`
// and the second at any of `ends`. (No std::regex: libstdc++'s recursion on a long polyline
// overflows the stack of a Windows thread.)
std::vector<plot::Point> NumbersAfter(const std::string& svg, const std::string& start,
                                      const std::string& separator, const char* ends) {
  std::vector<plot::Point> points;
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t first = at + start.size();
    const std::size_t middle = svg.find(separator, first);
    const std::size_t second = middle + separator.size();
    const std::size_t end = svg.find_first_of(ends, second);
    points.push_back({std::stod(svg.substr(first, middle - first)),
                      std::stod(svg.substr(second, end - second))});
  }
  return points;
}

Drawn Parse(const std::string& svg) {
  Drawn drawn;
  drawn.circles = NumbersAfter(svg, "<circle cx=\"", "\" cy=\"", "\"");
  for (const plot::Point corner : NumbersAfter(svg, "<path d=\"M ", " ", " "))
    drawn.crosses.push_back({corner.x + 7, corner.y + 7});
  for (std::size_t at = svg.find("<polyline "); at != std::string::npos;
       at = svg.find("<polyline ", at + 1)) {
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    const std::vector<plot::Point> first = NumbersAfter(element, "points=\"", ",", " \"");
    drawn.lineStarts.insert(drawn.lineStarts.end(), first.begin(), first.end());
  }
  return drawn;
}

// What the description says is drawn, mapped through its charts into the figure.
Drawn Mapped(const plot::Figure& figure) {
  Drawn mapped;
  for (std::size_t i = 0; i < figure.cells.size(); ++i) {
    const plot::Point corner = figure.CellCorner(i);
    for (const plot::Chart& chart : figure.cells[i].charts) {
      const auto at = [&](plot::Point p) {
        return plot::Point{corner.x + chart.X(p.x), corner.y + chart.Y(p.y)};
      };
      for (const plot::Polyline& line : chart.lines)
        mapped.lineStarts.push_back(at(line.points.front()));
      for (const plot::Mark& mark : chart.marks) {
        (mark.marker == plot::Marker::kCross ? mapped.crosses : mapped.circles)
            .push_back(at(mark.at));
      }
    }
  }
  return mapped;
}

bool Near(plot::Point a, plot::Point b) {
  // The SVG keeps 6 significant digits.
  return std::abs(a.x - b.x) < 1e-2 && std::abs(a.y - b.y) < 1e-2;
}

// Every place of the description is drawn, in order; `others` more are drawn beside them (the
// legend's samples).
void ExpectDrawnInOrder(const std::vector<plot::Point>& drawn,
                        const std::vector<plot::Point>& mapped, std::size_t others,
                        const char* what) {
  ASSERT_FALSE(mapped.empty()) << what;
  ASSERT_EQ(drawn.size(), mapped.size() + others) << what;
  std::size_t found = 0;
  for (const plot::Point& place : drawn) {
    if (found < mapped.size() && Near(place, mapped[found]))
      ++found;
  }
  EXPECT_EQ(found, mapped.size()) << what << ": the first one not drawn there is at "
                                  << mapped[std::min(found, mapped.size() - 1)].x << ", "
                                  << mapped[std::min(found, mapped.size() - 1)].y;
}

std::size_t LegendCircles(const plot::Figure& figure) {
  std::size_t count = 0;
  for (const plot::Cell& cell : figure.cells) {
    for (const plot::Chart& chart : cell.charts) {
      for (const plot::LegendEntry& entry : chart.legend)
        count += entry.sample == plot::Sample::kCircle ? 1 : 0;
    }
  }
  return count;
}

void ExpectDrawnAsDescribed(const plot::Figure& figure) {
  const Drawn drawn = Parse(PlotSvg(figure));
  const Drawn mapped = Mapped(figure);
  ExpectDrawnInOrder(drawn.circles, mapped.circles, LegendCircles(figure), "circles");
  ExpectDrawnInOrder(drawn.crosses, mapped.crosses, 0, "crosses");
  ExpectDrawnInOrder(drawn.lineStarts, mapped.lineStarts, 0, "lines");
}

TEST(PlotSvg, DrawsTheCurvesOfEveryPairWhereTheirChartsMapThem) {
  // Three cells in a grid of two columns, so that the cells' corners count too; the second
  // pair's inverse is off (a constant), so some of its points are drawn at the plot's edge.
  const std::vector<PolynomialPair> pairs = {
      {{0, 100, {0, 0.04}, 2201}, {0, 4, {0, 25}, 2201}},
      {{0, 100, {1.5, 2.5}, 2501}, {0, 260, {24.4}, 2501}},
      {{-50, 50, {1, 0.05, 1e-4}, 2201}, {-1.2, 3.8, {-20, 20}, 2201}},
  };
  std::vector<CurveFindings> findings;
  for (const PolynomialPair& pair : pairs)
    findings.push_back(CheckCurve(pair, 0.5));
  const plot::Figure figure = CurvesFigure("pairs", pairs, findings, 0.5);
  ASSERT_EQ(figure.Columns(), 2u);
  ExpectDrawnAsDescribed(figure);
}

// Ticks at 1, 2 or 5 times a power of ten, both ends of the range included when they fall on
// a step, and labelled as people read them ("0", never "-0").
struct TickCase {
  plot::Range range;
  int count;
  std::vector<std::string> labels;
};

TEST(PlotAxis, TicksFallOnRoundStepsFromEndToEnd) {
  const TickCase cases[] = {
      {{0, 100}, 5, {"0", "20", "40", "60", "80", "100"}},
      {{-1, 1}, 5, {"-1", "-0.5", "0", "0.5", "1"}},
      {{-270, 1372}, 3, {"0", "500", "1000"}},
      {{-270, 1372}, 8, {"-200", "0", "200", "400", "600", "800", "1000", "1200"}},
      {{0, 0.0042}, 4, {"0", "0.001", "0.002", "0.003", "0.004"}},
      {{-6.4, -0.6}, 5, {"-6", "-5", "-4", "-3", "-2", "-1"}},
      {{-0.1, 1}, 5, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},  // the first step is at -0
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.range.low << " to " << c.range.high);
    const plot::Axis axis = plot::AxisOver(c.range, c.count, "t");
    std::vector<std::string> labels;
    for (const plot::Tick& tick : axis.ticks) {
      labels.push_back(tick.label);
      EXPECT_TRUE(tick.value >= c.range.low && tick.value <= c.range.high) << tick.value;
    }
    EXPECT_EQ(labels, c.labels);
  }
}

// A range that cannot be drawn as it is (not finite, or empty) becomes one of some width around
// it, so that no axis divides by zero.
TEST(PlotAxis, DrawableRangesHaveAFiniteWidth) {
  const double nan = std::nan("");
  const struct {
    plot::Range given;
    plot::Range drawn;
  } cases[] = {
      {{0, 10}, {0, 10}},
      {{5, 5}, {4, 6}},
      {{5, 3}, {4, 6}},
      {{nan, 1}, {-1, 1}},
      {{0, INFINITY}, {-1, 1}},
  };
  for (const auto& c : cases) {
    const plot::Range drawn = plot::Drawable(c.given);
    EXPECT_EQ(drawn.low, c.drawn.low) << c.given.low << " to " << c.given.high;
    EXPECT_EQ(drawn.high, c.drawn.high) << c.given.low << " to " << c.given.high;
  }
  const plot::Range padded = plot::Padded({0, 10}, 0.05);
  EXPECT_EQ(padded.low, -0.5);
  EXPECT_EQ(padded.high, 10.5);
}

// A grid of 1 to 7 pairs: each row filled before the next, the last row at the picture's
// bottom, and everything drawn inside the picture; an odd count leaves its last row part full.
struct GridCase {
  std::size_t pairs;
  std::size_t columns;
  std::size_t rows;
};

TEST(PlotSvg, DrawsEveryPairOfTheGridInsideThePicture) {
  const GridCase cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2},
                            {5, 3, 2}, {6, 3, 2}, {7, 3, 3}};
  for (const GridCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pairs << " pairs");
    std::vector<PolynomialPair> pairs;
    std::vector<CurveFindings> findings;
    for (std::size_t i = 0; i < c.pairs; ++i) {
      const double slope = 0.04 + 0.001 * static_cast<double>(i);
      pairs.push_back({{0, 100, {0, slope}, 2201}, {0, 100 * slope, {0, 1 / slope}, 2201}});
      findings.push_back(CheckCurve(pairs.back(), 0.5));
    }
    const plot::Figure figure = CurvesFigure("pairs", pairs, findings, 0.5);
    const std::string svg = PlotSvg(figure);
    // The first width and height are the picture's own.
    const plot::Point size = NumbersAfter(svg, " width=\"", "\" height=\"", "\"").at(0);
    EXPECT_NEAR(size.x, figure.cellWidth * static_cast<double>(c.columns), 0.5);
    EXPECT_NEAR(size.y, plot::Figure::kHeader + figure.cellHeight * static_cast<double>(c.rows),
                0.5);
    for (std::size_t i = 0; i < c.pairs; ++i) {
      const plot::Point corner = figure.CellCorner(i);
      EXPECT_EQ(corner.x, figure.cellWidth * static_cast<double>(i % c.columns)) << i;
      EXPECT_EQ(corner.y,
                plot::Figure::kHeader + figure.cellHeight * static_cast<double>(i / c.columns))
          << i;
    }
    const Drawn drawn = Parse(svg);
    ASSERT_FALSE(drawn.circles.empty());
    for (const auto* places : {&drawn.circles, &drawn.crosses, &drawn.lineStarts}) {
      for (const plot::Point place : *places) {
        EXPECT_TRUE(place.x >= 0 && place.x <= size.x && place.y >= 0 && place.y <= size.y)
            << place.x << ", " << place.y << " outside " << size.x << " x " << size.y;
      }
    }
    ExpectDrawnAsDescribed(figure);
  }
}

TEST(PlotSvg, DrawsTheFitOfEveryPairWhereItsChartsMapIt) {
  calibration::FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 1000}};
  request.pairType = 2201;
  const auto& k = *calibration::FindStandard('K');
  int line = 1;
  for (const double t : {-150.0, -60.0, 100.0, 400.0, 900.0})
    request.points.push_back({t, calibration::ReferenceEmf(k, t) + 0.002 * line, line++});
  const calibration::FitResult result = calibration::Fit(request);
  ASSERT_EQ(result.outcome, calibration::FitOutcome::kFitted) << result.problem;
  ExpectDrawnAsDescribed(FitFigure(request, result, "type K"));
}

}  // namespace
}  // namespace zendrik
