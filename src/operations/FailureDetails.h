#pragma once

// What the program knows about a failure beyond the fixed text of its message: the dialog shows
// it as the details of the message box, the command-line tool prints it after the message, one
// line each. Empty when there is nothing to add. Text from the user's files and file names is
// quoted with its control characters escaped (fileio::EscapeControlCharacters), so that the
// details are one line per item and can do nothing to a terminal.

#include <string>
#include <vector>

#include "coeftext/CoefficientReader.h"
#include "fileio/FileReplacement.h"

namespace zendrik::details {

// Convert refused the source by its name: the extension found.
std::string TypeRefusal(const std::string& sourcePath);

// A load result other than 0: what the code means, the file and its size.
std::string LoadFailure(int result, const std::string& sourcePath);

// A coefficient reader result other than 0: "FILE:LINE: reason", then the line's text.
std::string CoefficientReadFailure(int result, const std::string& coefficientsPath,
                                   const ReadDiagnostics& diagnostics);

// A file that could not be created for writing: its path and the system's reason.
std::string WriteFailure(const std::string& path, fileio::Permissions permissions);

// A line of the coefficients file that was not read as written, in one line:
//   Line N, FIELD: WHAT; VALUE was used[ for RUN][, then VALUE for RUN, ... and VALUE for RUN]
// FIELD is where the line went wrong: "number of pairs", "type", "lower bound", "upper bound",
// "count" or a coefficient "a3". WHAT is the text found there, up to the next white space, and
// why it was not taken as written: "TEXT" is not a number (bounds and coefficients), "TEXT" is not
// a whole number from -2147483648 to 4294967295 (type), from 0 to 4294967295 (count), "TEXT" is
// not a whole number (number of pairs); or "the line has ended". Then every value used from there to the end of the line: the
// first for that field ("for a3 to a10" when the coefficients after it took the same), the rest
// after "then", each for its field ("the count") or its coefficients ("a4", "a4 and a5",
// "a4 to a10"). Numbers are the shortest text that reads back the same. For example:
//   Line 9, a3: "0,3945O" is not a number; 0 was used for a3 to a10
//   Line 4, upper bound: "x" is not a number; -2 was used, then 2 for the count and 7 for a0 and a1
//   Line 7, a9: the line has ended; 2.5 was used for a9 and a10
std::string SlipLine(const Slip& slip);

// Convert's question when the coefficients were not read as written: one SlipLine each.
std::string SlipLines(const std::vector<Slip>& slips);

// The same for a warning of its own, naming the file: "FILE: " and the SlipLine.
std::string SlipWarning(const std::string& coefficientsPath, const Slip& slip);

}  // namespace zendrik::details
