// The POSIX half of the diagnosis: the entry and its folder as stat(2) and access(2) see them.

#include "fileio/Diagnosis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "fileio/PathNames.h"

namespace zendrik::fileio {

namespace {

std::string Reason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Opening a pipe that nobody writes must not wait for a writer; Windows has no such wait.
#ifdef O_NONBLOCK
constexpr int kNoWait = O_NONBLOCK;
#else
constexpr int kNoWait = 0;
#endif

}  // namespace

// stat follows links, so a link to a regular file gives the size of that file.
std::optional<std::uint64_t> RegularFileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

// Goes from the cheap checks to a real open and returns the first obstacle with its reason. An
// empty reason means that none was found.
OpenFailure ReadFailure(const std::string& path) {
  if (path.empty())
    return {path, Reason(ENOENT)};
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return {path, Reason(errno)};
  if (S_ISDIR(status.st_mode))
    return {path, Reason(EISDIR)};
  // Really opening the file lets the system itself judge the permissions; the descriptor is closed
  // at once.
  const int fd = ::open(path.c_str(), O_RDONLY | kNoWait);
  if (fd < 0)
    return {path, Reason(errno)};
  ::close(fd);
  return {path, ""};
}

// Looks at the existing entry first, then at its folder, without creating anything. The returned
// path names the culprit, so a missing folder is reported under its own name rather than the
// file's.
OpenFailure CreateFailure(const std::string& path, Permissions permissions) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode))
      return {path, Reason(EISDIR)};
    constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
    const bool protectedFile =
        (status.st_mode & kWriteBits) == 0 || ::access(path.c_str(), W_OK) != 0;
    // Only kKeep respects the protection of a regular file; kReadOnly replaces it, so there the
    // folder alone decides.
    if (permissions == Permissions::kKeep && S_ISREG(status.st_mode) && protectedFile)
      return {path, Reason(EACCES)};
  }
  const std::string folder = FolderOf(path);
  if (::stat(folder.c_str(), &status) != 0)
    return {folder, Reason(errno)};
  if (!S_ISDIR(status.st_mode))
    return {folder, Reason(ENOTDIR)};
  // Making an entry in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return {folder, Reason(errno)};
  return {path, ""};
}

}  // namespace zendrik::fileio
