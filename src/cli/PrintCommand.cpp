// print: the dialog's Print Coefficients without its dialogs. The listing is written under the
// name given (no ".txt" added), or to standard output.

#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/Messages.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"

namespace zendrik {

int RunPrint(const std::string& source, const std::string& listing, const Streams& streams) {
  Configuration configuration;
  const int loaded = LoadConfigurationFile(configuration, source);
  if (loaded != load_result::kLoaded) {
    streams.Report(loaded == load_result::kBadVersion ? cli_message::kNotAKvrFile
                                                      : cli_message::kUnknownReadError);
    return loaded;
  }
  if (listing == kStandardStream) {
    streams.out << CoefficientListingText(configuration);
    return exit_code::kSuccess;
  }
  if (WriteCoefficientListing(configuration, listing) != listing_result::kWritten) {
    streams.Report(cli_message::ProblemWritingTo(listing));
    return exit_code::kWriteFailure;
  }
  return exit_code::kSuccess;
}

}  // namespace zendrik
