/*
 * Finds the probes that lose their correction polynomial when one list of pairs replaces another,
 * and words the result. DroppedPairs walks the old list for forward types that the new list lacks
 * and a probe uses, and DroppedPairLines turns its entries into text through DroppedPairLine.
 * Nothing is kept between calls.
 */
#include "operations/DroppedPairs.h"

#include <algorithm>

#include "fileio/EscapedText.h"

namespace zendrik {
namespace {

bool HasForwardType(const std::vector<PolynomialPair>& pairs, std::int32_t type) {
  return std::any_of(pairs.begin(), pairs.end(), [type](const PolynomialPair& p) {
    return p.forward.thermocoupleType == type;
  });
}

std::vector<std::string> ProbesOfType(const std::vector<ProbeRecord>& probes, std::int32_t type) {
  std::vector<std::string> names;
  for (const ProbeRecord& probe : probes) {
    if (probe.typeCode == type)
      names.push_back(probe.name);
  }
  return names;
}

}  // namespace

std::vector<DroppedPair> DroppedPairs(const std::vector<ProbeRecord>& probes,
                                      const std::vector<PolynomialPair>& before,
                                      const std::vector<PolynomialPair>& after) {
  std::vector<DroppedPair> dropped;
  for (const PolynomialPair& pair : before) {
    const std::int32_t type = pair.forward.thermocoupleType;
    // A split range gives several pairs of one type: the probe loses them all at once.
    const bool named = std::any_of(dropped.begin(), dropped.end(),
                                   [type](const DroppedPair& d) { return d.type == type; });
    if (named || HasForwardType(after, type))
      continue;
    std::vector<std::string> names = ProbesOfType(probes, type);
    // A type that no probe carries is left out, so an entry made here names at least one probe.
    if (!names.empty())
      dropped.push_back({type, std::move(names)});
  }
  return dropped;
}

std::string DroppedPairLine(const DroppedPair& dropped) {
  std::string names;
  // The separator depends on what is gathered so far: the first name opens with a bare quote,
  // later ones with a comma before it.
  for (const std::string& name : dropped.probes)
    names += (names.empty() ? "\"" : ", \"") + fileio::EscapeControlCharacters(name) + "\"";
  const bool one = dropped.probes.size() == 1;
  return "pair " + std::to_string(dropped.type) + (one ? " (probe " : " (probes ") + names +
         ") is in the source but not in the coefficients file; " +
         (one ? "that probe" : "those probes") + " will have no correction polynomial";
}

std::string DroppedPairLines(const std::vector<DroppedPair>& dropped) {
  std::string lines;
  // The line break goes between entries, not after the last, and an empty list gives an empty
  // string.
  for (const DroppedPair& d : dropped)
    lines += (lines.empty() ? "" : "\n") + DroppedPairLine(d);
  return lines;
}

}  // namespace zendrik
