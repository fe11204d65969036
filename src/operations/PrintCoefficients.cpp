// Print Coefficients: the polynomial pairs of a configuration file as a commented text listing.

#include "coeftext/CoefficientListing.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "model/Configuration.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/ListingName.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"

namespace zendrik {

namespace {

// Writes the listing of the source file; false after a message when that failed.
bool WriteListing(DialogServices& services, const std::string& sourcePath,
                  const std::string& listingPath) {
  messages::Activity activity{messages::Activity::kReading, sourcePath};
  try {
    Configuration configuration;
    const int loaded = LoadConfigurationFile(configuration, sourcePath);
    if (loaded != load_result::kLoaded) {
      services.ShowMessage(messages::ListingLoadFailure(loaded),
                           details::LoadFailure(loaded, sourcePath));
      return false;
    }
    activity = {messages::Activity::kWriting, listingPath};
    if (WriteCoefficientListing(configuration, listingPath) != listing_result::kWritten) {
      services.ShowMessage(messages::ListingWriteProblem(listingPath),
                           details::WriteFailure(listingPath, fileio::Permissions::kKeep));
      return false;
    }
    return true;
  } catch (...) {
    services.ShowMessage(messages::CurrentFailure(activity));
    return false;
  }
}

// Shows the listing in the program for text files; says so when that could not be done, since
// nothing else on the screen would tell.
void View(DialogServices& services, const std::string& listingPath) {
  const ViewResult viewed = services.OpenInViewer(listingPath);
  switch (viewed.outcome) {
    case ViewOutcome::kOpened:
      break;
    case ViewOutcome::kNoTextProgram:
      services.ShowMessage(messages::NoTextProgram(listingPath));
      break;
    case ViewOutcome::kNotStarted:
      services.ShowMessage(messages::TextProgramNotStarted(listingPath, viewed.reason));
      break;
  }
}

}  // namespace

void MainDialogCommands::OnPrintCoefficients() {
  const auto listingPath = AskListingName(m_services, m_coefficientsPath);
  if (!listingPath)
    return;
  if (!WriteListing(m_services, m_sourcePath, *listingPath))
    return;
  if (m_services.ShowPrintResult(m_sourcePath, *listingPath) == PrintResultChoice::kView) {
    View(m_services, *listingPath);
  }
}

}  // namespace zendrik
