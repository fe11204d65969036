/*
 * Walks a figure from its cells down to their labels and charts and appends each piece as SVG text
 * to one stream. Nothing is positioned by nested transforms: the cell's corner is passed down and
 * added to every place, so all coordinates written are those of the whole document. Values on a
 * chart's axes go through a Frame built from the chart's area and ranges, while labels are only
 * moved by the corner. SVG paints later elements over earlier ones, so the order of the calls
 * decides what stays visible.
 */
#include "operations/PlotSvg.h"

#include <sstream>

#include "operations/SvgDrawing.h"

namespace zendrik {
namespace {

using namespace svg;
using namespace plot::layout;

// Starts with a space so that it can be appended straight after another attribute or an element's
// name.
std::string Colour(const char* attribute, plot::Ink ink) {
  return std::string(" ") + attribute + "=\"" + plot::SvgColourOf(ink) + "\"";
}

// Writes only what differs from the defaults: SVG itself starts text at its anchor and fills it
// black, and BeginDocument sets size 12 on the root element. That size must stay equal to
// kTextSize, or labels of ordinary size would change.
std::string LabelAttributes(const plot::Label& label) {
  std::string attributes;
  if (label.anchor != plot::Anchor::kStart)
    attributes +=
        label.anchor == plot::Anchor::kMiddle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
  if (label.size != plot::Label::kTextSize)
    attributes += " font-size=\"" + N(label.size) + "\"";
  if (label.ink != plot::Ink::kText)
    attributes += Colour("fill", label.ink);
  if (label.bold)
    attributes += " font-weight=\"bold\"";
  return attributes;
}

void DrawLabel(std::ostream& svg, const plot::Label& label, plot::Point corner) {
  DrawText(svg, corner.x + label.at.x, corner.y + label.at.y, label.text, LabelAttributes(label));
}

void DrawMark(std::ostream& svg, double x, double y, plot::Marker marker, plot::Ink ink) {
  if (marker == plot::Marker::kCross)
    DrawCross(svg, x, y, plot::SvgColourOf(ink));
  else
    DrawCircle(svg, x, y, plot::SvgColourOf(ink));
}

void DrawPolyline(std::ostream& svg, const Frame& frame, const plot::Polyline& line) {
  svg << "<polyline fill=\"none\" stroke=\"" << plot::SvgColourOf(line.ink) << "\" stroke-width=\""
      << N(line.width) << "\" points=\"";
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    // The space goes between points only, so the list has none at its start or end.
    svg << (i > 0 ? " " : "") << N(frame.X(line.points[i].x)) << ","
        << N(frame.Y(line.points[i].y));
  }
  svg << "\"/>\n";
}

// Here x is the left edge of the samples and y the baseline of the first row; the box is placed
// around them. Three entries give a height of 18 * 3 + 4 = 58, from y - 14 to y + 44, with the
// last baseline at y + 36.
void DrawLegend(std::ostream& svg, const std::vector<plot::LegendEntry>& legend, double x,
                double y) {
  svg << "<rect x=\"" << N(x - kLegendBoxLeft) << "\" y=\"" << N(y - kLegendBoxTop) << "\" width=\""
      << N(kLegendWidth) << "\" height=\""
      << N(kLegendRow * static_cast<double>(legend.size()) + kLegendBoxBelow)
      << "\" fill=\"white\" fill-opacity=\"0.85\" stroke=\""
      << plot::SvgColourOf(plot::Ink::kLegendEdge) << "\"/>\n";
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const plot::LegendEntry& entry = legend[i];
    const double row = y + kLegendRow * static_cast<double>(i);
    switch (entry.sample) {
      case plot::Sample::kLine:
        // A baseline runs under the letters, so line and circle samples are raised to stand level
        // with the middle of the text.
        DrawLine(svg, x, row - kLegendSampleRaise, x + kLegendLine, row - kLegendSampleRaise,
                 std::string("stroke=\"") + plot::SvgColourOf(entry.ink) + "\" stroke-width=\"" +
                     N(kLegendLineWidth) + "\"");
        break;
      case plot::Sample::kCircle:
        DrawCircle(svg, x + kLegendLine / 2, row - kLegendSampleRaise,
                   plot::SvgColourOf(entry.ink));
        break;
      case plot::Sample::kCross:
        // This sample is a character rather than DrawCross's path, so it sits on the baseline
        // unraised and fits the row's height.
        DrawText(svg, x + kLegendCrossIndent, row, "\xC3\x97",  // multiplication sign
                 Colour("fill", entry.ink) + " font-weight=\"bold\"");
        break;
    }
    DrawText(svg, x + kLegendTextIndent, row, entry.text);
  }
}

void DrawChart(std::ostream& svg, const plot::Chart& chart, plot::Point corner) {
  // The area is relative to the cell, so adding the corner gives the frame in document
  // coordinates. Frame divides by the spans of both ranges, which therefore must not be zero.
  const Frame frame(corner.x + chart.area.left, corner.y + chart.area.top, chart.area.width,
                    chart.area.height, chart.x.range, chart.y.range);
  DrawAxes(svg, frame, chart.x, chart.y);
  // The band comes after the grid but before the curves and marks, so the data stays on top of the
  // dashes.
  for (const double value : chart.band) {
    DrawLine(svg, frame.Left(), frame.Y(value), frame.Right(), frame.Y(value),
             std::string("stroke=\"") + plot::SvgColourOf(plot::Ink::kAlarm) +
                 "\" stroke-dasharray=\"" + N(kDash) + "," + N(kDashGap) + "\"");
  }
  for (const plot::Polyline& line : chart.lines)
    DrawPolyline(svg, frame, line);
  for (const plot::Mark& mark : chart.marks)
    DrawMark(svg, frame.X(mark.at.x), frame.Y(mark.at.y), mark.marker, mark.ink);
  // The legend follows the data because its nearly opaque box has to cover curves that pass behind
  // the text. Without this test an empty legend would still draw a box 4 units high.
  if (!chart.legend.empty())
    DrawLegend(svg, chart.legend, frame.Left() + kLegendInset, frame.Top() + kLegendDrop);
  for (const plot::Label& label : chart.labels)
    DrawLabel(svg, label, corner);
}

void DrawCell(std::ostream& svg, const plot::Cell& cell, plot::Point corner) {
  svg << "<g>\n";
  for (const plot::Label& label : cell.labels)
    DrawLabel(svg, label, corner);
  for (const plot::Chart& chart : cell.charts)
    DrawChart(svg, chart, corner);
  svg << "</g>\n";
}

}  // namespace

void DrawFigureCells(std::ostream& svg, const plot::Figure& figure, double top) {
  // CellCorner already includes the header's height, so only the difference is added: a top of 36
  // shifts nothing, a top of 200 moves all cells down by 164 and puts the first row at 200.
  const double shift = top - plot::Figure::kHeader;
  // The note's baseline is counted from the figure's top, header included, so it takes the same
  // shift as the cells.
  if (figure.cells.empty() && !figure.emptyNote.empty())
    DrawText(svg, kTitleX, kEmptyNoteBaseline + shift, figure.emptyNote);
  for (std::size_t i = 0; i < figure.cells.size(); ++i) {
    const plot::Point corner = figure.CellCorner(i);
    DrawCell(svg, figure.cells[i], {corner.x, corner.y + shift});
  }
}

// The cells start right below the header, in which BeginDocument draws the title; EndDocument must
// come last, as it closes the root element.
std::string PlotSvg(const plot::Figure& figure) {
  std::ostringstream svg;
  BeginDocument(svg, figure.Width(), figure.Height(), figure.title);
  DrawFigureCells(svg, figure, plot::Figure::kHeader);
  EndDocument(svg);
  return svg.str();
}

}  // namespace zendrik
