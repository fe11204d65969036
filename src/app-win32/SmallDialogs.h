#pragma once

// The About box and the "Print successful!" dialog, both modal over the given or active window.

#include <windows.h>

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

void ShowAboutDialog(HWND owner);

// Both paths read-only; "View" (the default button, Enter) or "Done" (Escape, the close box).
PrintResultChoice ShowPrintResultDialog(const std::string& sourcePath,
                                        const std::string& listingPath);

}  // namespace zendrik::win32
