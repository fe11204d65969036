// Windows half of the diagnosis: the entry and its folder looked at through the wide calls, so
// that backslashes, drive letters and names outside the ANSI code page are understood.

#include "fileio/Diagnosis.h"

#include <windows.h>

#include <cerrno>
#include <system_error>

#include "fileio/win32/WideText.h"
#include "fileio/win32/WindowsError.h"

namespace zendrik::fileio {

namespace {

// The system's own words for its error code ("The system cannot find the file specified"),
// as a Windows user reads them in every other program.
std::string SystemReason(DWORD code) {
  return std::error_code(static_cast<int>(code), win32::WindowsCategory()).message();
}

// A folder where a file was expected has no error code of its own.
std::string FolderReason() {
  return std::error_code(EISDIR, std::generic_category()).message();
}

// The folder that holds the entry: up to its last separator of either kind, "C:\" for an entry
// in a drive's root, "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t end = path.find_last_of("/\\:");
  if (end == std::string::npos)
    return ".";
  if (path[end] == ':')
    return path.substr(0, end + 1) + ".";
  const bool root =
      end == 0 || path[end - 1] == ':' || path[end - 1] == '/' || path[end - 1] == '\\';
  return path.substr(0, root ? end + 1 : end);
}

struct Entry {
  bool found = false;
  DWORD error = ERROR_SUCCESS;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  bool IsFolder() const { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool IsReadOnly() const { return (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0; }
};

Entry Look(const std::string& path) {
  Entry entry;
  const std::wstring wide = win32::WidePath(path);
  if (wide.empty()) {
    entry.error = ERROR_INVALID_NAME;
    return entry;
  }
  entry.found = ::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &entry.data) != 0;
  if (!entry.found)
    entry.error = ::GetLastError();
  return entry;
}

}  // namespace

std::optional<std::uint64_t> RegularFileSize(const std::string& path) {
  if (win32::IsDevicePath(path))
    return std::nullopt;
  const Entry entry = Look(path);
  if (!entry.found || entry.IsFolder())
    return std::nullopt;
  return (std::uint64_t{entry.data.nFileSizeHigh} << 32) | entry.data.nFileSizeLow;
}

OpenFailure ReadFailure(const std::string& path) {
  if (path.empty())
    return {path, SystemReason(ERROR_PATH_NOT_FOUND)};  // what opening "" gives
  if (!win32::IsDevicePath(path)) {
    const Entry entry = Look(path);
    if (!entry.found)
      return {path, SystemReason(entry.error)};
    if (entry.IsFolder())
      return {path, FolderReason()};
  }
  const HANDLE file = ::CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return {path, SystemReason(::GetLastError())};
  ::CloseHandle(file);
  return {path, ""};
}

OpenFailure CreateFailure(const std::string& path, Permissions permissions) {
  if (path.empty())
    return {path, SystemReason(ERROR_PATH_NOT_FOUND)};
  const Entry entry = Look(path);
  if (entry.found) {
    if (entry.IsFolder())
      return {path, FolderReason()};
    // What replacing a file with the read-only attribute gives.
    if (permissions == Permissions::kKeep && entry.IsReadOnly())
      return {path, SystemReason(ERROR_ACCESS_DENIED)};
  }
  const std::string folderPath = FolderOf(path);
  const Entry folder = Look(folderPath);
  if (!folder.found)
    return {folderPath, SystemReason(folder.error)};
  if (!folder.IsFolder())
    return {folderPath, SystemReason(ERROR_DIRECTORY)};
  return {path, ""};
}

}  // namespace zendrik::fileio
