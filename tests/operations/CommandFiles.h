#pragma once

// Real files for the commands' tests: a source configuration with one pair, a coefficients file
// with two other pairs, and configuration files damaged in each way the loader reports.

#include <cstdint>
#include <string>
#include <vector>

#include "coeftext/CoefficientListing.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "configfile/Scrambler.h"
#include "model/Configuration.h"
#include "model/TypeCodes.h"
#include "support/TempDir.h"

namespace zendrik::testing {

inline ProbeRecord Probe(const char* name, std::uint16_t typeCode, std::uint16_t orderKey) {
  ProbeRecord probe;
  probe.name = name;
  probe.typeCode = typeCode;
  probe.orderKey = orderKey;
  probe.needsPolynomials = NeedsPolynomials(typeCode);
  return probe;
}

inline Polynomial Poly(std::int32_t type, double lower, double upper, std::vector<double> a) {
  return Polynomial{lower, upper, std::move(a), type};
}

// Two thermocouple probes (types 2201 and 2501), one other, and the pair the instrument came
// with.
inline Configuration SourceConfiguration() {
  Configuration configuration;
  configuration.probes = {Probe("TC furnace", 2201, 1), Probe("TC flue", 2501, 2),
                          Probe("RTD room", 1101, 3)};
  configuration.compactRecords = {CompactRecord{1, 2, 3, 40000}};
  configuration.polynomialPairs = {
      {Poly(2201, 0, 500, {0, 40.1}), Poly(2201, 0, 20.6, {0, 0.0249})}};
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

// The same probes with no correction polynomials at all.
inline Configuration ConfigurationWithoutPolynomials() {
  Configuration configuration;
  configuration.probes = {Probe("RTD room", 1101, 1)};
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

// A coefficients file with two pairs, commented and with CR LF line ends, and the pairs it holds.
inline constexpr char kNewCoefficientsText[] =
    "; pairs for the furnace line\r\n"
    "2\r\n"
    "2201\t-270 1372\t3 0 39.45 -0.0012\r\n"
    "2201\t-6.458 54.886\t1 25.1\r\n"
    "2501 0 100 2 1.5 2.5\r\n"
    "2501 0 4.1 1 24.4   ; inverse of type N\r\n";

inline std::vector<PolynomialPair> NewPairs() {
  return {{Poly(2201, -270, 1372, {0, 39.45, -0.0012}), Poly(2201, -6.458, 54.886, {25.1})},
          {Poly(2501, 0, 100, {1.5, 2.5}), Poly(2501, 0, 4.1, {24.4})}};
}

inline void SaveConfiguration(Configuration configuration, const std::string& path) {
  if (SaveConfigurationFile(configuration, path) != save_result::kSaved) {
    throw std::runtime_error("cannot save " + path);
  }
}

inline Configuration LoadConfiguration(const std::string& path) {
  Configuration configuration;
  const int result = LoadConfigurationFile(configuration, path);
  if (result != load_result::kLoaded) {
    throw std::runtime_error("cannot load " + path + ": " + std::to_string(result));
  }
  return configuration;
}

enum class Damage { kVersion, kTrailer, kTruncated };

// Writes a configuration file whose body is damaged after scrambling has been undone, so that
// the loader meets exactly that fault.
inline void WriteDamagedConfiguration(const std::string& path, Damage damage) {
  const std::string sound = path + ".sound";
  SaveConfiguration(SourceConfiguration(), sound);
  std::vector<std::uint8_t> bytes = ReadBytes(sound);
  std::remove(sound.c_str());
  UnscrambleBuffer(bytes);
  constexpr std::size_t kPrefix = 4;
  switch (damage) {
    case Damage::kVersion:
      bytes[kPrefix] ^= 0x01;  // the body's version byte
      break;
    case Damage::kTrailer:
      bytes.back() ^= 0x40;  // the byte count that closes the body
      break;
    case Damage::kTruncated:
      bytes.resize(bytes.size() / 2);
      break;
  }
  ScrambleBuffer(bytes);
  WriteBytes(path, bytes);
}

}  // namespace zendrik::testing
