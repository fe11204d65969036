// The Windows half of the file replacement. A file that is open or read-only cannot be deleted
// or replaced on Windows, so the temporary file is closed and made writable before it goes, and
// a read-only target is made writable just before the new file takes its place.

#include "fileio/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "fileio/FileError.h"
#include "fileio/PathNames.h"
#include "fileio/win32/WideText.h"

namespace zendrik::fileio {

namespace {

constexpr int kCreateAttempts = 16;
constexpr mode_t kReadOnlyMode = _S_IREAD;
constexpr mode_t kWritableMode = _S_IREAD | _S_IWRITE;

// The path up to its last separator (either kind) or drive colon, so that a file beside the
// target is named by appending to it: "C:\a\b.kvr" gives "C:\a\", "C:b.kvr" gives "C:".
std::string FolderPrefix(const std::string& path) {
  const auto end = path.find_last_of("/\\:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// Creates a fresh file beside the target. Its name has a fixed length, so that it fits beside a
// target whose own name is as long as the system allows.
sys::UniqueFd CreateTemporary(const std::string& path, std::string& temporaryPath) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temporaryPath = FolderPrefix(path) + TemporaryName();
    sys::UniqueFd fd(sys::Open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, kWritableMode));
    if (fd.valid() || errno != EEXIST)
      return fd;
  }
  return sys::UniqueFd();
}

DWORD AttributesOf(const std::string& path) {
  const std::wstring wide = win32::WidePath(path);
  return wide.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide.c_str());
}

bool SetAttributes(const std::string& path, DWORD attributes) {
  const std::wstring wide = win32::WidePath(path);
  return !wide.empty() && ::SetFileAttributesW(wide.c_str(), attributes);
}

void Remove(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetAttributes(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  const std::wstring wide = win32::WidePath(path);
  if (!wide.empty())
    ::DeleteFileW(wide.c_str());
}

void CloseOrThrow(sys::UniqueFd& fd, const std::string& path) {
  if (fd.Close() != 0)
    ThrowFileError("write", path, errno);
}

}  // namespace

std::optional<FileReplacement> FileReplacement::Begin(const std::string& path,
                                                      Permissions permissions) {
  if (path.empty())
    return std::nullopt;
  // NUL, a console or a pipe: written in place, since replacing it would lose what it is.
  if (win32::IsDevicePath(path)) {
    sys::UniqueFd fd(sys::Open(path.c_str(), O_WRONLY));
    if (!fd.valid())
      return std::nullopt;
    return FileReplacement(std::move(fd), path, path, std::string());
  }
  const DWORD existing = AttributesOf(path);
  if (existing != INVALID_FILE_ATTRIBUTES) {
    if (existing & FILE_ATTRIBUTE_DIRECTORY)
      return std::nullopt;
    if (permissions == Permissions::kKeep && (existing & FILE_ATTRIBUTE_READONLY))
      return std::nullopt;
  }
  std::string temporaryPath;
  sys::UniqueFd fd = CreateTemporary(path, temporaryPath);
  if (!fd.valid())
    return std::nullopt;
  FileReplacement replacement(std::move(fd), path, path, std::move(temporaryPath));
  replacement.mode_ = permissions == Permissions::kReadOnly ? kReadOnlyMode : kWritableMode;
  return replacement;
}

FileReplacement::~FileReplacement() {
  if (committed_ || temporaryPath_.empty())
    return;
  { sys::UniqueFd closing(std::move(fd_)); }  // an open file cannot be deleted
  Remove(temporaryPath_);
}

void FileReplacement::Commit() {
  if (temporaryPath_.empty()) {
    CloseOrThrow(fd_, path_);
    committed_ = true;
    return;
  }
  if (sys::Fsync(fd_.get()) != 0)
    ThrowFileError("flush", path_, errno);
  const bool readOnly = mode_ == kReadOnlyMode;
  if (sys::Fchmod(fd_.get(), mode_) != 0)
    ThrowFileError("set the permissions of", path_, errno);
  CloseOrThrow(fd_, path_);

  // Windows refuses to replace a read-only file; only a read-only save replaces one at all.
  const DWORD existing = AttributesOf(path_);
  const bool unprotected =
      readOnly && existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) &&
      SetAttributes(path_, existing & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (sys::Rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    if (unprotected)
      SetAttributes(path_, existing);
    ThrowFileError("replace", path_, error);
  }
  committed_ = true;
}

}  // namespace zendrik::fileio
