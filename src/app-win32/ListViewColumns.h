#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zendrik::win32 {

// Widens each column of a report list-view, where it is narrower, to its widest cell and to its
// heading in the font the list shows it in.
void WidenColumnsToTheirTexts(HWND list);

// Adds a row of a report list-view at `row`, a cell for each text (UTF-8) from the first column.
void AddRow(HWND list, int row, const std::vector<std::string>& cells);

}  // namespace zendrik::win32
