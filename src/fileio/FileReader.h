#pragma once

// A file read front to back in pieces, so that a large file never has to sit in memory whole.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fileio/SystemCalls.h"

namespace zendrik::fileio {

// The tool's files are small; a larger one (or an endless device such as /dev/zero) is refused
// before it can exhaust memory.
inline constexpr std::size_t kMaxReadSize = std::size_t{256} << 20;

class FileReader {
 public:
  // Nothing when the file cannot be opened for reading or is a folder. A regular file larger
  // than maxSize throws FileError ("File too large"); pipes and devices are checked as they
  // are read.
  static std::optional<FileReader> Open(const std::string& path,
                                        std::size_t maxSize = kMaxReadSize);

  // The length of a regular file when it was opened, which is as far as it is read; nothing
  // for a pipe or a device, which is read until its end.
  std::optional<std::uint64_t> length() const { return length_; }

  // Fills `buffer` and returns its size, or fewer bytes at the end of the file (0 once there).
  // A failure throws FileError.
  std::size_t Read(std::span<std::uint8_t> buffer);

  // Everything not read yet.
  std::vector<std::uint8_t> ReadRest();

  // Closes the file; a failure throws FileError.
  void Close();

 private:
  FileReader(sys::UniqueFd fd, std::string path, std::optional<std::uint64_t> length,
             std::size_t maxSize)
      : fd_(std::move(fd)), path_(std::move(path)), length_(length), maxSize_(maxSize) {}

  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size);

  sys::UniqueFd fd_;
  std::string path_;
  std::optional<std::uint64_t> length_;
  std::size_t maxSize_;
  std::uint64_t consumed_ = 0;
};

}  // namespace zendrik::fileio
