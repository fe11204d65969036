#pragma once

// The About box and the "Print successful!" dialog, both modal over the main dialog and centred
// over it.

#include <windows.h>

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

void ShowAboutDialog(HWND owner);

// Both paths read-only, shortened in the middle where they do not fit, whole in their
// tooltips; "View" (the default button, Enter) or "Done" (Escape, the close box).
PrintResultChoice ShowPrintResultDialog(HWND owner, const std::string& sourcePath,
                                        const std::string& listingPath);

// The tooltip that shows a control's whole text, or null.
HWND ToolTipOf(HWND dialog, int id);

}  // namespace zendrik::win32
