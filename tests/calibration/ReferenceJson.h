#pragma once

// The reference functions' data as the tests read it themselves, from the JSON file, apart from
// the copy that the build compiles in.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace zendrik::testing {

inline const nlohmann::json& ReferenceJson() {
  static const nlohmann::json json = [] {
    std::ifstream in(std::string(ZENDRIK_DATA_DIR) + "/its90.json");
    return nlohmann::json::parse(in);
  }();
  return json;
}

}  // namespace zendrik::testing
