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
