/*
 * Picks the message for a failed step from its result code or from the exception being handled.
 * Each function that takes a code has a fallback for codes it does not list. ThrowIfOutOfMemory
 * turns the reader's report of exhausted memory back into std::bad_alloc, which CurrentFailure
 * then words like any other.
 */
#include "operations/FailureMessages.h"

#include <exception>
#include <new>

#include "coeftext/Results.h"
#include "configfile/Results.h"
#include "fileio/FileError.h"
#include "operations/Messages.h"

namespace zendrik::messages {

std::string LoadFailure(int result, const std::string& sourcePath) {
  switch (result) {
    case load_result::kBadVersion:
      return kBadVersion;
    case load_result::kBadTrailer:
      return kBadChecksum;
    case load_result::kTruncated:
      return kReadIoError;
    case load_result::kCannotOpen:
      return CannotOpenSource(sourcePath);
    default:
      return UnknownReadError(sourcePath);
  }
}

std::string CoefficientReadFailure(int result) {
  switch (result) {
    case read_result::kCannotOpen:
      return kNoCoefficientsFile;
    case read_result::kBadFormat:
      return kBadCoefficientFormat;
    default:
      return kCoefficientsNotRead;
  }
}

std::string ListingLoadFailure(int result) {
  return result == load_result::kBadVersion ? kNotAConfigFile : kUnknownListingReadError;
}

std::string CurrentFailure(const Activity& activity) {
  try {
    // Throws the handled exception again to sort it by type; with none being handled, this would
    // end the program. std::bad_alloc derives from std::exception, so its handler has to stand
    // before the general one.
    throw;
  } catch (const fileio::FileError& error) {
    return FileLayerFailure(error.what());
  } catch (const std::bad_alloc&) {
    return OutOfMemory(activity.doing, activity.path);
  } catch (const std::exception& error) {
    return UnexpectedFailure(activity.doing, activity.path, error.what());
  } catch (...) {
    return UnexpectedFailure(activity.doing, activity.path, "unknown exception");
  }
}

void ThrowIfOutOfMemory(const ReadDiagnostics& diagnostics) {
  if (diagnostics.reason == kOutOfMemoryReason)
    throw std::bad_alloc();
}

}  // namespace zendrik::messages
