#pragma once

// The system's file-open and file-save dialogs for the commands' requests.

#include <optional>
#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// "Text (*.a)|*.a|All Files(*.*)|*.*||" in the system's form: the same parts, each ended by a
// NUL, and one more NUL at the end.
std::wstring SystemFilter(const std::string& filter);

// The full path chosen, or nothing when the dialog was cancelled or closed.
std::optional<std::string> ChooseFile(const FileDialogRequest& request);

}  // namespace zendrik::win32
