#pragma once

// A file replaced all or nothing, written in pieces: the data goes to a temporary file in the
// same folder, is flushed to disk and closed, and only then renamed over the target. Until
// then the target stays as it was; a replacement that is never committed leaves no trace.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fileio/SystemCalls.h"

namespace zendrik::fileio {

enum class Permissions {
  kKeep,      // a new file gets the usual permissions; a replaced file keeps its own, and a
              // read-only file is left alone, as an ordinary write would leave it
  kReadOnly,  // write permission removed for everyone; an existing read-only file is replaced
};

class FileReplacement {
 public:
  // Nothing when nothing could be created (for example the folder does not exist) or when the
  // existing file may not be written. A path that names an existing device or pipe is written
  // directly and never replaced.
  static std::optional<FileReplacement> Begin(const std::string& path, Permissions permissions);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  // Removes the temporary file unless the replacement was committed.
  ~FileReplacement();

  // Appends to the new content; a failure throws FileError.
  void Write(std::span<const std::uint8_t> data);

  // Flushes, sets the permissions, closes and renames over the target; a failure throws
  // FileError and leaves the target as it was.
  void Commit();

 private:
  FileReplacement(sys::UniqueFd fd, std::string path, std::string temporaryPath,
                  Permissions permissions)
      : fd_(std::move(fd)),
        path_(std::move(path)),
        temporaryPath_(std::move(temporaryPath)),
        permissions_(permissions) {}

  sys::UniqueFd fd_;
  std::string path_;
  std::string temporaryPath_;  // empty when a device or pipe is written in place
  Permissions permissions_;
  bool committed_ = false;
};

}  // namespace zendrik::fileio
