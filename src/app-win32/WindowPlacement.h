#pragma once

// Where the program's windows open: the main dialog centred on the monitor it starts on, every
// other window centred over its owner; always inside the monitor's work area (the screen less
// the taskbar), so that no button lands off-screen.

#include <windows.h>

namespace zendrik::win32 {

// The work area of the monitor that holds most of the window.
RECT WorkAreaOf(HWND window);

// The window centred on its monitor's work area.
void CenterOnMonitor(HWND window);

// The window centred over its owner, or on its monitor when it has none, moved inside the work
// area where it would stick out.
void CenterOverOwner(HWND window);

// The window's rectangle (screen coordinates) moved, and shrunk where it is larger, so that it
// lies inside the work area.
RECT KeptInside(RECT window, const RECT& workArea);

}  // namespace zendrik::win32
