// The POSIX half of the file replacement: links, hard links, owners and folders as Unix has them.

#include "fileio/FileReplacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "fileio/FileError.h"
#include "fileio/PathNames.h"
#include "fileio/posix/OwnerCalls.h"

namespace zendrik::fileio {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kModeBits = 07777;
// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kCreateAttempts = 16;

// The path a chain of symbolic links ends at, which need not exist; nothing for a loop or a
// link that cannot be read.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof buffer)
      return std::nullopt;
    const std::string link(buffer, static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : InFolder(FolderOf(path), link);
  }
  return std::nullopt;
}

// A fresh file in the folder, under a short random name that cannot clash with the user's files.
sys::UniqueFd CreateTemporary(const std::string& folder, std::string& temporaryPath) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temporaryPath = InFolder(folder, TemporaryName());
    sys::UniqueFd fd(sys::Open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (fd.valid() || errno != EEXIST)
      return fd;
  }
  return sys::UniqueFd();
}

// The user's own protection of a file: no write bit at all, or no right to write it.
bool IsWriteProtected(const std::string& path, const struct stat& status) {
  return (status.st_mode & kWriteBits) == 0 || ::access(path.c_str(), W_OK) != 0;
}

void CloseOrThrow(sys::UniqueFd& fd, const std::string& path) {
  if (fd.Close() != 0)
    ThrowFileError("write", path, errno);
}

// Makes a rename durable. The file is complete either way, so a failure is not reported.
void FlushFolder(const std::string& folder) {
  sys::UniqueFd fd(sys::Open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (!fd.valid())
    return;
  sys::Fsync(fd.get());
  fd.Close();
}

// False when this user may not give the file that owner and group; other failures throw.
bool TakeOwnerAndGroup(int fd, const std::string& path, uid_t owner, gid_t group) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) == 0 && fresh.st_uid == owner && fresh.st_gid == group)
    return true;
  if (sys::Fchown(fd, owner, group) == 0)
    return true;
  if (errno == EPERM || errno == EINVAL)
    return false;
  ThrowFileError("set the owner of", path, errno);
}

}  // namespace

// What stands at the name: the user's path, the file that receives the content, and that
// file's status when it exists.
struct FileReplacement::Target {
  std::string path;
  std::string file;
  std::optional<struct stat> existing;
};

std::optional<FileReplacement> FileReplacement::Begin(const std::string& path,
                                                      Permissions permissions) {
  Target target{path, path, std::nullopt};
  if (permissions == Permissions::kKeep) {
    std::optional<std::string> followed = FollowLinks(path);
    if (!followed)
      return std::nullopt;
    target.file = std::move(*followed);
  }
  struct stat status {};
  if (::stat(target.file.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode))
      return std::nullopt;
    // A device, a pipe or a terminal: replacing it would lose what it is.
    if (!S_ISREG(status.st_mode))
      return WriteInPlace(target, false);
    target.existing = status;
  }
  if (permissions == Permissions::kKeep && target.existing) {
    if (IsWriteProtected(target.file, *target.existing))
      return std::nullopt;
    if (target.existing->st_nlink > 1)
      return WriteInPlace(target, true);
  }
  return Replace(target, permissions);
}

std::optional<FileReplacement> FileReplacement::Replace(const Target& target,
                                                        Permissions permissions) {
  std::string temporaryPath;
  sys::UniqueFd fd = CreateTemporary(FolderOf(target.file), temporaryPath);
  const bool keep = permissions == Permissions::kKeep;
  if (!fd.valid()) {
    // A folder the user may not write can still hold a file the user may write.
    if (keep && target.existing && (errno == EACCES || errno == EPERM))
      return WriteInPlace(target, true);
    return std::nullopt;
  }
  struct stat fresh {};
  ::fstat(fd.get(), &fresh);
  FileReplacement replacement(std::move(fd), target.path, target.file, std::move(temporaryPath));
  if (!keep) {
    replacement.mode_ = fresh.st_mode & kModeBits & ~kWriteBits;
  } else if (target.existing) {
    replacement.mode_ = target.existing->st_mode & kModeBits;
    // The temporary file goes when `replacement` does.
    if (!TakeOwnerAndGroup(replacement.fd_.get(), replacement.path_, target.existing->st_uid,
                           target.existing->st_gid))
      return WriteInPlace(target, true);
  } else {
    replacement.mode_ = fresh.st_mode & kModeBits;
  }
  return replacement;
}

std::optional<FileReplacement> FileReplacement::WriteInPlace(const Target& target, bool flush) {
  sys::UniqueFd fd(sys::Open(target.file.c_str(), O_WRONLY | O_TRUNC));
  if (!fd.valid())
    return std::nullopt;
  FileReplacement replacement(std::move(fd), target.path, target.file, std::string());
  replacement.flushInPlace_ = flush;
  return replacement;
}

FileReplacement::~FileReplacement() {
  if (!committed_ && !temporaryPath_.empty())
    ::unlink(temporaryPath_.c_str());
}

void FileReplacement::Commit() {
  if (inPlace()) {
    if (flushInPlace_ && sys::Fsync(fd_.get()) != 0)
      ThrowFileError("flush", path_, errno);
    CloseOrThrow(fd_, path_);
    committed_ = true;
    return;
  }
  if (sys::Fsync(fd_.get()) != 0)
    ThrowFileError("flush", path_, errno);
  if (sys::Fchmod(fd_.get(), mode_) != 0)
    ThrowFileError("set the permissions of", path_, errno);
  CloseOrThrow(fd_, path_);
  if (sys::Rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
    ThrowFileError("replace", path_, errno);
  committed_ = true;
  FlushFolder(FolderOf(targetPath_));
}

}  // namespace zendrik::fileio
