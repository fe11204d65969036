/*
 * Builds a whole Configuration from one seed by drawing list lengths, field values and awkward
 * special cases from a single generator. Make calls the private makers in a fixed order, and each
 * draw moves the shared generator on. Adding, removing or reordering a draw therefore changes what
 * existing seeds produce. Calling Make again on the same object continues the sequence and does
 * not repeat the first result.
 */
#pragma once

// Seeded random configurations that could have come out of a file: derived fields agree with
// the fields they come from, and pairs are present only where the file would keep them.

#include <bit>
#include <cstdint>
#include <random>

#include "model/Configuration.h"
#include "model/TypeCodes.h"

namespace zendrik::testing {

class RandomConfigurationMaker {
 public:
  explicit RandomConfigurationMaker(std::uint32_t seed) : random_(seed) {}

  Configuration Make() {
    Configuration configuration;
    // The length is drawn once, in the initializer, which is why the loop counts down: 0 to 4
    // probes.
    for (int i = Below(5); i > 0; --i)
      configuration.probes.push_back(Probe());
    for (int i = Below(3); i > 0; --i)
      configuration.tableRecords.push_back(Table());
    for (int i = Below(3); i > 0; --i)
      configuration.compactRecords.push_back(Compact());
    // Has to follow the probes, whose types decide whether pairs belong in the file. Even when
    // they do, Below(4) can give 0, so a configuration that may carry pairs but has none occurs
    // too.
    if (configuration.RefreshCarriesPolynomials()) {
      for (int i = Below(4); i > 0; --i)
        configuration.polynomialPairs.push_back(Pair());
    }
    return configuration;
  }

 private:
  // Uniform over 0 to limit - 1, so Below(3) gives 0, 1 or 2. The limit must be at least 1, as the
  // distribution needs a range that is not reversed.
  int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
  template <typename Int>
  Int Number() {
    // The generator yields 32 bits and the cast keeps the low ones, so fields of 8, 16 or 32 bits
    // get their full range, negative values included for signed types.
    return static_cast<Int>(random_());
  }

  // Any 64-bit pattern now and then (NaNs with payloads, infinities, denormals), else a
  // plain value.
  double AnyDouble() {
    // Cases 0 to 3 come up once in six each, the plain range twice in six.
    switch (Below(6)) {
      case 0:
        return std::bit_cast<double>((std::uint64_t{random_()} << 32) | random_());
      case 1:
        return -0.0;
      case 2:
        // The top fraction bit is clear, which makes this a signalling NaN, with payload bits that
        // must survive.
        return std::bit_cast<double>(std::uint64_t{0x7FF4000000000123});
      case 3:
        // At most 1e-320 in size, below the smallest normal double of about 2.2e-308, so the
        // product is a denormal or zero.
        return std::uniform_real_distribution<double>(-1e-300, 1e-300)(random_) * 1e-20;
      default:
        return std::uniform_real_distribution<double>(-2000.0, 2000.0)(random_);
    }
  }

  // Printable text, text with NUL and multibyte characters, or bytes that are not UTF-8.
  ByteString Name() {
    // The NUL needs its explicit length or the piece would be empty. Pieces can also combine:
    // "\xC3" followed by "\x80" is a valid two-byte character, though neither is valid alone.
    static const ByteString kPieces[] = {"Kiln",     " top",         std::string("\0", 1),
                                         "\xC3\xA9", "\xE2\x82\xAC", "\xFF",
                                         "\xC3",     "\x80",         "T1"};
    ByteString name;
    for (int i = Below(6); i > 0; --i)
      name += kPieces[Below(std::size(kPieces))];
    return name;
  }

  Raw8 Bytes8() {
    Raw8 raw;
    for (auto& byte : raw)
      byte = Number<std::uint8_t>();
    return raw;
  }

  std::vector<ProbeRow> Rows() {
    std::vector<ProbeRow> rows(Below(3));
    for (ProbeRow& row : rows) {
      row.leadValue = Bytes8();
      for (int i = Below(4); i > 0; --i)
        row.values.push_back(AnyDouble());
    }
    return rows;
  }

  ProbeRecord Probe() {
    static const std::uint16_t kTypes[] = {2201, 2502, 2299, 25, 1401, 7, 2600, 65535};
    ProbeRecord probe;
    probe.name = Name();
    probe.attrByte = Number<std::uint8_t>();
    probe.typeCode = kTypes[Below(std::size(kTypes))];
    probe.auxWord = Number<std::uint16_t>();
    probe.orderKey = Number<std::uint16_t>();
    probe.attrWord = Number<std::uint16_t>();
    probe.attrValue = Bytes8();
    probe.attrLong = Number<std::uint32_t>();
    probe.rowsA = Rows();
    probe.rowsB = Rows();
    probe.rowsAByte = Number<std::uint8_t>();
    probe.rowsBByte = Number<std::uint8_t>();
    // Derived, not drawn: a reader works this flag out from the type code, so a random value would
    // break the round trip.
    probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
    return probe;
  }

  Polynomial Poly() {
    Polynomial polynomial;
    // The bounds are independent and may be reversed or NaN; reading and writing must not depend
    // on their order.
    polynomial.lowerBound = AnyDouble();
    polynomial.upperBound = AnyDouble();
    for (int i = Below(5); i > 0; --i)
      polynomial.coefficients.push_back(AnyDouble());
    polynomial.thermocoupleType = Number<std::int32_t>();
    return polynomial;
  }

  PolynomialPair Pair() { return {Poly(), Poly()}; }

  TableRecord Table() {
    static const std::int16_t kKinds[] = {0, 9, 10, 15, 19, 20, -11, 32767};
    TableRecord record;
    record.name = Name();
    record.kind = kKinds[Below(std::size(kKinds))];
    // Set before the entries are made, because the loop below reads it.
    record.hasSecondValues = HasSecondValues(record.kind);
    record.auxWord = Number<std::uint16_t>();
    for (auto& entries : record.entryTables) {
      for (int i = Below(3); i > 0; --i) {
        TableEntry entry;
        entry.wordA = Number<std::uint16_t>();
        entry.wordB = Number<std::uint16_t>();
        entry.wordC = Number<std::uint16_t>();
        entry.valueA = Bytes8();
        // Without second values valueB keeps its initial value. The JSON form has no place for it
        // then, so random bytes here would be lost and the models would differ.
        if (record.hasSecondValues)
          entry.valueB = Bytes8();
        entries.push_back(entry);
      }
    }
    // Reuses Name so that this field, too, is sometimes text and sometimes bytes that need the hex
    // form.
    record.opaqueBytes = Name();
    return record;
  }

  CompactRecord Compact() {
    return {Number<std::uint16_t>(), Number<std::uint16_t>(), Number<std::uint16_t>(),
            Number<std::uint32_t>()};
  }

  // The only state of the maker, advanced by all the draws above.
  std::mt19937 random_;
};

}  // namespace zendrik::testing
