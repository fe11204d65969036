// print: the dialog's Print Coefficients without its dialogs. The listing is written under the
// name given (no ".txt" added), or to standard output.

#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"

namespace zendrik {

// Loads a configuration, then sends its coefficient listing to one of two places. A failed load
// ends the run before any output is written, and its load_result code is returned unchanged as the
// exit code. Both destinations get the same bytes, because each builds the text with
// fileio::kTextLineEnd.
int RunPrint(const std::string& source, const std::string& listing, const Streams& streams) {
  Configuration configuration;
  streams.Doing(messages::Activity::kReading, source);
  const int loaded = LoadConfigurationFile(configuration, source);
  if (loaded != load_result::kLoaded) {
    streams.Report(messages::ListingLoadFailure(loaded), details::LoadFailure(loaded, source));
    return loaded;
  }
  if (listing == kStandardStream) {
    // A configuration that carries no polynomials gives an empty text: nothing is printed and the
    // run still succeeds.
    streams.out << CoefficientListingText(configuration, fileio::kTextLineEnd);
    return exit_code::kSuccess;
  }
  streams.Doing(messages::Activity::kWriting, listing);
  if (WriteCoefficientListing(configuration, listing) != listing_result::kWritten) {
    streams.Report(messages::ListingWriteProblem(listing),
                   details::WriteFailure(listing, fileio::Permissions::kKeep));
    return exit_code::kWriteFailure;
  }
  return exit_code::kSuccess;
}

}  // namespace zendrik
