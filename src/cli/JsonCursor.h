#pragma once

// A value of a JSON document together with its location ("probes[2].typeCode"), so that every
// refusal of pack can say where it happened.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/JsonForm.h"
#include "model/Configuration.h"

namespace zendrik {

class JsonCursor {
 public:
  explicit JsonCursor(const nlohmann::ordered_json& value, std::string location = "")
      : value_(value), location_(std::move(location)) {}

  const std::string& location() const { return location_; }

  [[noreturn]] void Fail(const std::string& reason) const;

  // An object with exactly these keys. A key of another name fails with `unknownReason`.
  void ExpectKeys(std::initializer_list<const char*> keys,
                  const std::string& unknownReason = "unknown key") const;
  void ExpectArrayOfSize(std::size_t size) const;

  JsonCursor operator[](const char* key) const;    // a key that ExpectKeys has seen
  JsonCursor operator[](std::size_t index) const;  // an element of an array

  // Calls `visit` for each element of an array of at most maxCount elements.
  void ForEach(std::size_t maxCount, const std::function<void(const JsonCursor&)>& visit) const;

  template <typename Int>
  Int Integer() const {
    constexpr auto kMin = std::numeric_limits<Int>::min();
    constexpr auto kMax = std::numeric_limits<Int>::max();
    if (value_.is_number_unsigned()) {
      const auto number = value_.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(kMax))
        return static_cast<Int>(number);
    } else if (value_.is_number_integer()) {
      const auto number = value_.get<std::int64_t>();
      if (number >= static_cast<std::int64_t>(kMin) && number <= static_cast<std::int64_t>(kMax)) {
        return static_cast<Int>(number);
      }
    }
    Fail("a whole number from " + std::to_string(kMin) + " to " + std::to_string(kMax) +
         " expected");
  }

  double Double() const;     // a number, or {"bits": "<16 hex digits>"}
  Raw8 Raw8Value() const;    // 16 hex digits
  ByteString Bytes() const;  // a string, or {"hex": "<hex digits>"}
  const std::string& String() const;

 private:
  std::string ChildLocation(const std::string& key) const;

  const nlohmann::ordered_json& value_;
  std::string location_;
};

}  // namespace zendrik
