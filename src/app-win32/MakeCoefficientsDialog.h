#pragma once

#include <windows.h>

#include "app-win32/Win32DialogServices.h"
#include "operations/CoefficientMaker.h"

namespace zendrik::win32 {

// Make Coefficients, modal over the services' owner, resizable, over the operations'
// CoefficientMaker: the inputs of the fit; the points as an edit grid that takes Ctrl+V of a
// spreadsheet's rows (PointsGrid), a cell or input that is not whole in dark red on light red
// with the reason in the status line; the rows of the fit with each point's residual, and the
// plot of the pair chosen in the rows, drawn from the description that `zendrik-cli fit --svg`
// writes. The fit runs as each input changes. "Save..." writes the file and closes the window;
// Escape and the close box close it without writing. While it is up it owns what the services
// show.
void ShowMakeCoefficientsDialog(Win32DialogServices& services, CoefficientMaker& maker);

}  // namespace zendrik::win32
