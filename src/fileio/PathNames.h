#pragma once

// The folder part of a path and the names of temporary files. Internal to fileio.

#include <cstddef>
#include <string>

namespace zendrik::fileio {

// "." for a bare name, "/" for a name in the root folder.
std::string FolderOf(const std::string& path);

// `name` in `folder`; a relative name in "." stays relative.
std::string InFolder(const std::string& folder, const std::string& name);

// A fixed prefix and random letters and digits: always this long, so that a temporary file fits
// beside a target whose own name is as long as the system allows. Hidden from folder listings.
inline constexpr std::size_t kTemporaryNameLength = 25;
std::string TemporaryName();

}  // namespace zendrik::fileio
