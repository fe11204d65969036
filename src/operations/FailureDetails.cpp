/*
 * Words the details of failed loads, coefficient reads and writes, and of lines whose values were
 * replaced. Text from files and paths goes through Shown, or through Named where an empty path
 * needs words. The failure functions query the file layer again while wording, so a size or system
 * reason describes the file at that moment, not at the moment of the failure. SlipLines and
 * SlipWarning both rest on SlipLine, which puts its sentence together from RunName, Found and
 * Listed.
 */
#include "operations/FailureDetails.h"

#include <cstdint>

#include "coeftext/Results.h"
#include "configfile/Results.h"
#include "fileio/Diagnosis.h"
#include "fileio/EscapedText.h"
#include "fileio/FileNames.h"
#include "operations/NumberText.h"

namespace zendrik::details {

namespace {

// Text from a file or a file name, as a detail quotes it.
std::string Shown(const std::string& text) {
  return fileio::EscapeControlCharacters(text);
}

// A path as a detail names it; an empty one in words, so that no detail shows a hole where
// the file should stand.
constexpr char kNoPath[] = "none named (the path is empty)";
std::string Named(const std::string& path) {
  return path.empty() ? kNoPath : Shown(path);
}

std::string FileLine(const std::string& path) {
  // A missing size is not an error here: the line then shows the path alone.
  const auto size = fileio::RegularFileSize(path);
  if (!size)
    return "File: " + Named(path);
  return "File: " + Named(path) + " (" + std::to_string(*size) +
         (*size == 1 ? " byte)" : " bytes)");
}

// The failure may concern a folder on the way rather than the file itself. The paths are compared
// as text, and when they differ the folder is named, so that the reason is not read as being about
// the file.
std::string ReasonOf(const fileio::OpenFailure& failure, const std::string& path) {
  if (failure.reason.empty())
    return "the system gave no reason (the file or its folder may have changed since)";
  return failure.path == path ? failure.reason
                              : failure.reason + " (the folder " + Shown(failure.path) + ")";
}

// The result numbers in these texts are written out by hand, so they have to stay in step with the
// constants of load_result.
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
    // The result code carries no system reason, so the file is queried again here to get one.
    case load_result::kCannotOpen:
      return "Result 5: the file cannot be opened for reading: " +
             ReasonOf(fileio::ReadFailure(sourcePath), sourcePath) + ".";
    default:
      return "Result " + std::to_string(result) + ": not a result that loading gives.";
  }
}

// How a line names a field that took a value.
std::string FieldName(Field field) {
  switch (field) {
    case Field::kPairCount:
      return "number of pairs";
    case Field::kType:
      return "type";
    case Field::kLowerBound:
      return "lower bound";
    case Field::kUpperBound:
      return "upper bound";
    case Field::kCount:
      return "count";
    case Field::kCoefficient:
      // Leaving the switch instead of returning gives the function a return value on every path.
      // With no default label, a compiler that checks enum switches can point out a new Field that
      // has no name yet.
      break;
  }
  return "coefficient";
}

std::string Coefficient(std::uint32_t index) {
  return "a" + std::to_string(index);
}

// "a3", "a3 and a4", "a3 to a10"; for another field its name, after "the" where it follows on.
std::string RunName(const FieldRun& run, bool first) {
  // Only coefficients are numbered, so the run's first and last play no part for another field.
  if (run.field != Field::kCoefficient)
    return (first ? "" : "the ") + FieldName(run.field);
  if (run.first == run.last)
    return Coefficient(run.first);
  return Coefficient(run.first) + (run.last == run.first + 1 ? " and " : " to ") +
         Coefficient(run.last);
}

// What stood where the field should be.
std::string Found(const Slip& slip, Field field) {
  // An empty text stands for a line that ended before the field, so there is nothing to quote.
  if (slip.found.empty())
    return "the line has ended";
  // The closing blank is part of the quoted text, so the phrases below start without one.
  const std::string quoted = "\"" + Shown(slip.found) + "\" ";
  switch (field) {
    case Field::kPairCount:
      return quoted + "is not a whole number";
    case Field::kType:
      // The span reaches from the lowest signed to the highest unsigned 32-bit number.
      return quoted + "is not a whole number from -2147483648 to 4294967295";
    case Field::kCount:
      return quoted + "is not a whole number from 0 to 4294967295";
    case Field::kLowerBound:
    case Field::kUpperBound:
    case Field::kCoefficient:
      break;
  }
  return quoted + "is not a number";
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
  // With three items, index 1 is preceded by a comma and index 2, the last, by "and"; a single
  // item gets neither.
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::string TypeRefusal(const std::string& sourcePath) {
  const std::string extension = fileio::FileExtension(sourcePath);
  const std::string found =
      extension.empty() ? "Extension found: none" : "Extension found: \"" + Shown(extension) + "\"";
  return found + " (a configuration file's name ends in \"kvr\").\nFile: " + Named(sourcePath);
}

std::string LoadFailure(int result, const std::string& sourcePath) {
  return LoadMeaning(result, sourcePath) + "\n" + FileLine(sourcePath);
}

std::string CoefficientReadFailure(int result, const std::string& coefficientsPath,
                                   const ReadDiagnostics& diagnostics) {
  // Without a reason there is no detail at all, not even the file's name.
  if (diagnostics.reason.empty())
    return "";
  if (coefficientsPath.empty())  // no file to begin the detail with
    return "Coefficients file: " + std::string(kNoPath);
  // A line number of 0 means that no line is to blame: the detail then begins "FILE: " instead of
  // "FILE:12: ".
  const std::string where = Shown(coefficientsPath) + ":" +
                            (diagnostics.line > 0 ? std::to_string(diagnostics.line) + ":" : "");
  // The reason may quote a path: a file that failed after it was opened.
  std::string text = where + " " + Shown(diagnostics.reason);
  // Only a failure to open has a system reason to look up; for other results the reader's reason
  // stands alone.
  if (result == read_result::kCannotOpen && !coefficientsPath.empty()) {
    text += ": " + ReasonOf(fileio::ReadFailure(coefficientsPath), coefficientsPath);
  }
  if (!diagnostics.text.empty())
    text += "\nLine " + std::to_string(diagnostics.line) + ": " + Shown(diagnostics.text);
  return text;
}

std::string WriteFailure(const std::string& path, fileio::Permissions permissions) {
  return "File: " + Named(path) +
         "\nReason: " + ReasonOf(fileio::CreateFailure(path, permissions), path);
}

std::string SlipLine(const Slip& slip) {
  // This test has to come before front() is taken, which an empty list does not allow.
  if (slip.used.empty())
    return "Line " + std::to_string(slip.line);
  const FieldRun& head = slip.used.front();
  std::string text = "Line " + std::to_string(slip.line) + ", " +
                     RunName({head.field, head.first, head.first}, true) + ": " +
                     Found(slip, head.field) + "; " + ShortestText(head.value) + " was used";
  if (head.field == Field::kCoefficient && head.last != head.first)
    text += " for " + RunName(head, true);
  std::vector<std::string> after;
  // Starts at 1 because the head is already worded. These runs stand in mid-sentence, so RunName
  // is asked for "the count" rather than "count".
  for (std::size_t i = 1; i < slip.used.size(); ++i) {
    after.push_back(ShortestText(slip.used[i].value) + " for " + RunName(slip.used[i], false));
  }
  if (!after.empty())
    text += ", then " + Listed(after);
  return text;
}

std::string SlipLines(const std::vector<Slip>& slips) {
  std::string text;
  for (const Slip& slip : slips)
    text += (text.empty() ? "" : "\n") + SlipLine(slip);
  return text;
}

std::string SlipWarning(const std::string& coefficientsPath, const Slip& slip) {
  return Shown(coefficientsPath) + ": " + SlipLine(slip);
}

}  // namespace zendrik::details
