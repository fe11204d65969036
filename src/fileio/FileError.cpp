/*
 * Turns a failed file operation into one exception whose text joins verb, quoted path and system
 * reason.
 */
#include "fileio/FileError.h"

#include "fileio/SystemCalls.h"

namespace zendrik::fileio {

namespace {
std::string Describe(const std::string& verb, const std::string& path, std::error_code reason) {
  return "could not " + verb + " \"" + path + "\": " + reason.message();
}
}  // namespace

// The base class is initialised before the members, so Describe reads verb and path before they
// are moved from.
FileError::FileError(std::string verb, std::string path, std::error_code reason)
    : std::runtime_error(Describe(verb, path, reason)),
      verb_(std::move(verb)),
      path_(std::move(path)),
      reason_(reason) {}

void ThrowFileError(const std::string& verb, const std::string& path, int error) {
  throw FileError(verb, path, sys::Reason(error));
}

}  // namespace zendrik::fileio
