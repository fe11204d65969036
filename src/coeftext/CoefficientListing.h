#pragma once

// The coefficient listing: the polynomial pairs of a configuration as a commented text file
// that ReadCoefficientFile accepts again.

#include <string>

#include "model/Configuration.h"

namespace zendrik {

// Exactly the bytes the listing file gets: empty when the configuration carries no polynomials.
// Numbers are written in the classic locale whatever the user's locale.
std::string CoefficientListingText(const Configuration& configuration);

// Writes the listing to `path` all or nothing (a temporary file renamed over the target; devices
// and pipes are written in place). Returns listing_result::kWritten, or kCannotWrite when the file
// cannot be created or any write fails; an existing file then stays as it was.
int WriteCoefficientListing(const Configuration& configuration, std::string path);

}  // namespace zendrik
