#pragma once

// A fit's pairs joined by the pairs it did not make: Convert replaces all of a configuration's
// pairs, so a file that holds only the fitted ones would cost every other probe its pairs. The
// other pairs come from the configuration file the fit is for, or from an earlier fit's file.

#include <string>
#include <string_view>
#include <vector>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"
#include "model/Configuration.h"

namespace zendrik {

// The pairs of a configuration file or a coefficients file, or why they could not be read.
struct PairsRead {
  int result = 0;       // the load or read result: 0 when the pairs are there
  std::string message;  // otherwise Convert's message for it, and its details
  std::string details;
  std::vector<PolynomialPair> pairs;
};

// A name ending in "kvr" (in any letter case) is loaded as a configuration file; anything else
// is read as a coefficients file, its forward types taken as they are. A coefficients file that
// was not read exactly as written is refused with 11: its pairs would be written again as if
// their numbers had been there.
PairsRead ReadPairsToKeep(const std::string& path);

// The pairs of `from` whose forward type is the forward type of none of `fitted`, in order.
std::vector<PolynomialPair> PairsToKeep(const std::vector<PolynomialPair>& from,
                                        const std::vector<calibration::FittedPair>& fitted);

// The coefficients file of the fit with `kept` after the fitted pairs: one listing of them all,
// the fit's comments, then comment lines that name each kept pair and `keptFrom`.
std::string KeepingListingText(const calibration::FitRequest& request,
                               const calibration::FitResult& result,
                               const std::vector<PolynomialPair>& kept, const std::string& keptFrom,
                               std::string_view lineEnd);

// "pair 3: type 2502 [-200, 0] kept from sample.kvr", for the pair numbered `number` in the file.
std::string KeptPairLine(std::size_t number, const PolynomialPair& pair,
                         const std::string& keptFrom);

}  // namespace zendrik
