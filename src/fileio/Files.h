#pragma once

// The one place where the tool opens, reads, writes and closes files. Failing to open is an
// expected outcome and reported by the return value; every failure after that throws FileError.
// Whole files at once here; FileReader and FileReplacement take them in pieces.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fileio/FileReader.h"
#include "fileio/FileReplacement.h"

namespace zendrik::fileio {

// True when an entry of that name exists (a file, a folder, a device, even a dangling link).
bool PathExists(const std::string& path);

// The whole content of a file, or nothing when it cannot be opened for reading or is a folder.
// A file larger than maxSize throws FileError ("File too large").
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxSize = kMaxReadSize);

// Replaces the content of the file at `path` with `data` as FileReplacement does: all or nothing,
// or in place where a rename would lose what the user had. Returns false when nothing could be
// created (for example the folder does not exist) or when the existing file may not be written.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data,
                 Permissions permissions);

}  // namespace zendrik::fileio
