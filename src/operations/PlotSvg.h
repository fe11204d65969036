#pragma once

// The SVG writer of the plot description: plain SVG 1.1, no script, no external fonts or
// images. The figure's title heads the document, its cells follow in their grid.

#include <ostream>
#include <string>

#include "operations/Plot.h"

namespace zendrik {

std::string PlotSvg(const plot::Figure& figure);

// The figure's cells (or its note when it has none) in a document that the caller has begun, the
// first row's top at `top`: for a picture that holds more than the figure.
void DrawFigureCells(std::ostream& svg, const plot::Figure& figure, double top);

}  // namespace zendrik
