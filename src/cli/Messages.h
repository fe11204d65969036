#pragma once

// The texts that zendrik-cli writes to standard error. Convert's and Print's are the dialog's
// own, word for word, so that a script sees what a user of the dialog would read.

#include <string>

namespace zendrik::cli_message {

inline constexpr char kPrefix[] = "zendrik-cli: ";

// Convert, word for word.
inline constexpr char kTargetExists[] =
    "That KVR exists already.  In order to preserve KVR integrity, please choose another name.";
inline constexpr char kTypeRefused[] = "Error: can't understand files of this type.";
inline constexpr char kWriteFailure[] = "Warning: kvr write failure.";
std::string LoadFailure(int code, const std::string& sourcePath);
std::string ReadFailure(int code);
std::string CouldNotWriteTo(const std::string& targetPath);

// Print Coefficients, word for word.
inline constexpr char kNotAKvrFile[] = "Input file must a .kvr file.";
inline constexpr char kUnknownReadError[] = "Unknown error reading your .kvr file";
std::string ProblemWritingTo(const std::string& path);

// The command-line tool's own.
inline constexpr char kStandardOutputFailed[] = "could not write to standard output";
std::string CannotOpenJson(const std::string& path);
std::string InvalidJson(const std::string& location, const std::string& reason);

}  // namespace zendrik::cli_message
