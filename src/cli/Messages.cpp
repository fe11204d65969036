/*
 * Builds the command-line tool's messages from a path, location or line and a reason. They carry
 * neither the tool's prefix nor a line break.
 */
#include "cli/Messages.h"

#include <algorithm>

namespace zendrik::cli_message {

std::string CannotOpenJson(const std::string& path) {
  return "could not open JSON file \"" + path + "\"";
}

std::string InvalidJson(const std::string& location, const std::string& reason) {
  // The location is empty when the fault lies in the document as a whole or its place is unknown.
  return location.empty() ? "invalid JSON: " + reason
                          : "invalid JSON at " + location + ": " + reason;
}

std::string CannotOpenPoints(const std::string& path) {
  return "could not open points file \"" + path + "\"";
}

std::string NoPoints(const std::string& path, int lines) {
  return PointsProblem(path, std::max(lines, 1), "no points");
}

std::string PointsProblem(const std::string& path, int line, const std::string& reason) {
  return path + ":" + std::to_string(line) + ": " + reason;
}

std::string BadRange(const std::string& range) {
  return "--range \"" + range + "\": LOW:HIGH in degrees Celsius expected, e.g. -200:0";
}

}  // namespace zendrik::cli_message
