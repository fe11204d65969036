#pragma once

// "View" on Windows: the listing is opened as a text file (the class ".txt"), with whatever
// program Windows associates with that class: a classic command line with or without an
// argument template, one that names %SystemRoot%, a per-user choice, a packaged app reached
// through DelegateExecute or DDE. The listing's own name never decides what runs, so a listing
// the user called "run.txt.bat" is shown, never run.

#include <windows.h>

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// True when Windows knows a way to open ".txt" files: a command, a DDE command or a
// DelegateExecute handler.
bool TextFilesHaveAProgram();

ViewResult OpenInTextProgram(HWND owner, const std::string& path);

}  // namespace zendrik::win32
