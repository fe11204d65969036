#pragma once

// The one place where the tool opens, reads, writes and closes files. Failing to open is an
// expected outcome and reported by the return value; every failure after that throws FileError.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zendrik::fileio {

// True when an entry of that name exists (a file, a folder, a device, even a dangling link).
bool PathExists(const std::string& path);

// The tool's files are small; a larger one (or an endless device such as /dev/zero) is refused
// before it can exhaust memory.
inline constexpr std::size_t kMaxReadSize = std::size_t{256} << 20;

// The whole content of a file, or nothing when it cannot be opened for reading or is a folder.
// A file larger than maxSize throws FileError ("File too large").
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxSize = kMaxReadSize);

enum class Permissions {
  kKeep,      // a new file gets the usual permissions; a replaced file keeps its own, and a
              // read-only file is left alone, as an ordinary write would leave it
  kReadOnly,  // write permission removed for everyone; an existing read-only file is replaced
};

// Replaces the content of the file at `path` with `data`, all or nothing: the data goes to a
// temporary file in the same folder, is flushed to disk and closed, and only then renamed over
// the target. On failure the temporary file is removed and an existing target stays as it was.
// A path that names an existing device or pipe is written directly and never replaced.
// Returns false when nothing could be created (for example the folder does not exist) or when
// the existing file may not be written.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data,
                 Permissions permissions);

}  // namespace zendrik::fileio
