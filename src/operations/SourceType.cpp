#include "operations/SourceType.h"

#include <algorithm>

#include "operations/Messages.h"

namespace zendrik {

namespace {

constexpr std::size_t kExtensionLength = 3;

// ASCII only: the user's locale must not decide which names are configuration files.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string SourceExtension(const std::string& sourcePath) {
  return sourcePath.size() < kExtensionLength
             ? sourcePath
             : sourcePath.substr(sourcePath.size() - kExtensionLength);
}

bool IsConfigurationExtension(const std::string& extension) {
  const std::string expected = messages::kConfigExtension;
  return std::equal(extension.begin(), extension.end(), expected.begin(), expected.end(),
                    [](char a, char b) { return LowerAscii(a) == b; });
}

}  // namespace zendrik
