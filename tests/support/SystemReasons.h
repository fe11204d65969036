#pragma once

// The file layer's words for the reasons tests provoke, as the system words them: the C
// library's on POSIX, the system's message for its error code on Windows (without the full
// stop, as the file layer gives it).

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
// windows.h names ReplaceFileA or ReplaceFileW so; in the tests it is the file layer's.
#undef ReplaceFile
#endif

namespace zendrik::testing {

#ifdef _WIN32
inline std::string WindowsMessage(DWORD code) {
  wchar_t text[512] = {};
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, 512, nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                        text[length - 1] == L' ' || text[length - 1] == L'.')) {
    --length;
  }
  std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(
                       CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr)),
                   '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}
#endif

// A name that is not in its folder.
inline std::string NoSuchFileReason() {
#ifdef _WIN32
  return WindowsMessage(ERROR_FILE_NOT_FOUND);
#else
  return std::generic_category().message(ENOENT);
#endif
}

// A path with nothing in it.
inline std::string EmptyPathReason() {
#ifdef _WIN32
  return WindowsMessage(ERROR_PATH_NOT_FOUND);
#else
  return std::generic_category().message(ENOENT);
#endif
}

// A folder in the path that is a file.
inline std::string NotAFolderReason() {
#ifdef _WIN32
  return WindowsMessage(ERROR_DIRECTORY);
#else
  return std::generic_category().message(ENOTDIR);
#endif
}

// A file that may not be written.
inline std::string AccessDeniedReason() {
#ifdef _WIN32
  return WindowsMessage(ERROR_ACCESS_DENIED);
#else
  return std::generic_category().message(EACCES);
#endif
}

}  // namespace zendrik::testing
