/*
 * Writes new content to a temporary file beside the target and renames it over the target on
 * commit. Begin chooses between that and writing in place, Write sends the data, and Commit must
 * come last. An empty temporaryPath_ marks the in-place case for both Commit and the destructor.
 */
#include "fileio/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "fileio/FileError.h"
#include "fileio/IoSlice.h"

namespace zendrik::fileio {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". The temporary file must share the
// target's folder because rename cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a fresh file beside the target, named so that it cannot clash with the user's files.
sys::UniqueFd CreateTemporary(const std::string& path, std::string& temporaryPath) {
  static std::mt19937_64 random{std::random_device{}()};
  // For "out/list.json" the names look like "out/.list.json.123.tmp".
  const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporaryPath = stem + std::to_string(random() % 1000000000) + ".tmp";
    // O_EXCL makes the open fail on an existing name, so a file already there is never truncated.
    sys::UniqueFd fd(sys::Open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    // Only a name clash is worth another number; any other error would repeat.
    if (fd.valid() || errno != EEXIST)
      return fd;
  }
  return sys::UniqueFd();
}

// A regular file being replaced passes on its mode, and otherwise the fresh file's mode, already
// reduced by the umask, is used. For kReadOnly the fresh mode loses its write bits: 0644 becomes
// 0444.
mode_t TargetMode(const std::string& path, int fd, Permissions permissions) {
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  struct stat fresh {};
  ::fstat(fd, &fresh);
  const mode_t mode = (replacing ? existing.st_mode : fresh.st_mode) & 07777;
  return permissions == Permissions::kReadOnly ? (fresh.st_mode & 07777 & ~kWriteBits) : mode;
}

// The user's own protection of a file: no write bit at all, or no right to write it.
bool IsWriteProtected(const std::string& path, const struct stat& status) {
  // The mode is tested separately because access(2) grants root writing even where no write bit is
  // set.
  return (status.st_mode & kWriteBits) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Some file systems report a failed write only at close, so the result is checked.
void CloseOrThrow(sys::UniqueFd& fd, const std::string& path) {
  if (fd.Close() != 0)
    ThrowFileError("write", path, errno);
}

}  // namespace

std::optional<FileReplacement> FileReplacement::Begin(const std::string& path,
                                                      Permissions permissions) {
  struct stat existing {};
  // A failing stat counts as no existing file; if the folder is the trouble, creating the
  // temporary file fails next.
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode))
      return std::nullopt;
    // A device, a pipe or a terminal: written in place, since replacing it would lose what it is.
    if (!S_ISREG(existing.st_mode)) {
      sys::UniqueFd fd(sys::Open(path.c_str(), O_WRONLY | O_TRUNC));
      if (!fd.valid())
        return std::nullopt;
      return FileReplacement(std::move(fd), path, std::string(), permissions);
    }
    // kReadOnly skips this check, since it replaces even a protected file.
    if (permissions == Permissions::kKeep && IsWriteProtected(path, existing))
      return std::nullopt;
  }
  std::string temporaryPath;
  sys::UniqueFd fd = CreateTemporary(path, temporaryPath);
  if (!fd.valid())
    return std::nullopt;
  return FileReplacement(std::move(fd), path, std::move(temporaryPath), permissions);
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : fd_(std::move(other.fd_)),
      path_(std::move(other.path_)),
      temporaryPath_(std::move(other.temporaryPath_)),
      permissions_(other.permissions_),
      committed_(other.committed_) {
  // A moved-from string may keep its text, and the destructor of the old object would then unlink
  // the file that the new one still writes.
  other.temporaryPath_.clear();
}

FileReplacement::~FileReplacement() {
  if (!committed_ && !temporaryPath_.empty())
    ::unlink(temporaryPath_.c_str());
}

void FileReplacement::Write(std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    // write(2) may accept less than asked, so the loop continues after the bytes that were taken.
    const ssize_t written = sys::Write(fd_.get(), data.data(), std::min(data.size(), kIoSlice));
    if (written < 0)
      ThrowFileError("write", path_, errno);
    data = data.subspan(static_cast<std::size_t>(written));
  }
}

void FileReplacement::Commit() {
  if (temporaryPath_.empty()) {
    CloseOrThrow(fd_, path_);
    committed_ = true;
    return;
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (sys::Fsync(fd_.get()) != 0)
    ThrowFileError("flush", path_, errno);
  // The mode goes on through the descriptor, so it must precede the close, and the target never
  // appears with the wrong permissions.
  if (sys::Fchmod(fd_.get(), TargetMode(path_, fd_.get(), permissions_)) != 0) {
    ThrowFileError("set the permissions of", path_, errno);
  }
  CloseOrThrow(fd_, path_);
  if (sys::Rename(temporaryPath_.c_str(), path_.c_str()) != 0)
    ThrowFileError("replace", path_, errno);
  // From here the temporary name is gone, so the destructor must not unlink it.
  committed_ = true;

  // Makes the rename itself durable; the file is complete either way, so a failure is ignored.
  sys::UniqueFd folder(::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid())
    ::fsync(folder.get());
}

}  // namespace zendrik::fileio
