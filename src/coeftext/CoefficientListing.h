#pragma once

// The coefficient listing: the polynomial pairs of a configuration as a commented text file
// that ReadCoefficientFile accepts again.

#include <string>
#include <string_view>

#include "fileio/TextLineEnd.h"
#include "model/Configuration.h"

namespace zendrik {

// Exactly the bytes the listing file gets: empty when the configuration carries no polynomials.
// Numbers are written in the classic locale whatever the user's locale. The listing is a text
// file, so its lines end as this system's text files do unless `lineEnd` says otherwise.
std::string CoefficientListingText(const Configuration& configuration,
                                   std::string_view lineEnd = fileio::kTextLineEnd);

// The text with each LF replaced by `lineEnd`: lines that go with a listing end as its lines do.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

// Writes the listing to `path`, replacing an existing file as fileio::FileReplacement does with
// Permissions::kKeep: all or nothing where that keeps what the user had (links, owner, mode), in
// place where a rename would lose it. Returns listing_result::kWritten, or kCannotWrite when the
// file cannot be created or any write fails; a file replaced all or nothing then stays as it was.
int WriteCoefficientListing(const Configuration& configuration, std::string path);

}  // namespace zendrik
