#pragma once

// Which message a failed step shows, by its result code. The command-line tool reports the same
// failures with the same words, so both take them from here.

#include <string>

#include "coeftext/CoefficientReader.h"

namespace zendrik::messages {

// Convert's message for a load result other than 0.
std::string LoadFailure(int result, const std::string& sourcePath);

// Convert's first message for a coefficient reader result other than 0.
std::string CoefficientReadFailure(int result);

// Print Coefficients' message for a load result other than 0.
std::string ListingLoadFailure(int result);

// What a command is working on, for a message about a failure that no result code covers.
struct Activity {
  const char* doing = kReading;
  std::string path;

  static constexpr const char* kReading = "reading";
  static constexpr const char* kWriting = "writing";
};

// Called inside a catch block: the message for the exception being handled. A file that failed
// gets the file layer's message, memory that ran out and anything else a message naming what
// was being done, so that whatever a command meets ends it with a message and nothing abrupt.
std::string CurrentFailure(const Activity& activity);

// Ends a coefficient read that ran out of memory the same way as any other lack of memory
// (the reader reports it as a file it could not read, which would blame the file).
void ThrowIfOutOfMemory(const ReadDiagnostics& diagnostics);

}  // namespace zendrik::messages
