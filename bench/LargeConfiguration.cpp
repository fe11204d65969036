/*
 * Builds a configuration from a fixed seed, so repeated calls in one build give equal models. The
 * requested size sets only the number of probes; table records, compact records and polynomial
 * pairs come in fixed numbers on top. One generator is passed through every helper, so adding or
 * reordering draws changes all later values.
 */
#include "LargeConfiguration.h"

#include <random>

#include "model/TypeCodes.h"

namespace zendrik::bench {

namespace {

constexpr std::size_t kRowsPerList = 8;
constexpr std::size_t kValuesPerRow = 64;
// With 8 rows in each of two lists this is 16 * 522 + 43 = 8395 bytes a probe.
constexpr std::size_t kProbeBytes = 2 * kRowsPerList * (10 + 8 * kValuesPerRow) + 31 + 12;
constexpr std::uint16_t kTypeCodes[] = {2201, 2502, 7, 1203, 2299};

std::vector<double> Doubles(std::mt19937_64& random, std::size_t count) {
  std::uniform_real_distribution<double> value(-1000.0, 1000.0);
  std::vector<double> values(count);
  for (double& v : values)
    v = value(random);
  return values;
}

std::vector<ProbeRow> Rows(std::mt19937_64& random) {
  std::vector<ProbeRow> rows(kRowsPerList);
  for (ProbeRow& row : rows) {
    row.leadValue = {1, 2, 3, 4, 5, 6, 7, 8};
    row.values = Doubles(random, kValuesPerRow);
  }
  return rows;
}

}  // namespace

Configuration LargeConfiguration(std::size_t bodyBytes) {
  std::mt19937_64 random(20261215);
  Configuration configuration;
  // Rounds down: 64 MiB gives 7993 probes, and a size below 8395 gives none.
  const std::size_t probes = bodyBytes / kProbeBytes;
  configuration.probes.resize(probes);
  for (std::size_t i = 0; i < probes; ++i) {
    ProbeRecord& probe = configuration.probes[i];
    probe.name = "probe " + std::to_string(i);
    probe.typeCode = kTypeCodes[i % std::size(kTypeCodes)];
    probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
    // Keeps the low 16 bits of a draw, so keys can repeat between probes.
    probe.orderKey = static_cast<std::uint16_t>(random());
    probe.rowsA = Rows(random);
    probe.rowsB = Rows(random);
  }
  configuration.tableRecords.resize(64);
  for (TableRecord& record : configuration.tableRecords) {
    record.name = "table";
    record.kind = 12;
    record.hasSecondValues = true;
    for (auto& table : record.entryTables)
      table.resize(16);
  }
  configuration.compactRecords.resize(256);
  configuration.polynomialPairs.resize(16);
  for (PolynomialPair& pair : configuration.polynomialPairs) {
    pair.forward = {-200.0, 0.0, Doubles(random, 10), 2201};
    pair.inverse = {0.0, 10.0, Doubles(random, 10), 2201};
  }
  // Comes last so that it sees the finished probes and pairs.
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

}  // namespace zendrik::bench
