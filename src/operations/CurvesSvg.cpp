/*
 * Writes plots of polynomial pairs as SVG text, alone or below a report's notes and table. The
 * plots come from the figures of CurvesPlot, so a report shows the same cells as the plain
 * picture. ReportSvg has to settle its layout from the outside in: the table and plots fix the
 * width, the width fixes how the notes wrap, and the number of wrapped lines fixes where table and
 * plots start. Only then is anything written, because the document's size goes into its opening.
 */
#include "operations/CurvesSvg.h"

#include <algorithm>
#include <sstream>

#include "operations/CurvesPlot.h"
#include "operations/PlotSvg.h"
#include "operations/SvgDrawing.h"

namespace zendrik {
namespace {

using namespace svg;

// The report's notes and table: lines, margins and the width of a character, at 12 pixels.
constexpr double kMargin = 12;
constexpr double kLineHeight = 18;
constexpr char kFixedFont[] = "DejaVu Sans Mono, Consolas, Courier New, monospace";
constexpr double kFixedAdvance = 7.3;         // DejaVu Sans Mono advances 0.602 em
constexpr double kProportionalAdvance = 6.8;  // an average character of the proportional font
constexpr std::size_t kColumnGap = 3;

// Characters of UTF-8 text, for the fixed-width table: continuation bytes take no room.
std::size_t Columns(const std::string& text) {
  // A continuation byte has 10 as its top two bits. The two bytes C3 A9 count as one character: C3
  // masks to C0 and is counted, A9 masks to 80 and is not.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Where each column of the table starts, and after the last one where the table ends.
std::vector<double> ColumnStarts(const std::vector<std::vector<std::string>>& table) {
  std::vector<std::size_t> widths;
  for (const std::vector<std::string>& row : table) {
    // Rows may differ in length; the list grows to the longest and never shrinks.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], Columns(row[c]));
  }
  // Widths 4 and 10 give starts 12, 12 + 7.3 * 7 = 63.1 and an end of 158. An empty table still
  // yields the margin, so back() is valid for the caller.
  std::vector<double> starts{kMargin};
  for (const std::size_t width : widths)
    starts.push_back(starts.back() + kFixedAdvance * static_cast<double>(width + kColumnGap));
  return starts;
}

// columns has to come from ColumnStarts for this same table, as it is indexed by cell without a
// check.
void DrawTable(std::ostream& svg, const std::vector<std::vector<std::string>>& table,
               const std::vector<bool>& failedRows, const std::vector<double>& columns,
               double top) {
  svg << "<g font-family=\"" << kFixedFont << "\">\n";
  for (std::size_t r = 0; r < table.size(); ++r) {
    const std::vector<std::string>& row = table[r];
    // Row 0 is the headings, so row r takes its flag from r - 1; rows beyond the end of failedRows
    // are drawn as not failed.
    const bool failed = r > 0 && r - 1 < failedRows.size() && failedRows[r - 1];
    std::string attributes = r == 0 ? " font-weight=\"bold\"" : "";
    if (failed)
      attributes +=
          std::string(" fill=\"") + plot::SvgColourOf(plot::Ink::kAlarm) + "\" font-weight=\"bold\"";
    const double y = top + 14 + kLineHeight * static_cast<double>(r);
    for (std::size_t c = 0; c < row.size(); ++c)
      DrawText(svg, columns[c], y, row[c], attributes);
  }
  svg << "</g>\n";
}

// Notes wrapped between words to about the width given, in the proportional font.
std::vector<std::string> Wrapped(const std::vector<std::string>& notes, double width) {
  // At least 20 characters to a line, however narrow the width; 496 gives 72.
  const auto most = static_cast<std::size_t>(std::max(20.0, width / kProportionalAdvance));
  std::vector<std::string> lines;
  for (const std::string& note : notes) {
    std::istringstream words(note);
    std::string line;
    for (std::string word; words >> word;) {
      // The test for an empty line lets a word longer than the limit stand alone, without a blank
      // line before it.
      if (!line.empty() && Columns(line) + 1 + Columns(word) > most) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    // Reached for a note without words too, which thus becomes a blank line.
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string CurvesSvg(const std::string& title, const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  return PlotSvg(CurvesFigure(title, pairs, findings, tolerance));
}

std::string PairCurvesSvg(const std::string& title, std::size_t number, const PolynomialPair& pair,
                          const CurveFindings& findings, double tolerance) {
  return PlotSvg(PairCurvesFigure(title, number, pair, findings, tolerance));
}

std::string ReportSvg(const std::string& title, const std::vector<std::string>& notes,
                      const std::vector<std::vector<std::string>>& table,
                      const std::vector<bool>& failed,
                      const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  const plot::Figure plots = CurvesFigure(title, pairs, findings, tolerance);
  const std::vector<double> columns = ColumnStarts(table);
  const double width = std::max(plots.Width(), columns.back() + kMargin);
  const std::vector<std::string> noteLines = Wrapped(notes, width - 2 * kMargin);
  const double header = plot::Figure::kHeader;
  const double tableTop = header + kLineHeight * static_cast<double>(noteLines.size()) + 8;
  // Two note lines and four table rows put the table at header + 44 and the plots at header + 44 +
  // 72 + 16 = header + 132.
  const double plotsTop = tableTop + kLineHeight * static_cast<double>(table.size()) + 16;

  std::ostringstream svg;
  // plotsTop already counts the header, so it is taken off the figure's height.
  BeginDocument(svg, width, plotsTop + plots.Height() - header, title);
  for (std::size_t i = 0; i < noteLines.size(); ++i)
    DrawText(svg, kMargin, header + 14 + kLineHeight * static_cast<double>(i), noteLines[i]);
  DrawTable(svg, table, failed, columns, tableTop);
  DrawFigureCells(svg, plots, plotsTop);
  EndDocument(svg);
  return svg.str();
}

}  // namespace zendrik
