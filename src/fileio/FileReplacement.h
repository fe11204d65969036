#pragma once

// A file written in pieces and replaced all or nothing where that keeps what the user had: the
// data goes to a temporary file in the target's folder, is flushed to disk and closed, and only
// then renamed over the target. Until then the target stays as it was; a replacement that is
// never committed leaves no trace. Where a rename would lose something of the user's, the target
// is written in place instead (see Begin).

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "fileio/SystemCalls.h"

namespace zendrik::fileio {

enum class Permissions {
  kKeep,      // an output the user may replace (a listing, JSON, a drawing): a new file gets the
              // usual permissions, a replaced file keeps its own, and a read-only file is left
              // alone, as an ordinary write would leave it
  kReadOnly,  // a configuration file: always a whole new file, with write permission removed for
              // everyone; whatever stands at the name (even a read-only file) is replaced
};

class FileReplacement {
 public:
  // Nothing when nothing could be created or opened (for example the folder does not exist) or
  // when the existing file may not be written.
  //
  // With Permissions::kKeep a symbolic link stays a link, and the file it ends at (also one that
  // does not exist yet) receives the content. That file is written in place (emptied, written,
  // flushed) when it has several hard links, when the replacement could not be given its owner
  // and group, or when no file can be created in its folder: a rename would lose the other
  // names, the owner or the write itself. Otherwise it is replaced all or nothing and the
  // replacement takes over its mode, owner and group. Devices and pipes are always written in
  // place.
  static std::optional<FileReplacement> Begin(const std::string& path, Permissions permissions);

  // The moved-from one owns no temporary file any more, so its destructor removes nothing.
  FileReplacement(FileReplacement&& other) noexcept
      : fd_(std::move(other.fd_)),
        path_(std::move(other.path_)),
        targetPath_(std::move(other.targetPath_)),
        temporaryPath_(std::move(other.temporaryPath_)),
        mode_(other.mode_),
        flushInPlace_(other.flushInPlace_),
        committed_(other.committed_) {
    other.temporaryPath_.clear();
  }
  FileReplacement& operator=(FileReplacement&&) = delete;
  // Removes the temporary file unless the replacement was committed.
  ~FileReplacement();

  // Appends to the new content; a failure throws FileError.
  void Write(std::span<const std::uint8_t> data);

  // Flushes, sets the owner's permissions, closes and renames over the target, then flushes the
  // folder so that the rename survives a power cut; a failure up to the rename throws FileError
  // and leaves the target as it was. In place: flushes and closes, and a failure throws.
  void Commit();

  // True when the content goes straight into the target, so a failure can leave it partial.
  bool inPlace() const { return temporaryPath_.empty(); }

 private:
  struct Target;
  static std::optional<FileReplacement> Replace(const Target& target, Permissions permissions);
  static std::optional<FileReplacement> WriteInPlace(const Target& target, bool flush);

  FileReplacement(sys::UniqueFd fd, std::string path, std::string targetPath,
                  std::string temporaryPath)
      : fd_(std::move(fd)),
        path_(std::move(path)),
        targetPath_(std::move(targetPath)),
        temporaryPath_(std::move(temporaryPath)) {}

  sys::UniqueFd fd_;
  std::string path_;           // as the user named it, for messages
  std::string targetPath_;     // the file that receives the content, links followed
  std::string temporaryPath_;  // empty when the target is written in place
  mode_t mode_ = 0;            // given to the temporary file before the rename
  bool flushInPlace_ = false;  // a regular file written in place is flushed; a device is not
  bool committed_ = false;
};

}  // namespace zendrik::fileio
