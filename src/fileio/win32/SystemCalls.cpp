// The Windows half of the system calls. Descriptors are the C library's, made from the handles
// of the wide file functions, so that the shared code of the layer runs unchanged; every byte
// goes through ReadFile and WriteFile, never through the C library's text mode.

#include "fileio/SystemCalls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "fileio/FaultInjection.h"
#include "fileio/win32/WideText.h"
#include "fileio/win32/WindowsError.h"

namespace zendrik::fileio::sys {

namespace {

using win32::Fail;

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

DWORD Disposition(int flags) {
  if ((flags & O_CREAT) && (flags & O_EXCL))
    return CREATE_NEW;
  if ((flags & O_CREAT) && (flags & O_TRUNC))
    return CREATE_ALWAYS;
  if (flags & O_CREAT)
    return OPEN_ALWAYS;
  if (flags & O_TRUNC)
    return TRUNCATE_EXISTING;
  return OPEN_EXISTING;
}

DWORD Access(int flags) {
  if (flags & O_RDWR)
    return GENERIC_READ | GENERIC_WRITE;
  // Writers also read the attributes, to set the read-only one (Fchmod).
  if (flags & O_WRONLY)
    return GENERIC_WRITE | FILE_READ_ATTRIBUTES;
  return GENERIC_READ;
}

// One ReadFile or WriteFile moves at most this much.
constexpr std::size_t kMaxTransfer = std::numeric_limits<DWORD>::max() / 2;

}  // namespace

int Open(const char* path, int flags, mode_t mode) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kOpen))
    return -1;
  const std::wstring wide = win32::WidePath(path);
  if (wide.empty())
    return Fail(ERROR_NO_UNICODE_TRANSLATION);
  // A file that this program creates read-only is made writable only by its own handle.
  const DWORD attributes = (flags & O_CREAT) && (mode & _S_IWRITE) == 0 ? FILE_ATTRIBUTE_READONLY
                                                                        : FILE_ATTRIBUTE_NORMAL;
  const HANDLE handle = ::CreateFileW(wide.c_str(), Access(flags),
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, Disposition(flags), attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return Fail(::GetLastError());
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   _O_BINARY | (flags & (O_WRONLY | O_RDWR)));
  if (fd < 0) {
    ::CloseHandle(handle);
    return Fail(ERROR_TOO_MANY_OPEN_FILES);
  }
  return fd;
}

ssize_t Read(int fd, void* buffer, std::size_t size) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kRead))
    return -1;
  DWORD got = 0;
  if (!::ReadFile(HandleOf(fd), buffer, static_cast<DWORD>(std::min(size, kMaxTransfer)), &got,
                  nullptr)) {
    const DWORD code = ::GetLastError();
    // The writer of a pipe closed its end: that is the end of the data, not a failure.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF)
      return 0;
    return Fail(code);
  }
  return static_cast<ssize_t>(got);
}

ssize_t Write(int fd, const void* buffer, std::size_t size) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kWrite))
    return -1;
  DWORD written = 0;
  if (!::WriteFile(HandleOf(fd), buffer, static_cast<DWORD>(std::min(size, kMaxTransfer)), &written,
                   nullptr)) {
    return Fail(::GetLastError());
  }
  return static_cast<ssize_t>(written);
}

int Fsync(int fd) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kFsync))
    return -1;
  return ::FlushFileBuffers(HandleOf(fd)) ? 0 : Fail(::GetLastError());
}

int Close(int fd) {
  win32::ForgetFailure();
  const bool injected = ShouldFail(Step::kClose);
  const int saved = errno;
  // The descriptor is released even when a failure is injected, as on the other systems.
  const int result = ::_close(fd);
  if (injected) {
    errno = saved;
    return -1;
  }
  return result;
}

int Rename(const char* from, const char* to) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kRename))
    return -1;
  const std::wstring wideFrom = win32::WidePath(from);
  const std::wstring wideTo = win32::WidePath(to);
  if (wideFrom.empty() || wideTo.empty())
    return Fail(ERROR_NO_UNICODE_TRANSLATION);
  // Replaces an existing target, which the C library's rename refuses to do.
  return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : Fail(::GetLastError());
}

// Windows has one permission of this kind: the read-only attribute, set when nobody may write.
int Fchmod(int fd, mode_t mode) {
  win32::ForgetFailure();
  if (ShouldFail(Step::kPermissions))
    return -1;
  FILE_BASIC_INFO info{};
  const HANDLE handle = HandleOf(fd);
  if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info))
    return Fail(::GetLastError());
  if ((mode & (_S_IWRITE | 0022)) == 0)
    info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
  else
    info.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (info.FileAttributes == 0)
    info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info)
             ? 0
             : Fail(::GetLastError());
}

// A pipe or a console has no length of its own; only a file on a disk is regular.
int Status(int fd, FileStatus& status) {
  win32::ForgetFailure();
  const HANDLE handle = HandleOf(fd);
  status = FileStatus{};
  if (::GetFileType(handle) != FILE_TYPE_DISK)
    return 0;
  FILE_STANDARD_INFO info{};
  if (!::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info))
    return Fail(::GetLastError());
  status.directory = info.Directory != FALSE;
  status.regular = !status.directory;
  status.size = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
  return 0;
}

bool Exists(const char* path) {
  if (win32::IsDevicePath(path))
    return true;
  const std::wstring wide = win32::WidePath(path);
  return !wide.empty() && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::error_code Reason(int error) {
  return win32::LastFailure(error);
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0)
    ::_close(fd_);
}

int UniqueFd::Close() {
  const int fd = fd_;
  fd_ = -1;
  return sys::Close(fd);
}

}  // namespace zendrik::fileio::sys
