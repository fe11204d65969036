#include "fileio/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace zendrik::fileio {

namespace {

// Large buffers go to the system in slices, so a failure can strike in the middle of a file.
constexpr std::size_t kIoSlice = 1 << 20;

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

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

void WriteAll(int fd, std::span<const std::uint8_t> data, const std::string& path) {
  while (!data.empty()) {
    const std::size_t slice = std::min(data.size(), kIoSlice);
    const ssize_t written = sys::Write(fd, data.data(), slice);
    if (written < 0)
      ThrowFileError("write", path, errno);
    data = data.subspan(static_cast<std::size_t>(written));
  }
}

void CloseOrThrow(sys::UniqueFd& fd, const std::string& verb, const std::string& path) {
  if (fd.Close() != 0)
    ThrowFileError(verb, path, errno);
}

// A device, a pipe or a terminal: written in place, since replacing it would lose what it is.
bool WriteInPlace(const std::string& path, std::span<const std::uint8_t> data) {
  sys::UniqueFd fd(sys::Open(path.c_str(), O_WRONLY | O_TRUNC));
  if (!fd.valid())
    return false;
  WriteAll(fd.get(), data, path);
  CloseOrThrow(fd, "write", path);
  return true;
}

// Creates a fresh file beside the target, named so that it cannot clash with the user's files.
sys::UniqueFd CreateTemporary(const std::string& path, std::string& temporaryPath) {
  static std::mt19937_64 random{std::random_device{}()};
  const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporaryPath = stem + std::to_string(random() % 1000000000) + ".tmp";
    sys::UniqueFd fd(sys::Open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (fd.valid() || errno != EEXIST)
      return fd;
  }
  return sys::UniqueFd();
}

// Removes the temporary file unless the rename made it the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!committed_)
      ::unlink(path_.c_str());
  }
  void Committed() { committed_ = true; }

 private:
  std::string path_;
  bool committed_ = false;
};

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
  return (status.st_mode & kWriteBits) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxSize) {
  sys::UniqueFd fd(sys::Open(path.c_str(), O_RDONLY));
  if (!fd.valid())
    return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || S_ISDIR(status.st_mode))
    return std::nullopt;

  // A regular file is read to the length it had when opened; pipes and devices until their end.
  const bool regular = S_ISREG(status.st_mode);
  if (regular && static_cast<std::uint64_t>(status.st_size) > maxSize) {
    ThrowFileError("read", path, EFBIG);
  }
  std::vector<std::uint8_t> content(regular ? static_cast<std::size_t>(status.st_size) : 0);
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (regular)
        break;
      // One byte beyond the limit tells an endless device from a stream that just fits.
      if (filled > maxSize)
        ThrowFileError("read", path, EFBIG);
      content.resize(std::min(std::max<std::size_t>(4096, filled * 2), maxSize + 1));
    }
    const std::size_t slice = std::min(content.size() - filled, kIoSlice);
    const ssize_t got = sys::Read(fd.get(), content.data() + filled, slice);
    if (got < 0)
      ThrowFileError("read", path, errno);
    if (got == 0)
      break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  CloseOrThrow(fd, "read", path);
  return content;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data,
                 Permissions permissions) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode))
      return !S_ISDIR(existing.st_mode) && WriteInPlace(path, data);
    if (permissions == Permissions::kKeep && IsWriteProtected(path, existing))
      return false;
  }

  std::string temporaryPath;
  sys::UniqueFd fd = CreateTemporary(path, temporaryPath);
  if (!fd.valid())
    return false;
  TemporaryFile temporary(temporaryPath);

  WriteAll(fd.get(), data, path);
  if (sys::Fsync(fd.get()) != 0)
    ThrowFileError("flush", path, errno);
  if (sys::Fchmod(fd.get(), TargetMode(path, fd.get(), permissions)) != 0) {
    ThrowFileError("set the permissions of", path, errno);
  }
  CloseOrThrow(fd, "write", path);
  if (sys::Rename(temporaryPath.c_str(), path.c_str()) != 0) {
    ThrowFileError("replace", path, errno);
  }
  temporary.Committed();

  // Makes the rename itself durable; the file is complete either way, so a failure is ignored.
  sys::UniqueFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid())
    ::fsync(folder.get());
  return true;
}

}  // namespace zendrik::fileio
