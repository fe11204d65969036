/*
 * Measures the texts of labels and push buttons in their own fonts and widens a dialog until they
 * fit. WidenToFitTexts records the controls' rectangles once and tries growing factors against
 * that record without moving anything. Only the final factor is applied, first to the window and
 * then to its controls, so rounding errors do not add up over the steps.
 */
#include "app-win32/TextFit.h"

#include <cmath>
#include <string>
#include <vector>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

constexpr double kStep = 0.02;
// If this limit ends the search, the last factor tried is still applied, even though some text may
// not fit.
constexpr double kMostWidening = 2.0;

// A failed call returns length zero, and the empty name matches no class.
std::wstring ClassOf(HWND window) {
  wchar_t name[32] = {};
  return std::wstring(name, static_cast<std::size_t>(::GetClassNameW(window, name, 32)));
}

// A label: a static control of text that shows all of it. One that shortens its text with an
// ellipsis (a path) always fits.
bool IsTextStatic(HWND control) {
  const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
  // The type is a number within the masked bits, not a set of flags, so it is compared whole.
  const LONG_PTR type = style & SS_TYPEMASK;
  return ClassOf(control) == L"Static" && (style & SS_ELLIPSISMASK) == 0 &&
         (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP);
}

// Check boxes, radio buttons and group boxes share the class "Button"; the type bits tell them
// apart.
bool IsPushButton(HWND control) {
  const LONG_PTR type = ::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return ClassOf(control) == L"Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The height that the text takes when drawn as the control draws it, `width` pixels wide;
// for a button, whether it stays on one line.
bool TextFitsIn(HWND control, int width, int height) {
  const std::wstring text = WideWindowText(control);
  if (text.empty())
    return true;
  HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  // A control with no font of its own is measured in the font the device context already has.
  const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
  // DT_CALCRECT makes DrawTextW compute the rectangle without drawing.
  UINT format = DT_CALCRECT | DT_EXPANDTABS;
  bool fits = false;
  if (IsPushButton(control)) {
    // The frame and the focus rectangle take a few pixels on each side.
    const int margin = 2 * (::GetSystemMetrics(SM_CXEDGE) + 2);
    RECT box = {0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), -1, &box, format | DT_SINGLELINE);
    // With an edge of 2 pixels the margin is 8, so a button 75 wide has room for 67 of text. The
    // height is not checked.
    fits = box.right <= width - margin;
  } else {
    // Unless the control turns prefixes off, an ampersand marks the next letter and takes no
    // width.
    if ((style & SS_NOPREFIX) != 0)
      format |= DT_NOPREFIX;
    if ((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP)
      format |= DT_WORDBREAK;
    RECT box = {0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), -1, &box, format);
    // Wrapping cannot split a long word; DrawTextW widens the box instead, which the first test
    // catches.
    fits = box.right <= width && box.bottom <= height;
  }
  if (previous != nullptr)
    ::SelectObject(dc, previous);
  ::ReleaseDC(control, dc);
  return fits;
}

struct Placed {
  HWND control;
  RECT at;  // in the dialog's client coordinates
};

std::vector<Placed> Controls(HWND dialog) {
  std::vector<Placed> controls;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    // The two corners are mapped as two points, giving the coordinates that SetWindowPos expects
    // for a child.
    RECT at;
    ::GetWindowRect(child, &at);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&at), 2);
    controls.push_back({child, at});
  }
  return controls;
}

bool AllFit(const std::vector<Placed>& controls, double factor) {
  for (const Placed& placed : controls) {
    if (!IsTextStatic(placed.control) && !IsPushButton(placed.control))
      continue;
    // Rounding down keeps the trial from exceeding the width given later: edges 10 and 85 at 1.02
    // are tried as 76 and placed at 10 and 87, which is 77.
    const int width = static_cast<int>(std::floor((placed.at.right - placed.at.left) * factor));
    if (!TextFitsIn(placed.control, width, placed.at.bottom - placed.at.top))
      return false;
  }
  return true;
}

int Scaled(LONG value, double factor) {
  return static_cast<int>(std::lround(value * factor));
}

// The window made wider about its centre, kept on its monitor's work area.
void WidenWindow(HWND dialog, double factor) {
  RECT window;
  RECT client;
  ::GetWindowRect(dialog, &window);
  ::GetClientRect(dialog, &client);
  // Only the client area scales, not the frame: a client width of 300 at 1.1 adds 30, and the left
  // edge moves 15 outwards.
  const int extra = Scaled(client.right, factor) - client.right;
  int left = window.left - extra / 2;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const int width = window.right - window.left + extra;
    if (left + width > monitor.rcWork.right)
      left = monitor.rcWork.right - width;
    // Checked after the right edge, so a window wider than the work area keeps its left side
    // visible.
    if (left < monitor.rcWork.left)
      left = monitor.rcWork.left;
  }
  ::SetWindowPos(dialog, nullptr, left, window.top, window.right - window.left + extra,
                 window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool TextFitsControl(HWND control) {
  if (!IsTextStatic(control) && !IsPushButton(control))
    return true;
  RECT client;
  ::GetClientRect(control, &client);
  return TextFitsIn(control, client.right, client.bottom);
}

double WidenToFitTexts(HWND dialog) {
  const std::vector<Placed> controls = Controls(dialog);
  double factor = 1.0;
  while (!AllFit(controls, factor) && factor + kStep <= kMostWidening)
    factor += kStep;
  // The exact comparison holds because the factor is untouched when the loop never ran.
  if (factor == 1.0)
    return factor;
  WidenWindow(dialog, factor);
  for (const Placed& placed : controls) {
    // Scaling both edges, rather than the width, keeps controls that share an edge aligned after
    // rounding.
    const int left = Scaled(placed.at.left, factor);
    ::SetWindowPos(placed.control, nullptr, left, placed.at.top,
                   Scaled(placed.at.right, factor) - left, placed.at.bottom - placed.at.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return factor;
}

}  // namespace zendrik::win32
