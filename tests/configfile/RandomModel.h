/*
 * Builds whole configurations from one stream of pseudo-random numbers and works out what each
 * should look like after a save and a load. A caller constructs RandomModels with a seed and calls
 * Next() as often as it needs. The private helpers each make one part and draw from the same
 * generator, so a model depends on the seed and on how many came before it. AsStored takes a model
 * by value and returns the changed copy, which a test compares with what it loaded.
 */
#pragma once

// Seeded random models for the property tests: every field random, doubles of any bit pattern
// (NaNs and negative zeros included), names with NUL bytes, and derived fields consistent with
// what a decoder would set.

#include <algorithm>
#include <cstring>
#include <random>

#include "model/Configuration.h"
#include "model/TypeCodes.h"

namespace zendrik::testing {

class RandomModels {
 public:
  explicit RandomModels(std::uint32_t seed) : random_(seed) {}

  Configuration Next() {
    Configuration c;
    c.probes.resize(Below(12));
    for (auto& probe : c.probes)
      probe = Probe();
    c.tableRecords.resize(Below(4));
    for (auto& record : c.tableRecords)
      record = Table();
    c.compactRecords.resize(Below(4));
    for (auto& record : c.compactRecords) {
      record = {Word(), Word(), Word(), static_cast<std::uint32_t>(random_())};
    }
    // Pairs only where the body has room for them, as after a load.
    if (c.RefreshCarriesPolynomials()) {
      c.polynomialPairs.resize(Below(4));
      for (auto& pair : c.polynomialPairs)
        pair = {Polynomial(), Polynomial()};
    }
    return c;
  }

 private:
  // Gives 0 to bound - 1, so Below(12) makes at most 11 probes. The bound must not be zero, since
  // it is the divisor.
  std::size_t Below(std::size_t bound) { return random_() % bound; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(random_()); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(random_()); }
  double AnyDouble() {
    const std::uint64_t bits = std::uint64_t{random_()} << 32 | random_();
    double value;
    // Copies the bits unconverted, so NaN payloads and the sign of zero reach the model as drawn.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  Raw8 AnyRaw8() {
    Raw8 raw;
    for (auto& byte : raw)
      byte = Byte();
    return raw;
  }
  ByteString Name() {
    ByteString name(Below(6), '\0');
    // About a quarter of the bytes are forced to NUL, so a codec that stops at the first NUL is
    // caught.
    for (auto& c : name)
      c = static_cast<char>(Byte() % 4 == 0 ? 0 : Byte());
    return name;
  }
  std::vector<double> Doubles(std::size_t count) {
    std::vector<double> values(count);
    for (auto& value : values)
      value = AnyDouble();
    return values;
  }
  // Type codes around the ones that mean something, 22 and the thermocouple ranges.
  std::uint16_t TypeCode() {
    static constexpr std::uint16_t kCodes[] = {0,    7,    21,   22,   23,   25,   100,  101,  2199,
                                               2200, 2201, 2299, 2300, 2500, 2599, 2600, 65535};
    return kCodes[Below(std::size(kCodes))];
  }

  ProbeRecord Probe() {
    ProbeRecord probe;
    probe.name = Name();
    probe.attrByte = Byte();
    probe.typeCode = TypeCode();
    probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
    probe.auxWord = Word();
    // Half the keys lie in 0 to 3, which makes equal keys common among up to 11 probes.
    probe.orderKey = static_cast<std::uint16_t>(Below(2) ? Below(4) : Word());  // with ties
    probe.attrWord = Word();
    probe.attrValue = AnyRaw8();
    probe.attrLong = static_cast<std::uint32_t>(random_());
    for (auto* rows : {&probe.rowsA, &probe.rowsB}) {
      rows->resize(Below(4));
      for (auto& row : *rows)
        row = {AnyRaw8(), Doubles(Below(6))};
    }
    probe.rowsAByte = Byte();
    probe.rowsBByte = Byte();
    return probe;
  }

  TableRecord Table() {
    TableRecord record;
    record.name = Name();
    // Half the kinds lie in 10 to 19, where entries carry a second value; a plain random word
    // would hit that range about once in 6500 draws.
    record.kind = static_cast<std::int16_t>(Below(2) ? 10 + Below(10) : Word());
    record.hasSecondValues = HasSecondValues(record.kind);
    record.auxWord = Word();
    for (auto& table : record.entryTables) {
      table.resize(Below(3));
      for (auto& entry : table) {
        // valueB is zero where the kind has no second value: it is not stored then, so random
        // bytes would be lost in a round trip.
        entry = {Word(), Word(), Word(), AnyRaw8(), record.hasSecondValues ? AnyRaw8() : Raw8{}};
      }
    }
    record.opaqueBytes = Name();
    return record;
  }

  // The method's name hides the type inside the class, hence the qualified zendrik::Polynomial.
  zendrik::Polynomial Polynomial() {
    zendrik::Polynomial polynomial;
    polynomial.thermocoupleType = static_cast<std::int32_t>(Below(3) == 0 ? 22 : random_());
    polynomial.lowerBound = AnyDouble();
    polynomial.upperBound = AnyDouble();
    polynomial.coefficients = Doubles(Below(8));
    return polynomial;
  }

  std::mt19937 random_;
};

// What a model reads back as once stored: probes sorted by key, every 22 read as 2201.
inline Configuration AsStored(Configuration c) {
  // Stable, so probes with equal keys keep their order: keys 3, 1, 3 of probes a, b, c give b, a,
  // c.
  std::stable_sort(c.probes.begin(), c.probes.end(),
                   [](const auto& a, const auto& b) { return a.orderKey < b.orderKey; });
  for (auto& probe : c.probes) {
    if (probe.typeCode == 22)
      probe.typeCode = 2201;
  }
  for (auto& pair : c.polynomialPairs) {
    for (auto* polynomial : {&pair.forward, &pair.inverse}) {
      if (polynomial->thermocoupleType == 22)
        polynomial->thermocoupleType = 2201;
    }
  }
  return c;
}

}  // namespace zendrik::testing
