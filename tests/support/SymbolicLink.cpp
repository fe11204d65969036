/*
 * Makes and detects symbolic links, with the Win32 wide-character calls on Windows and symlink and
 * lstat elsewhere.
 */
#include "support/SymbolicLink.h"

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zendrik::testing {

#ifdef _WIN32
namespace {

std::wstring Wide(const std::string& utf8) {
  // The char8_t string makes the path read as UTF-8, not the ANSI code page; make_preferred turns
  // "a/b" into "a\b", since Windows may not follow a link whose stored target has forward slashes.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).make_preferred().wstring();
}

}  // namespace

bool MakeSymbolicLink(const std::string& target, const std::string& at) {
  ::CreateSymbolicLinkW(Wide(at).c_str(), Wide(target).c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // Only a link that is there counts, whatever the call said.
  return IsSymbolicLink(at);
}

bool IsSymbolicLink(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // as a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
#else
bool MakeSymbolicLink(const std::string& target, const std::string& at) {
  // The target need not exist, but a name already at `at` makes this fail.
  return ::symlink(target.c_str(), at.c_str()) == 0;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat status {};
  // Unlike stat, lstat does not follow the link, so a dangling one still counts.
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
#endif

}  // namespace zendrik::testing
