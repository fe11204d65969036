#pragma once

// Draws a cell of a plot description with GDI: the same description that the SVG files are
// written from, laid out by the same geometry, scaled as a whole to a rectangle of a device.

#include <windows.h>

#include <cstddef>

#include "operations/Plot.h"

namespace zendrik::win32 {

// Where a cell's picture units land on the device: scaled to fit the rectangle with its
// proportions kept, centred across it, at its top.
struct CellPlacement {
  double scale = 1.0;
  double left = 0.0;
  double top = 0.0;

  POINT Map(plot::Point at) const;
  int Length(double units) const;  // at least one pixel
};

CellPlacement PlaceCell(const plot::Figure& figure, const RECT& area);

// The cell on a white ground filling the rectangle.
void PaintCell(HDC dc, const RECT& area, const plot::Figure& figure, std::size_t cell);

}  // namespace zendrik::win32
