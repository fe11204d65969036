/*
 * Draws a fit as SVG text by handing the figure that FitFigure builds to PlotSvg.
 */
#include "operations/FitSvg.h"

#include "operations/FitPlot.h"
#include "operations/PlotSvg.h"

namespace zendrik {

std::string FitSvg(const calibration::FitRequest& request, const calibration::FitResult& result,
                   const std::string& title) {
  return PlotSvg(FitFigure(request, result, title));
}

}  // namespace zendrik
