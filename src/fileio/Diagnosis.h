#pragma once

// Why a file could not be opened, asked after the fact for the details of a message. Opening
// reports only that it failed; these look again at the entry and its folder and name the
// system's reason. They change nothing and never throw.

#include <cstdint>
#include <optional>
#include <string>

#include "fileio/FileReplacement.h"

namespace zendrik::fileio {

struct OpenFailure {
  std::string path;    // the entry the reason is about: the file itself or its folder
  std::string reason;  // the system's text, e.g. "Permission denied"; "" when none is found now
};

// The size of a regular file; nothing for anything else or what cannot be examined.
std::optional<std::uint64_t> RegularFileSize(const std::string& path);

// Why the file at `path` cannot be opened for reading.
OpenFailure ReadFailure(const std::string& path);

// Why no file could be created at `path` to replace it with these permissions.
OpenFailure CreateFailure(const std::string& path, Permissions permissions);

}  // namespace zendrik::fileio
