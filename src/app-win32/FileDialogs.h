#pragma once

// The system's file-open and file-save dialogs for the commands' requests, owned by the main
// dialog. A dialog that the system refuses to show (it fails on an initial name it cannot take,
// such as a path pasted with its quotes) is tried once more with no name; when that fails too,
// a message says why, so that the command never ends silently as if cancelled.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commdlg.h>

#include <optional>
#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

// "Text (*.a)|*.a|All Files(*.*)|*.*||" in the system's form: the same parts, each ended by a
// NUL, and one more NUL at the end.
std::wstring SystemFilter(const std::string& filter);

// What the system's dialog call gave: whether a name was chosen, and when none was, the common
// dialog error (0 for a cancel).
struct FileDialogOutcome {
  bool chosen = false;
  DWORD error = 0;
};

// The system's call, GetOpenFileNameW or GetSaveFileNameW; tests put one in its place that
// fails as Windows does on a name it cannot take. Returns the previous one.
using FileDialogCall = FileDialogOutcome (*)(OPENFILENAMEW& dialog, FileDialogMode mode);
FileDialogCall SetFileDialogCall(FileDialogCall call);

// The folder where a dialog with no name to start from opens: the user's Documents.
std::wstring DocumentsFolder();

// The message for a dialog that could not be shown: what the error code means, and the code.
std::string FileDialogFailure(DWORD error);

// The full path chosen, or nothing when the dialog was cancelled or closed or could not be
// shown (then after its message, owned by `owner` too).
std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request);

}  // namespace zendrik::win32
