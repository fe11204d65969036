#pragma once

// The SVG writer of the plot description: plain SVG 1.1, no script, no external fonts or
// images. The figure's title heads the document, its cells follow in their grid.

#include <string>

#include "operations/Plot.h"

namespace zendrik {

std::string PlotSvg(const plot::Figure& figure);

}  // namespace zendrik
