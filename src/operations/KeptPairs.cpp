/*
 * Reads the pairs of an existing file, leaves out those whose forward type a new fit has made, and
 * composes the text of one coefficients file with the rest behind the fitted ones. ReadPairsToKeep
 * picks the reader by the name's extension, and both readers give back either pairs or a failure
 * result with its message and details. PairsToKeep filters such pairs, and KeepingListingText
 * takes the kept ones and appends comments that name them. The numbers in those comments count the
 * fitted pairs first, which is the order of the listing.
 */
#include "operations/KeptPairs.h"

#include <algorithm>

#include "calibration/FitListing.h"
#include "calibration/Messages.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/SourceType.h"

namespace zendrik {
namespace {

PairsRead FromConfiguration(const std::string& path) {
  PairsRead read;
  Configuration configuration;
  read.result = LoadConfigurationFile(configuration, path);
  if (read.result != load_result::kLoaded) {
    read.message = messages::LoadFailure(read.result, path);
    read.details = details::LoadFailure(read.result, path);
    return read;
  }
  read.pairs = std::move(configuration.polynomialPairs);
  return read;
}

PairsRead FromCoefficients(const std::string& path) {
  PairsRead read;
  ReadDiagnostics diagnostics;
  read.result = ReadCoefficientPairs(read.pairs, path, &diagnostics);
  messages::ThrowIfOutOfMemory(diagnostics);
  // A slip turns a read that succeeded into a failure here, so the block below gives it a message
  // and clears its pairs like other failures; the details get one line per slip.
  if (read.result == read_result::kRead && !diagnostics.slips.empty()) {
    read.result = read_result::kBadFormat;
    for (const Slip& slip : diagnostics.slips)
      read.details += (read.details.empty() ? "" : "\n") + details::SlipWarning(path, slip);
  } else if (read.result != read_result::kRead) {
    read.details = details::CoefficientReadFailure(read.result, path, diagnostics);
  }
  if (read.result != read_result::kRead) {
    read.message = messages::CoefficientReadFailure(read.result);
    // The reader was given read.pairs to fill, so after slips the pairs may still be there and
    // must not reach the caller beside a failure.
    read.pairs.clear();
  }
  return read;
}

std::string Bounds(const Polynomial& polynomial) {
  return calibration::message::RangeText({polynomial.lowerBound, polynomial.upperBound});
}

// The comment block after the fit's: each kept pair under its number in the file.
std::string KeptComments(std::size_t fitted, const std::vector<PolynomialPair>& kept,
                         const std::string& keptFrom) {
  const std::string from = fileio::EscapeControlCharacters(keptFrom);
  if (kept.empty())
    return "; no pairs kept from " + from + ": each of its pairs is of a type the fit made\n";
  std::string text = "; kept from " + from + ", whose forward types the fit did not make:\n";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const PolynomialPair& pair = kept[i];
    // With 2 fitted pairs the first kept one, i = 0, is named pair 3.
    text += "; pair " + std::to_string(fitted + i + 1) + ": forward type " +
            std::to_string(pair.forward.thermocoupleType) + " " + Bounds(pair.forward) +
            ", inverse type " + std::to_string(pair.inverse.thermocoupleType) + " " +
            Bounds(pair.inverse) + "\n";
  }
  return text;
}

}  // namespace

PairsRead ReadPairsToKeep(const std::string& path) {
  return IsConfigurationExtension(SourceExtension(path)) ? FromConfiguration(path)
                                                         : FromCoefficients(path);
}

std::vector<PolynomialPair> PairsToKeep(const std::vector<PolynomialPair>& from,
                                        const std::vector<calibration::FittedPair>& fitted) {
  std::vector<PolynomialPair> kept;
  // Only forward types are compared, not bounds or inverse types: a fit of type 2201 over [0, 500]
  // also drops a 2201 pair for [-200, 0]. With nothing fitted, every pair is kept.
  std::copy_if(from.begin(), from.end(), std::back_inserter(kept), [&](const PolynomialPair& p) {
    return std::none_of(fitted.begin(), fitted.end(), [&](const calibration::FittedPair& f) {
      return f.pair.forward.thermocoupleType == p.forward.thermocoupleType;
    });
  });
  return kept;
}

std::string KeepingListingText(const calibration::FitRequest& request,
                               const calibration::FitResult& result,
                               const std::vector<PolynomialPair>& kept, const std::string& keptFrom,
                               std::string_view lineEnd) {
  Configuration configuration;
  configuration.carriesPolynomials = true;
  for (const calibration::FittedPair& pair : result.pairs)
    configuration.polynomialPairs.push_back(pair.pair);
  // The kept pairs must follow the fitted ones, since KeptComments numbers them from
  // result.pairs.size() + 1.
  configuration.polynomialPairs.insert(configuration.polynomialPairs.end(), kept.begin(),
                                       kept.end());
  // KeptComments ends its lines with a plain newline, so its text alone is converted; the other
  // two calls take lineEnd themselves.
  return CoefficientListingText(configuration, lineEnd) +
         calibration::FitCommentText(request, result, lineEnd) +
         WithLineEnds(KeptComments(result.pairs.size(), kept, keptFrom), lineEnd);
}

std::string KeptPairLine(std::size_t number, const PolynomialPair& pair,
                         const std::string& keptFrom) {
  return "pair " + std::to_string(number) + ": type " +
         std::to_string(pair.forward.thermocoupleType) + " " + Bounds(pair.forward) +
         " kept from " + fileio::EscapeControlCharacters(keptFrom);
}

}  // namespace zendrik
