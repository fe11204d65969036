#pragma once

// What every fuzz target checks beyond "no crash": properties of the models it produces. A broken
// property aborts, so that libFuzzer keeps the input as a crash and the replay test fails.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/Configuration.h"
#include "model/TypeCodes.h"

#define FUZZ_CHECK(condition)                                                                  \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (false)

namespace zendrik::fuzz {

// The derived fields agree with the fields they come from, as after any decoding.
inline bool DerivedFieldsHold(const Configuration& model) {
  bool anyNeeds = false;
  for (const ProbeRecord& probe : model.probes) {
    if (probe.needsPolynomials != NeedsPolynomials(probe.typeCode))
      return false;
    anyNeeds = anyNeeds || probe.needsPolynomials;
  }
  for (const TableRecord& record : model.tableRecords) {
    if (record.hasSecondValues != HasSecondValues(record.kind))
      return false;
    if (record.hasSecondValues)
      continue;
    for (const auto& table : record.entryTables) {
      for (const TableEntry& entry : table) {
        if (entry.valueB != Raw8{})
          return false;  // not stored, so it must be zero
      }
    }
  }
  return model.carriesPolynomials == anyNeeds;
}

// No type code 22 survives a decoding: it reads as 2201, in probes and in both polynomials.
inline bool NoLegacyTypes(const Configuration& model) {
  const auto legacy = [](int type) { return type == kLegacyThermocoupleType; };
  return std::none_of(model.probes.begin(), model.probes.end(),
                      [&](const ProbeRecord& probe) { return legacy(probe.typeCode); }) &&
         std::none_of(model.polynomialPairs.begin(), model.polynomialPairs.end(),
                      [&](const PolynomialPair& pair) {
                        return legacy(pair.forward.thermocoupleType) ||
                               legacy(pair.inverse.thermocoupleType);
                      });
}

// The model a body gives back after `model` was encoded (the encoder has sorted its probes):
// the pairs are stored only when a probe needs them, and a stored 22 reads as 2201.
inline Configuration AsStored(Configuration model) {
  if (!model.carriesPolynomials)
    model.polynomialPairs.clear();
  for (ProbeRecord& probe : model.probes) {
    if (probe.typeCode == kLegacyThermocoupleType)
      probe.typeCode = kDefaultThermocoupleType;
  }
  for (PolynomialPair& pair : model.polynomialPairs) {
    for (Polynomial* polynomial : {&pair.forward, &pair.inverse}) {
      if (polynomial->thermocoupleType == kLegacyThermocoupleType) {
        polynomial->thermocoupleType = kDefaultThermocoupleType;
      }
    }
  }
  return model;
}

}  // namespace zendrik::fuzz
