// The POSIX half of the system calls.

#include "fileio/SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "fileio/FaultInjection.h"
#include "fileio/posix/OwnerCalls.h"

namespace zendrik::fileio::sys {

int Open(const char* path, int flags, mode_t mode) {
  if (ShouldFail(Step::kOpen))
    return -1;
  int fd;
  do {
    // O_CLOEXEC is added whatever the caller passes, so a program started by exec does not inherit
    // the descriptor. A signal that interrupts the call only leads to another try.
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// May return fewer bytes than asked for, and 0 at the end of the data; only an interrupted call is
// repeated here.
ssize_t Read(int fd, void* buffer, std::size_t size) {
  if (ShouldFail(Step::kRead))
    return -1;
  ssize_t n;
  do {
    n = ::read(fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

ssize_t Write(int fd, const void* buffer, std::size_t size) {
  if (ShouldFail(Step::kWrite))
    return -1;
  ssize_t n;
  do {
    n = ::write(fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

int Fsync(int fd) {
  if (ShouldFail(Step::kFsync))
    return -1;
  return ::fsync(fd);
}

int Close(int fd) {
  const bool injected = ShouldFail(Step::kClose);
  // Kept because close may overwrite errno before the injected failure is reported.
  const int saved = errno;
  // The descriptor is released even when a failure is injected, as close(2) does on Linux.
  const int result = ::close(fd);
  if (injected) {
    errno = saved;
    return -1;
  }
  return result;
}

int Rename(const char* from, const char* to) {
  if (ShouldFail(Step::kRename))
    return -1;
  return ::rename(from, to);
}

int Fchmod(int fd, mode_t mode) {
  if (ShouldFail(Step::kPermissions))
    return -1;
  return ::fchmod(fd, mode);
}

int Fchown(int fd, uid_t owner, gid_t group) {
  if (ShouldFail(Step::kOwner))
    return -1;
  return ::fchown(fd, owner, group);
}

// Fills status only on success; when fstat fails, the caller's value stays as it was.
int Status(int fd, FileStatus& status) {
  struct stat system {};
  if (::fstat(fd, &system) != 0)
    return -1;
  status.directory = S_ISDIR(system.st_mode);
  status.regular = S_ISREG(system.st_mode);
  status.size = static_cast<std::uint64_t>(system.st_size);
  return 0;
}

bool Exists(const char* path) {
  struct stat status {};
  // lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
  return ::lstat(path, &status) == 0;
}

std::error_code Reason(int error) {
  return std::error_code(error, std::generic_category());
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0)
    ::close(fd_);
}

int UniqueFd::Close() {
  const int fd = fd_;
  // Cleared before the close, so that the destructor cannot close the same number again, even when
  // this close reports a failure.
  fd_ = -1;
  return sys::Close(fd);
}

}  // namespace zendrik::fileio::sys
