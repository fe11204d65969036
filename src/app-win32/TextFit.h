#pragma once

// The templates were drawn for a narrow font. Where the font that the system substitutes for it
// is wider (wine's is; so may another system's be at some scale), labels would be cut off: the
// dialog is then widened, with every control moved and stretched in proportion, until each
// label fits its box. Heights stay as the template has them.

#include <windows.h>

namespace zendrik::win32 {

// True when the text of this static control or push button fits inside it.
bool TextFitsControl(HWND control);

// Widens the dialog by the smallest factor (at most two) that lets every text fit; call it
// while the dialog is being set up, before it is shown. Returns the factor used.
double WidenToFitTexts(HWND dialog);

}  // namespace zendrik::win32
