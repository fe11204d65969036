#pragma once

// The POSIX calls of the file layer, each behind the fault-injection seam. Internal to fileio.

#include <sys/types.h>

#include <cstddef>

namespace zendrik::fileio::sys {

int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Read(int fd, void* buffer, std::size_t size);
ssize_t Write(int fd, const void* buffer, std::size_t size);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Fchmod(int fd, mode_t mode);
int Fchown(int fd, uid_t owner, gid_t group);

// Owns a descriptor; closing through the destructor is for failure paths and ignores errors.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes and reports the result of close(2); the descriptor is gone either way.
  int Close();

 private:
  int fd_;
};

}  // namespace zendrik::fileio::sys
