#pragma once

// The texts of zendrik-cli's own. Convert's and Print's messages are the dialog's, word for word
// (operations/Messages.h and operations/FailureMessages.h), so that a script sees what a user of
// the dialog would read.

#include <string>

namespace zendrik::cli_message {

inline constexpr char kPrefix[] = "zendrik-cli: ";

// The command-line tool's own.
inline constexpr char kStandardOutputFailed[] = "could not write to standard output";
std::string CannotOpenJson(const std::string& path);
std::string InvalidJson(const std::string& location, const std::string& reason);
std::string CannotOpenPoints(const std::string& path);
std::string NoPoints(const std::string& path, int lines);
std::string PointsProblem(const std::string& path, int line, const std::string& reason);
std::string BadRange(const std::string& range);
// convert --strict refused a coefficients file that would cost probes their pairs.
inline constexpr char kStrictDropsPairs[] =
    "Error: the coefficients file lacks pairs that probes of the source have; with --strict "
    "nothing is written";

}  // namespace zendrik::cli_message
