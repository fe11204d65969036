#pragma once

#include <windows.h>

namespace zendrik::win32 {

// Widens each column of a report list-view, where it is narrower, to its widest cell and to its
// heading in the font the list shows it in.
void WidenColumnsToTheirTexts(HWND list);

}  // namespace zendrik::win32
