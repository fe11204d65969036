#include "cli/Messages.h"

#include "coeftext/Results.h"
#include "configfile/Results.h"

namespace zendrik::cli_message {

std::string LoadFailure(int code, const std::string& sourcePath) {
  switch (code) {
    case load_result::kBadVersion:
      return "Error: couldn't understand kvr file version.";
    case load_result::kBadTrailer:
      return "Error: bad kvr checksum.";
    case load_result::kTruncated:
      return "Error: file io error reading kvr.";
    case load_result::kCannotOpen:
      return "Error: could not open kvr file \"" + sourcePath + "\"";
    default:
      return "Error: an unknown error has occurred while reading \"" + sourcePath + "\"";
  }
}

std::string ReadFailure(int code) {
  switch (code) {
    case read_result::kCannotOpen:
      return "Error: could not find coefficients file.";
    case read_result::kBadFormat:
      return "Error: could not understand coefficient file format.";
    default:
      return "Warning: could not read coefficients.";
  }
}

std::string CouldNotWriteTo(const std::string& targetPath) {
  return "Error: couldn't write to file \"" + targetPath + "\"";
}

std::string ProblemWritingTo(const std::string& path) {
  return "There was a problem writing to " + path + ".";
}

std::string CannotOpenJson(const std::string& path) {
  return "could not open JSON file \"" + path + "\"";
}

std::string InvalidJson(const std::string& location, const std::string& reason) {
  return location.empty() ? "invalid JSON: " + reason
                          : "invalid JSON at " + location + ": " + reason;
}

}  // namespace zendrik::cli_message
