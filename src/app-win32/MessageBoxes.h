#pragma once

// The commands' message boxes: titled with the program's name and owned by the main dialog,
// which stays disabled while one is up.

#include <windows.h>

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// An OK box with the text exactly as given. With details, a box of the same text whose
// "Show Details..." button shows them below it: wrapped, selectable and copyable, in a box that
// can be resized and never grows past its monitor's work area.
void ShowMessageBox(HWND owner, const std::string& text, const std::string& details);

// A Yes/No box whose default button is `defaultAnswer`, with details as ShowMessageBox shows
// them; Escape and the close box answer No. True only for Yes.
bool AskYesNoBox(HWND owner, const std::string& text, const std::string& details,
                 Answer defaultAnswer);

}  // namespace zendrik::win32
