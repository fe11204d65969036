#pragma once

// Every fixed text that the commands of the main dialog show or pass to a dialog, exactly as the
// users of the older tool know them (typos and double blanks included).

#include <cstddef>
#include <string>
#include <vector>

#include "calibration/Messages.h"

namespace zendrik::messages {

// A pair's verdict as every window, report and line shows it.
inline const char* ResultText(bool passed) {
  return passed ? "pass" : "FAIL";
}

// File dialog filters: pairs of display text and pattern, each followed by a bar.
inline constexpr char kConfigFilesFilter[] = "Vantrel Config Files (*.kvr)|*.kvr|";
inline constexpr char kCoefficientFilesFilter[] =
    "Vantrel Coefficient Files (*.txt)|*.txt|All Files(*.*)|*.*||";
inline constexpr char kListingFilter[] = "Vantrel Coefficient Files (*.txt)|*.txt|";
inline constexpr char kConfigExtension[] = "kvr";

// Convert.
inline constexpr char kRegistryError[] = "Registry Error: Configuration Path";
inline constexpr char kTargetExists[] =
    "That KVR exists already.  In order to preserve KVR integrity, please choose another name.";
inline constexpr char kOverwriteTarget[] = "Target file exists, ok to overwrite?";
inline constexpr char kUnknownFileType[] = "Error: can't understand files of this type.";
inline constexpr char kBadVersion[] = "Error: couldn't understand kvr file version.";
inline constexpr char kBadChecksum[] = "Error: bad kvr checksum.";
inline constexpr char kReadIoError[] = "Error: file io error reading kvr.";
inline constexpr char kNoCoefficientsFile[] = "Error: could not find coefficients file.";
inline constexpr char kBadCoefficientFormat[] =
    "Error: could not understand coefficient file format.";
inline constexpr char kCoefficientsNotRead[] = "Warning: could not read coefficients.";
inline constexpr char kWriteFailure[] = "Warning: kvr write failure.";
// Asked when the coefficients file was read with 0 but not as written: the details list where.
inline constexpr char kConvertAnyway[] =
    "Warning: some numbers in the coefficients file could not be read; the values shown in the "
    "details were used instead. Convert anyway?";
// Asked when the coefficients file lacks the pairs of some of the source's probes: the details
// name each pair and its probe.
inline constexpr char kConvertDroppingPairs[] =
    "Warning: the coefficients file has no pairs for some probes that have them in the source; "
    "Convert replaces all pairs, so the pairs shown in the details would be lost. Convert anyway?";

inline std::string CannotOpenSource(const std::string& path) {
  return "Error: could not open kvr file \"" + path + "\"";
}
inline std::string UnknownReadError(const std::string& path) {
  return "Error: an unknown error has occurred while reading \"" + path + "\"";
}
inline std::string CannotWriteTarget(const std::string& path) {
  return "Error: couldn't write to file \"" + path + "\"";
}

// Print Coefficients.
inline constexpr char kListingExtension[] = ".txt";
inline constexpr char kNotAConfigFile[] = "Input file must a .kvr file.";
inline constexpr char kUnknownListingReadError[] = "Unknown error reading your .kvr file";

inline std::string ListingWriteProblem(const std::string& listingPath) {
  return "There was a problem writing to " + listingPath + ".";
}
// Asked when ".txt" was appended to the chosen name and a file of the longer name exists; the
// file dialog only asked about the name as chosen.
inline std::string ReplaceListing(const std::string& listingPath) {
  return listingPath + " already exists.\nDo you want to replace it?";
}

// View could not show the listing; the result dialog has closed already.
inline std::string NoTextProgram(const std::string& listingPath) {
  return "Could not show " + listingPath + ": this desktop has no program for text files.";
}
inline std::string TextProgramNotStarted(const std::string& listingPath,
                                         const std::string& reason) {
  return "Could not show " + listingPath + ": the program for text files did not start (" + reason +
         ").";
}

// Make Coefficients. The table's and the results' column headings; the second column of the
// points holds the EMF or the thermocouple's error, as the user chooses.
inline constexpr char kTemperatureColumn[] =
    "Temperature (\xC2\xB0"
    "C)";
inline constexpr char kEmfColumn[] = "EMF (mV)";
inline constexpr char kErrorColumn[] =
    "Error (\xC2\xB0"
    "C)";
inline constexpr char kResidualMillivoltsColumn[] = "Residual (mV)";
inline constexpr char kResidualDegreesColumn[] =
    "Residual (\xC2\xB0"
    "C)";
inline constexpr const char* kFitColumns[] = {"Pair",
                                              "Range (\xC2\xB0"
                                              "C)",
                                              "Coefficients",
                                              "Reading max (\xC2\xB0"
                                              "C)",
                                              "Forward max (mV; \xC2\xB0"
                                              "C)",
                                              "Round trip max (\xC2\xB0"
                                              "C)",
                                              "Result"};
// The deviation function's degree when the fit chooses it.
inline constexpr char kAutomaticDegree[] = "automatic";

// The unit of temperatures, for the labels of the inputs.
inline constexpr const char* kDegrees = calibration::message::kDegrees;

// The inputs by their labels, for the line that names what is wrong with one.
inline constexpr char kStandardInput[] = "Standard";
inline constexpr char kRangesInput[] = "Ranges";
inline constexpr char kPairTypeInput[] = "Pair type";
inline constexpr char kDegreeInput[] = "Deviation degree";
inline constexpr char kToleranceInput[] = "Tolerance";
inline constexpr char kForwardToleranceInput[] = "Forward tolerance";
inline std::string InputProblem(const char* input, const std::string& reason) {
  return std::string(input) + ": " + reason;
}
inline std::string NotARange(const std::string& text) {
  return "\"" + text + "\" is not a range: two temperatures as LOW:HIGH, such as -200:0";
}
inline constexpr char kNoPairType[] = "none given: the type code of the probe the pairs are for";
inline std::string CellProblem(std::size_t row, const char* column, const std::string& reason) {
  return "Row " + std::to_string(row) + ", " + column + ": " + reason;
}
// The remembered pair type is no probe's type in the source, so the source's first is taken.
inline std::string PairTypeFallback(const std::string& remembered, const std::string& taken) {
  return "Pair type: the remembered " + remembered +
         " is the type of no probe of the Source KVR; its first probe that needs pairs, " + taken +
         ", is taken instead.";
}
inline constexpr char kHalfAPoint[] = "empty: a point needs a temperature and a value";

// What a fit that met the tolerances made, and from what.
inline std::string Fitted(std::size_t pairs, std::size_t points) {
  return std::to_string(pairs) + (pairs == 1 ? " pair meets" : " pairs meet") +
         " the tolerances, fitted " +
         (points == 0 ? std::string("to the standard function itself (no points)")
                      : "from " + std::to_string(points) + (points == 1 ? " point" : " points")) +
         "; Save... writes " + (pairs == 1 ? "it." : "them.");
}
// What would help a fit that failed, each a sentence's part.
inline std::string SplitHelp(const std::string& range) {
  return "ranges of their own for parts of " + range + " (a split)";
}
inline std::string LeaveOutHelp(const std::string& piece) {
  return "a range that leaves out " + piece;
}
inline std::string OneSideHelp(const std::string& temperature) {
  return "a range on one side of " + temperature;
}
inline std::string LowerDegreeHelp(int degree) {
  return "a deviation function of lower degree than " + std::to_string(degree);
}
inline constexpr char kLargerToleranceHelp[] = "larger tolerances";
inline std::string WhatWouldHelp(const std::vector<std::string>& parts) {
  std::string text = "What would help: ";
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : ", or ") + parts[i];
  return text + ". Nothing can be saved until the fit meets the tolerances.";
}

// A file failed after it was opened (read, write, flush, rename or permissions); `what` names the
// step, the path and the system's reason.
inline std::string FileLayerFailure(const std::string& what) {
  return "Error: " + what;
}

// A command ended by something other than a file: memory ran out, or the program met a fault of
// its own. `doing` is "reading" or "writing", `path` the file it was working on.
inline std::string OutOfMemory(const std::string& doing, const std::string& path) {
  return "Error: out of memory while " + doing + " \"" + path + "\"";
}
inline std::string UnexpectedFailure(const std::string& doing, const std::string& path,
                                     const std::string& what) {
  return "Error: an unexpected error has occurred while " + doing + " \"" + path + "\": " + what;
}

}  // namespace zendrik::messages
