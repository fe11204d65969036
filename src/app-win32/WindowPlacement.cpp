/*
 * Centres a window on a rectangle in screen coordinates, then forces it into a monitor's work
 * area. CenterOnMonitor and CenterOverOwner choose the rectangle, and CenterOn does the sums and
 * moves the window. The limit is applied last, so a window near the edge ends up off centre rather
 * than cut off.
 */
#include "app-win32/WindowPlacement.h"

#include <algorithm>

namespace zendrik::win32 {

namespace {

LONG Width(const RECT& rect) {
  return rect.right - rect.left;
}

LONG Height(const RECT& rect) {
  return rect.bottom - rect.top;
}

// `window` with its centre on `centre`'s, inside the work area.
void CenterOn(HWND window, const RECT& centre, const RECT& workArea) {
  RECT at;
  ::GetWindowRect(window, &at);
  const LONG width = Width(at);
  const LONG height = Height(at);
  // An owner from 100 to 500 and a window 200 wide give 100 + (400 - 200) / 2 = 200. A window
  // wider than its owner gets a negative offset and sticks out on both sides.
  at.left = centre.left + (Width(centre) - width) / 2;
  at.top = centre.top + (Height(centre) - height) / 2;
  at.right = at.left + width;
  at.bottom = at.top + height;
  at = KeptInside(at, workArea);
  ::SetWindowPos(window, nullptr, at.left, at.top, Width(at), Height(at),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
    return monitor.rcWork;
  // Without the monitor's data, the work area of the primary monitor is used.
  RECT desktop = {};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  return desktop;
}

RECT KeptInside(RECT window, const RECT& workArea) {
  // The size is limited first: std::clamp needs its lower bound not to exceed the upper one, which
  // holds only when the window fits.
  const LONG width = std::min(Width(window), Width(workArea));
  const LONG height = std::min(Height(window), Height(workArea));
  window.left = std::clamp(window.left, workArea.left, workArea.right - width);
  window.top = std::clamp(window.top, workArea.top, workArea.bottom - height);
  window.right = window.left + width;
  window.bottom = window.top + height;
  return window;
}

void CenterOnMonitor(HWND window) {
  const RECT workArea = WorkAreaOf(window);
  CenterOn(window, workArea, workArea);
}

void CenterOverOwner(HWND window) {
  const HWND owner = ::GetWindow(window, GW_OWNER);
  // A hidden or minimised owner gives no useful place on the screen to centre on.
  if (owner == nullptr || !::IsWindowVisible(owner) || ::IsIconic(owner)) {
    CenterOnMonitor(window);
    return;
  }
  RECT ownerRect;
  ::GetWindowRect(owner, &ownerRect);
  CenterOn(window, ownerRect, WorkAreaOf(owner));
}

}  // namespace zendrik::win32
