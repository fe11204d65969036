// The pair types that Make Coefficients offers: those of the source's probes that need
// polynomial pairs, since Convert stores pairs only for such a probe's type code.

#include <algorithm>

#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "model/TypeCodes.h"
#include "operations/CoefficientMaker.h"

namespace zendrik {

std::vector<PairTypeOffer> PairTypeOffers(const std::string& sourcePath) {
  std::vector<PairTypeOffer> offers;
  try {
    Configuration configuration;
    if (sourcePath.empty() ||
        LoadConfigurationFile(configuration, sourcePath) != load_result::kLoaded) {
      return offers;
    }
    for (const ProbeRecord& probe : configuration.probes) {
      if (!NeedsPolynomials(probe.typeCode))
        continue;
      const std::string name = fileio::EscapeControlCharacters(probe.name);
      const auto same = std::find_if(offers.begin(), offers.end(), [&](const PairTypeOffer& o) {
        return o.typeCode == probe.typeCode;
      });
      if (same == offers.end())
        offers.push_back({probe.typeCode, name});
      else if (!name.empty())
        same->probes += (same->probes.empty() ? "" : ", ") + name;
    }
  } catch (...) {
    // The offers are a convenience: a source that cannot be read offers nothing, and the window
    // takes any number. Convert and Check say what is wrong with the source.
    offers.clear();
  }
  return offers;
}

std::string OfferText(const PairTypeOffer& offer) {
  const std::string code = std::to_string(offer.typeCode);
  return offer.probes.empty() ? code : code + " (" + offer.probes + ")";
}

}  // namespace zendrik
