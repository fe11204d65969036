/*
 * Splits and joins paths at '/' and makes random names of fixed length for temporary files.
 */
#include "fileio/PathNames.h"

#include <random>
#include <string_view>

namespace zendrik::fileio {

namespace {
constexpr std::string_view kPrefix = ".zendrik-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
}  // namespace

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // The check keeps the root folder from giving "//name".
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string TemporaryName() {
  static std::mt19937_64 random{std::random_device{}()};
  // Both bounds are inclusive, hence the size minus one.
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string name(kPrefix);
  // Stops at 25 - 4 = 21 characters; the prefix takes 9, which leaves 12 random ones.
  while (name.size() < kTemporaryNameLength - kSuffix.size())
    name += kAlphabet[pick(random)];
  return name += kSuffix;
}

}  // namespace zendrik::fileio
