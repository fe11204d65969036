#pragma once

// The JSON spellings of the model's scalar kinds: byte strings, 8 raw bytes and doubles.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "model/Configuration.h"

namespace zendrik {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF), so a JSON string can carry them unchanged.
bool IsValidUtf8(const ByteString& bytes);

// Lowercase hexadecimal, two digits per byte in byte order.
std::string HexDigits(const ByteString& bytes);

// The bytes that a string of hexadecimal digits spells (either case); nothing when the string
// has an odd length or a character that is not a hex digit.
std::optional<ByteString> BytesFromHex(const std::string& digits);

// A byte string: a JSON string when it is valid UTF-8, otherwise {"hex": "..."}.
nlohmann::ordered_json BytesToJson(const ByteString& bytes);

// Eight raw bytes as 16 lowercase hex digits, in file order.
nlohmann::ordered_json Raw8ToJson(const Raw8& raw);

// A finite double as the JSON number that reads back to the same bits (-0.0 included); NaN and
// the infinities as {"bits": "<16 hex digits of the bit pattern, most significant first>"}.
nlohmann::ordered_json DoubleToJson(double value);

// The 64-bit pattern of a double as 16 lowercase hex digits, most significant first, and back.
std::string DoubleBitsHex(double value);
std::optional<double> DoubleFromBitsHex(const std::string& digits);

}  // namespace zendrik
