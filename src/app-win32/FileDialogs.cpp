/*
 * Turns a request into the structure that the Windows open and save dialogs take and hands back
 * the chosen path in UTF-8. ChooseFile owns the path buffer and has Show fill and run the dialog,
 * once or twice; the call goes through a replaceable function pointer that is shared by the whole
 * program. The error in the outcome is what tells a cancel from a failure, and so decides on the
 * second showing and the message.
 */
#include "app-win32/FileDialogs.h"

// Needs the types of windows.h, so it comes after it.
#include <cderr.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app-win32/MessageBoxes.h"
#include "app-win32/Texts.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

DWORD Flags(const FileDialogRequest& request) {
  // The process's current folder stays where it was, whatever folder the user browsed to.
  DWORD flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (request.fileMustExist)
    flags |= OFN_FILEMUSTEXIST;
  if (request.pathMustExist)
    flags |= OFN_PATHMUSTEXIST;
  if (request.overwritePrompt)
    flags |= OFN_OVERWRITEPROMPT;
  if (request.hideReadOnly)
    flags |= OFN_HIDEREADONLY;
  return flags;
}

FileDialogOutcome SystemFileDialog(OPENFILENAMEW& dialog, FileDialogMode mode) {
  const BOOL chosen =
      mode == FileDialogMode::kSave ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
  return {chosen != FALSE, chosen ? 0 : ::CommDlgExtendedError()};
}

// Not null at any time: SetFileDialogCall turns a null into SystemFileDialog, so Show calls it
// unchecked.
FileDialogCall fileDialogCall = SystemFileDialog;

// One showing of the dialog, starting from `initialName`; the name chosen is left in `file`.
FileDialogOutcome Show(HWND owner, const FileDialogRequest& request,
                       const std::wstring& initialName, std::vector<wchar_t>& file) {
  const std::wstring filter = SystemFilter(request.filter);
  const std::wstring defaultExtension = Wide(request.defaultExtension);
  // With an initial name the folder stays null, so that a path in the name can decide where the
  // dialog opens.
  const std::wstring documents = initialName.empty() ? DocumentsFolder() : std::wstring();
  std::fill(file.begin(), file.end(), L'\0');
  // copy() writes no terminator; the fill and the limit of size - 1 keep a NUL at the end, also
  // when the second showing reuses the buffer.
  initialName.copy(file.data(), std::min<std::size_t>(initialName.size(), file.size() - 1));

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  // The structure only points at these strings, so they must live until the call returns.
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = documents.empty() ? nullptr : documents.c_str();
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  dialog.Flags = Flags(request);
  return fileDialogCall(dialog, request.mode);
}

}  // namespace

std::wstring SystemFilter(const std::string& filter) {
  std::wstring parts = Wide(filter);
  // Bars at the end are dropped first, so "A|*.a" and "A|*.a||" both become A, NUL, *.a, NUL, NUL.
  while (!parts.empty() && parts.back() == L'|')
    parts.pop_back();
  if (parts.empty())
    return std::wstring(2, L'\0');
  for (wchar_t& c : parts) {
    if (c == L'|')
      c = L'\0';
  }
  parts.append(2, L'\0');
  return parts;
}

FileDialogCall SetFileDialogCall(FileDialogCall call) {
  return std::exchange(fileDialogCall, call != nullptr ? call : SystemFileDialog);
}

std::wstring DocumentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
    return std::wstring();
  return folder;
}

std::string FileDialogFailure(DWORD error) {
  const char* reason = texts::kDialogNotCreated;
  if (error == FNERR_INVALIDFILENAME)
    reason = texts::kInvalidFileName;
  else if (error == FNERR_BUFFERTOOSMALL)
    reason = texts::kNameTooLong;
  char code[32];
  // 0x3002 gives 30 characters and a NUL, within the 32 of the buffer.
  std::snprintf(code, sizeof(code), " (common dialog error 0x%04lX).",
                static_cast<unsigned long>(error));
  return texts::kFileDialogFailed + std::string(reason) + code;
}

std::optional<std::string> ChooseFile(HWND owner, const FileDialogRequest& request) {
  std::vector<wchar_t> file(kLongPathRoom, L'\0');
  const std::wstring initialName = Wide(request.initialName);
  FileDialogOutcome outcome = Show(owner, request, initialName, file);
  // A cancel has error 0 and is not shown again. The second outcome replaces the first, so a
  // message reports the later error.
  if (!outcome.chosen && outcome.error != 0 && !initialName.empty())
    outcome = Show(owner, request, std::wstring(), file);
  // Building from the pointer stops at the first NUL and leaves out the unused rest of the buffer.
  if (outcome.chosen)
    return Utf8(std::wstring(file.data()));
  if (outcome.error != 0)
    ShowMessageBox(owner, FileDialogFailure(outcome.error), std::string());
  return std::nullopt;
}

}  // namespace zendrik::win32
