#pragma once

// The desktop's program for plain text, as the desktop names it for the type text/plain: the
// user's default from mimeapps.list, else the first installed program that declares the type.
// The file's own name and content play no part, so a listing called "notes.txt.sh" or
// "run.txt.desktop" is shown as text and never run.

#include <string>

#include "operations/DialogServices.h"

namespace zendrik {

// Starts that program on the file without waiting for it. The path is the program's one file
// argument (through the field code of its Exec line), never part of a command line for a shell.
ViewResult OpenInTextProgram(const std::string& absolutePath);

}  // namespace zendrik
