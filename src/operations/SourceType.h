#pragma once

// Which source files Convert takes for configuration files: the test looks at the name only.

#include <string>

namespace zendrik {

// The last three characters of the path, or the whole path when it is shorter; no dot is
// looked for, so "testkvr" ends in "kvr".
std::string SourceExtension(const std::string& sourcePath);

// True for "kvr" in any letter case: files copied from a memory stick or a Windows share often
// carry ".KVR", and the file dialogs list them among the configuration files.
bool IsConfigurationExtension(const std::string& extension);

}  // namespace zendrik
