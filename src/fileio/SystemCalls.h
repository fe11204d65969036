#pragma once

// The system calls of the file layer, each behind the fault-injection seam. Internal to fileio.
// SystemCalls.cpp holds the POSIX half, win32/SystemCalls.cpp the Windows one; both take UTF-8
// paths and report a failure as -1 with errno set.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace zendrik::fileio::sys {

int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Read(int fd, void* buffer, std::size_t size);
ssize_t Write(int fd, const void* buffer, std::size_t size);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Fchmod(int fd, mode_t mode);

// What fstat(2) tells of an open file, as far as the layer needs it.
struct FileStatus {
  bool directory = false;
  bool regular = false;  // a plain file, whose size is its length
  std::uint64_t size = 0;
};
int Status(int fd, FileStatus& status);

// True when an entry of that name exists (a file, a folder, a device, even a dangling link).
bool Exists(const char* path);

// The system's reason for the failure that left `error` in errno: on Windows the system's own
// error where the failing call had one, else the errno value itself.
std::error_code Reason(int error);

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
