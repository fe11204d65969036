#include "operations/CurvesSvg.h"

#include "operations/CurvesPlot.h"
#include "operations/PlotSvg.h"

namespace zendrik {

std::string CurvesSvg(const std::string& title, const std::vector<PolynomialPair>& pairs,
                      const std::vector<CurveFindings>& findings, double tolerance) {
  return PlotSvg(CurvesFigure(title, pairs, findings, tolerance));
}

}  // namespace zendrik
