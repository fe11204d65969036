/*
 * Finds a letter type by linear search and returns a pointer to its entry, not a copy.
 */
#include "calibration/ReferenceData.h"

#include <cctype>

namespace zendrik::calibration {

const ReferenceStandard* FindStandard(char letter) {
  // std::toupper is undefined for negative values, which a plain char can have.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const ReferenceStandard& standard : ReferenceStandards()) {
    if (standard.letter == upper)
      return &standard;
  }
  return nullptr;
}

}  // namespace zendrik::calibration
