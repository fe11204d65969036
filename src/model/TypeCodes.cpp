/*
 * Classifies codes by integer division: 2201 gives major type 22, 100 stays 100, and kind 19 gives
 * 1.
 */
#include "model/TypeCodes.h"

namespace zendrik {

int MajorType(std::uint16_t typeCode) {
  return typeCode > 100 ? typeCode / 100 : typeCode;
}

bool NeedsPolynomials(std::uint16_t typeCode) {
  const int major = MajorType(typeCode);
  return major == 22 || major == 25;
}

bool HasSecondValues(std::int16_t kind) {
  return kind / 10 == 1;
}

}  // namespace zendrik
