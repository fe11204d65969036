#pragma once

#include <cstdint>

namespace zendrik {

// The major type of a sensor type code: codes above 100 carry it in their hundreds
// (2201 -> 22), smaller codes are their own major type.
int MajorType(std::uint16_t typeCode);

// Probes of the thermocouple major types 22 and 25 are the ones that use correction polynomials.
bool NeedsPolynomials(std::uint16_t typeCode);

// Table records of kind 10 to 19 store a second 8-byte value in each entry.
bool HasSecondValues(std::int16_t kind);

// Older files store the thermocouple type 22 without its subtype; it reads as 2201.
inline constexpr std::uint16_t kLegacyThermocoupleType = 22;
inline constexpr std::uint16_t kDefaultThermocoupleType = 2201;

}  // namespace zendrik
