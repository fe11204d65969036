#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace zendrik::win32 {

// Widens each column of a report list-view, where it is narrower, to its widest cell and to its
// heading in the font the list shows it in.
void WidenColumnsToTheirTexts(HWND list);

// Adds the columns of a report list-view in a dialog: a heading (UTF-8) and a width in the
// dialog's units each.
void AddColumns(HWND list, std::span<const char* const> headings, std::span<const int> widths);

// Adds a row of a report list-view at `row`, a cell for each text (UTF-8) from the first column.
void AddRow(HWND list, int row, const std::vector<std::string>& cells);

}  // namespace zendrik::win32
