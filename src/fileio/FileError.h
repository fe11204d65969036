#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace zendrik::fileio {

// A file that was opened could not be read, written, flushed, closed, renamed or have its
// permissions changed. Carries the path the user knows and the system's reason.
class FileError : public std::runtime_error {
 public:
  FileError(std::string verb, std::string path, std::error_code reason);

  const std::string& verb() const { return verb_; }
  const std::string& path() const { return path_; }
  std::error_code reason() const { return reason_; }

 private:
  std::string verb_;
  std::string path_;
  std::error_code reason_;
};

// Throws a FileError for an errno value that a call of this layer left.
[[noreturn]] void ThrowFileError(const std::string& verb, const std::string& path, int error);

}  // namespace zendrik::fileio
