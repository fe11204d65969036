#pragma once

// A control that shows one cell of a plot description, drawn by PlotPainter as large as the
// control allows: the Check window's curves of a pair, the Make Coefficients window's fit of a
// pair. Its window text is the cell's first label (the pair's title), for screen readers and
// tests. Dialog templates name it by its class, kPlotViewClass.

#include <windows.h>

#include <cstddef>
#include <optional>

#include "operations/Plot.h"

namespace zendrik::win32 {

inline constexpr wchar_t kPlotViewClass[] = L"ZendrikPlot";

// Registers the class with the program's module; again is harmless.
void RegisterPlotView();

// Shows the cell of the figure (a copy is kept), or nothing.
void ShowPlotCell(HWND view, const plot::Figure& figure, std::optional<std::size_t> cell);

}  // namespace zendrik::win32
