#pragma once

// The commands' message boxes: titled with the program's name and owned by the active window of
// the thread, so that they are modal over it.

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// An OK box with the text exactly as given. With details, a box of the same text whose
// "Show Details..." button shows them below it, read-only.
void ShowMessageBox(const std::string& text, const std::string& details);

// A Yes/No box whose default button is `defaultAnswer`, with details as ShowMessageBox shows
// them; Escape and the close box answer No. True only for Yes.
bool AskYesNoBox(const std::string& text, const std::string& details, Answer defaultAnswer);

}  // namespace zendrik::win32
