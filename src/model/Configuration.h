#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zendrik {

// Any bytes, NUL included, with no terminator of their own.
using ByteString = std::string;

// Eight bytes that the tool copies bit for bit and never interprets.
using Raw8 = std::array<std::uint8_t, 8>;

// Lists whose counts the file stores in 16 bits hold at most this many elements.
inline constexpr std::size_t kMaxShortListSize = 65535;

// Doubles compare by their bits throughout the model: two models are equal when they would be
// stored as the same bytes, so a NaN equals itself and -0.0 differs from 0.0.
bool SameBits(double a, double b);
bool SameBits(const std::vector<double>& a, const std::vector<double>& b);

struct ProbeRow {
  Raw8 leadValue{};
  std::vector<double> values;

  friend bool operator==(const ProbeRow& a, const ProbeRow& b) {
    return a.leadValue == b.leadValue && SameBits(a.values, b.values);
  }
};

struct ProbeRecord {
  ByteString name;
  std::uint8_t attrByte = 0;
  std::uint16_t typeCode = 0;
  std::uint16_t auxWord = 0;
  std::uint16_t orderKey = 0;
  std::uint16_t attrWord = 0;
  Raw8 attrValue{};
  std::uint32_t attrLong = 0;
  std::vector<ProbeRow> rowsA;
  std::vector<ProbeRow> rowsB;
  std::uint8_t rowsAByte = 0;
  std::uint8_t rowsBByte = 0;
  bool needsPolynomials = false;  // derived from typeCode when decoded

  friend bool operator==(const ProbeRecord&, const ProbeRecord&) = default;
};

struct Polynomial {
  double lowerBound = 0.0;
  double upperBound = 0.0;
  std::vector<double> coefficients;  // a0 first
  std::int32_t thermocoupleType = 0;

  friend bool operator==(const Polynomial& a, const Polynomial& b) {
    return SameBits(a.lowerBound, b.lowerBound) && SameBits(a.upperBound, b.upperBound) &&
           SameBits(a.coefficients, b.coefficients) && a.thermocoupleType == b.thermocoupleType;
  }
};

struct PolynomialPair {
  Polynomial forward;  // temperature to EMF
  Polynomial inverse;  // EMF to temperature

  friend bool operator==(const PolynomialPair&, const PolynomialPair&) = default;
};

struct TableEntry {
  std::uint16_t wordA = 0;
  std::uint16_t wordB = 0;
  std::uint16_t wordC = 0;
  Raw8 valueA{};
  Raw8 valueB{};  // stored only when the owning record hasSecondValues; zero otherwise

  friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

inline constexpr std::size_t kEntryTableCount = 4;

struct TableRecord {
  ByteString name;
  std::int16_t kind = 0;
  bool hasSecondValues = false;  // derived from kind when decoded
  std::uint16_t auxWord = 0;
  std::array<std::vector<TableEntry>, kEntryTableCount> entryTables;
  ByteString opaqueBytes;

  friend bool operator==(const TableRecord&, const TableRecord&) = default;
};

struct CompactRecord {
  std::uint16_t wordA = 0;
  std::uint16_t wordB = 0;
  std::uint16_t wordC = 0;
  std::uint32_t longValue = 0;

  friend bool operator==(const CompactRecord&, const CompactRecord&) = default;
};

// One configuration file in memory. Only the probes' type codes and order keys and the
// polynomial pairs mean anything to the tool; everything else passes through unchanged.
struct Configuration {
  std::vector<CompactRecord> compactRecords;
  std::vector<ProbeRecord> probes;
  std::vector<TableRecord> tableRecords;
  std::vector<PolynomialPair> polynomialPairs;
  bool carriesPolynomials = false;

  // Recomputes carriesPolynomials from the probes' needsPolynomials and returns it.
  bool RefreshCarriesPolynomials();

  friend bool operator==(const Configuration&, const Configuration&) = default;
};

}  // namespace zendrik
