/*
 * Wraps the piecewise reader and replacement into single calls: a failed open becomes an empty
 * result or false, and later failures pass through as exceptions.
 */
#include "fileio/Files.h"

namespace zendrik::fileio {

bool PathExists(const std::string& path) {
  return sys::Exists(path.c_str());
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t maxSize) {
  auto file = FileReader::Open(path, maxSize);
  if (!file)
    return std::nullopt;
  auto content = file->ReadRest();
  // Closed explicitly because the descriptor's destructor would ignore an error.
  file->Close();
  return content;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> data,
                 Permissions permissions) {
  auto file = FileReplacement::Begin(path, permissions);
  if (!file)
    return false;
  // If this throws, the destructor of `file` removes an uncommitted temporary file.
  file->Write(data);
  file->Commit();
  return true;
}

}  // namespace zendrik::fileio
