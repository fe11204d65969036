#include "app-win32/FileDialogs.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commdlg.h>

#include <algorithm>
#include <vector>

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

}  // namespace

std::wstring SystemFilter(const std::string& filter) {
  std::wstring parts = Wide(filter);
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

std::optional<std::string> ChooseFile(const FileDialogRequest& request) {
  const std::wstring filter = SystemFilter(request.filter);
  const std::wstring defaultExtension = Wide(request.defaultExtension);
  std::vector<wchar_t> file(kLongPathRoom, L'\0');
  const std::wstring initial = Wide(request.initialName);
  initial.copy(file.data(), std::min<std::size_t>(initial.size(), kLongPathRoom - 1));

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kLongPathRoom;
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  dialog.Flags = Flags(request);
  const BOOL chosen = request.mode == FileDialogMode::kSave ? ::GetSaveFileNameW(&dialog)
                                                            : ::GetOpenFileNameW(&dialog);
  if (!chosen)
    return std::nullopt;
  return Utf8(std::wstring(file.data()));
}

}  // namespace zendrik::win32
