#include "operations/FailureDetails.h"

#include "coeftext/Results.h"
#include "configfile/Results.h"
#include "fileio/Diagnosis.h"
#include "fileio/FileNames.h"

namespace zendrik::details {

namespace {

std::string FileLine(const std::string& path) {
  const auto size = fileio::RegularFileSize(path);
  if (!size)
    return "File: " + path;
  return "File: " + path + " (" + std::to_string(*size) + (*size == 1 ? " byte)" : " bytes)");
}

std::string ReasonOf(const fileio::OpenFailure& failure, const std::string& path) {
  if (failure.reason.empty())
    return "the system gave no reason (the file or its folder may have changed since)";
  return failure.path == path ? failure.reason
                              : failure.reason + " (the folder " + failure.path + ")";
}

std::string LoadMeaning(int result, const std::string& sourcePath) {
  switch (result) {
    case load_result::kBadVersion:
      return "Result 1: the file does not begin as a configuration file of this format (its "
             "version byte is not 20). It may be another kind of file, or one scrambled with "
             "another key.";
    case load_result::kBadTrailer:
      return "Result 2: the byte count that closes the configuration (the checksum) does not "
             "match the bytes read: the file was cut short, extended or changed.";
    case load_result::kTruncated:
      return "Result 3: the configuration ends before its last record; the file is cut short or "
             "is not a configuration file.";
    case load_result::kCannotOpen:
      return "Result 5: the file cannot be opened for reading: " +
             ReasonOf(fileio::ReadFailure(sourcePath), sourcePath) + ".";
    default:
      return "Result " + std::to_string(result) + ": not a result that loading gives.";
  }
}

}  // namespace

std::string TypeRefusal(const std::string& sourcePath) {
  const std::string extension = fileio::FileExtension(sourcePath);
  const std::string found =
      extension.empty() ? "Extension found: none" : "Extension found: \"" + extension + "\"";
  return found + " (a configuration file's name ends in \"kvr\").\nFile: " + sourcePath;
}

std::string LoadFailure(int result, const std::string& sourcePath) {
  return LoadMeaning(result, sourcePath) + "\n" + FileLine(sourcePath);
}

std::string CoefficientReadFailure(int result, const std::string& coefficientsPath,
                                   const ReadDiagnostics& diagnostics) {
  if (diagnostics.reason.empty())
    return "";
  const std::string where =
      coefficientsPath + ":" + (diagnostics.line > 0 ? std::to_string(diagnostics.line) + ":" : "");
  std::string text = where + " " + diagnostics.reason;
  if (result == read_result::kCannotOpen && !coefficientsPath.empty()) {
    text += ": " + ReasonOf(fileio::ReadFailure(coefficientsPath), coefficientsPath);
  }
  if (!diagnostics.text.empty())
    text += "\nLine " + std::to_string(diagnostics.line) + ": " + diagnostics.text;
  return text;
}

std::string WriteFailure(const std::string& path, fileio::Permissions permissions) {
  return "File: " + path + "\nReason: " + ReasonOf(fileio::CreateFailure(path, permissions), path);
}

}  // namespace zendrik::details
