#pragma once

// "View" on Windows: the program registered for text files (.txt) is started on the listing,
// whatever the listing's own name, so that a listing the user called "run.txt.bat" is shown,
// never run. No shell and no command interpreter are involved.

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// One argument of a command line, quoted so that the program's argument parser gives back
// exactly `argument` (backslashes before a quote doubled, quotes escaped).
std::wstring QuoteArgument(const std::wstring& argument);

ViewResult OpenInTextProgram(const std::string& path);

}  // namespace zendrik::win32
