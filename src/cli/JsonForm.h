#pragma once

// The readable JSON form of a configuration ("kvr-json"): unpack writes it, pack reads it.
// Every stored field appears, in a fixed key order; derived fields never do.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "model/Configuration.h"

namespace zendrik {

inline constexpr const char* kJsonFormatName = "kvr-json";
inline constexpr int kJsonFormatVersion = 1;

// A JSON document that does not describe a configuration that could be stored. `location`
// names the offending value, e.g. "probes[2].typeCode"; what() gives the reason.
struct JsonFormError : std::runtime_error {
  JsonFormError(std::string location, const std::string& reason)
      : std::runtime_error(reason), location(std::move(location)) {}
  std::string location;
};

nlohmann::ordered_json ConfigurationToJson(const Configuration& configuration);

// The configuration the document describes, with its derived fields computed as the decoder
// would compute them. Throws JsonFormError.
Configuration ConfigurationFromJson(const nlohmann::ordered_json& document);

}  // namespace zendrik
