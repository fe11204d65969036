#pragma once

// Whether a path starts with a drive ("C:"), which only Windows has. Internal to fileio.

#include <string>

namespace zendrik::fileio {

bool StartsWithDrive(const std::string& path);

}  // namespace zendrik::fileio
