#pragma once

// What the program knows about a failure beyond the fixed text of its message: the dialog shows
// it as the details of the message box, the command-line tool prints it after the message, one
// line each. Empty when there is nothing to add.

#include <string>

#include "coeftext/CoefficientReader.h"
#include "fileio/FileReplacement.h"

namespace zendrik::details {

// Convert refused the source by its name: the extension found.
std::string TypeRefusal(const std::string& sourcePath);

// A load result other than 0: what the code means, the file and its size.
std::string LoadFailure(int result, const std::string& sourcePath);

// A coefficient reader result other than 0: "FILE:LINE: reason", then the line's text.
std::string CoefficientReadFailure(int result, const std::string& coefficientsPath,
                                   const ReadDiagnostics& diagnostics);

// A file that could not be created for writing: its path and the system's reason.
std::string WriteFailure(const std::string& path, fileio::Permissions permissions);

}  // namespace zendrik::details
