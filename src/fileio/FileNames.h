#pragma once

// The parts of a path as a user reads them, for messages: where the file's own name begins.

#include <cstddef>
#include <string>

namespace zendrik::fileio {

// The index of the first character of the file's name: just past the last separator, 0 when
// there is none. `/` and `\` separate on every system (a path typed for the other one still
// reads right); on Windows a drive's colon does too ("C:name.kvr").
std::size_t FileNameStart(const std::string& path);

// The part of the file's name from its last dot on ("a.b.kvr" gives ".kvr"); "" when the name
// has no dot.
std::string FileExtension(const std::string& path);

}  // namespace zendrik::fileio
