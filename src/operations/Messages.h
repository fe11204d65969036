#pragma once

// Every fixed text that the commands of the main dialog show or pass to a dialog, exactly as the
// users of the older tool know them (typos and double blanks included).

#include <string>

namespace zendrik::messages {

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
