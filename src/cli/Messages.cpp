#include "cli/Messages.h"

namespace zendrik::cli_message {

std::string CannotOpenJson(const std::string& path) {
  return "could not open JSON file \"" + path + "\"";
}

std::string InvalidJson(const std::string& location, const std::string& reason) {
  return location.empty() ? "invalid JSON: " + reason
                          : "invalid JSON at " + location + ": " + reason;
}

}  // namespace zendrik::cli_message
