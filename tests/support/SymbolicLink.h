#pragma once

// Symbolic links for tests, on either system.

#include <string>

namespace zendrik::testing {

// Makes a symbolic link at `at` whose text is `target` (a name in the link's own folder, or a
// path). False where the system makes none for this user: Windows without the privilege or
// developer mode, and wine, whose CreateSymbolicLinkW reports success and makes nothing.
bool MakeSymbolicLink(const std::string& target, const std::string& at);

// True when `path` is a symbolic link itself, wherever it ends.
bool IsSymbolicLink(const std::string& path);

}  // namespace zendrik::testing
