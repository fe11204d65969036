// Windows half: errors of the system's calls and their messages.

#include "fileio/win32/WindowsError.h"

#include <windows.h>

#include <cerrno>
#include <string>

#include "fileio/win32/WideText.h"

namespace zendrik::fileio::win32 {

namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  // The system's sentence in the user's language, without its trailing period and line end.
  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The system allocates the text, so it is copied before LocalFree. On failure the pointer is
    // still null, which LocalFree accepts.
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    // Strips from the end, in whatever order they come: "Access is denied.\r\n" becomes "Access is
    // denied".
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                             wide.back() == L'.')) {
      wide.pop_back();
    }
    // Reached for a code without a system message; the unsigned cast keeps a code with its top bit
    // set from printing as negative.
    if (wide.empty())
      return "Windows error " + std::to_string(static_cast<unsigned long>(code));
    return Narrow(wide);
  }

  // Lets portable code compare a Windows code with std::errc: ERROR_FILE_NOT_FOUND equals
  // no_such_file_or_directory.
  std::error_condition default_error_condition(int code) const noexcept override {
    return std::error_condition(ErrnoFor(static_cast<unsigned long>(code)),
                                std::generic_category());
  }
};

struct RecordedFailure {
  bool recorded = false;
  int error = 0;
  unsigned long code = 0;
};

// One record per thread, like errno, so that a failure on one thread cannot explain an error on
// another.
thread_local RecordedFailure lastFailure;

}  // namespace

const std::error_category& WindowsCategory() {
  // Error categories compare by address, so every code must refer to this one object.
  static const Category category;
  return category;
}

int ErrnoFor(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    // CreateTemporary tries another name only on EEXIST, so both codes must map to it.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return EISDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

// Several codes share one errno value, so the code itself is stored beside it. The constant -1
// lets a system call return this result directly.
int Fail(unsigned long code) {
  lastFailure = {true, ErrnoFor(code), code};
  errno = lastFailure.error;
  return -1;
}

// Called at the start of a system call; otherwise an injected failure with the same errno would be
// reported with an older call's Windows code.
void ForgetFailure() {
  lastFailure = {};
}

std::error_code LastFailure(int error) {
  // After Fail(ERROR_SHARING_VIOLATION), EACCES gives back that Windows code, while ENOENT does
  // not match the record and becomes a generic error.
  if (lastFailure.recorded && lastFailure.error == error)
    return std::error_code(static_cast<int>(lastFailure.code), WindowsCategory());
  return std::error_code(error, std::generic_category());
}

}  // namespace zendrik::fileio::win32
