/*
 * Spells byte strings and doubles so that JSON can carry them without loss, and reads the hex
 * spellings back. Text and finite numbers stay readable; what JSON cannot hold goes into hex. The
 * readers return an empty optional on malformed digits and leave the message to the caller, which
 * knows the location.
 */
#include "cli/JsonScalars.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "fileio/EscapedText.h"

namespace zendrik {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Gives 0 to 15, or -1 for a character that is no hex digit: 'b' is 1 + 10 = 11.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsValidUtf8(const ByteString& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = fileio::Utf8SequenceLength(bytes, at);
    // Zero marks an ill-formed sequence. Returning here also keeps the loop from standing still.
    if (length == 0)
      return false;
    at += length;
  }
  return true;
}

std::string HexDigits(const ByteString& bytes) {
  std::string digits;
  digits.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Plain char may be signed; without the cast a byte from 0x80 up could give a negative index.
    const auto byte = static_cast<unsigned char>(c);
    digits += kHexDigits[byte >> 4];
    digits += kHexDigits[byte & 0x0F];
  }
  return digits;
}

std::optional<ByteString> BytesFromHex(const std::string& digits) {
  // An even length also keeps digits[i + 1] below in range. An empty string passes and gives empty
  // bytes, not a failure.
  if (digits.size() % 2 != 0)
    return std::nullopt;
  ByteString bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexValue(digits[i]);
    const int low = HexValue(digits[i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    bytes += static_cast<char>((high << 4) | low);
  }
  return bytes;
}

nlohmann::ordered_json BytesToJson(const ByteString& bytes) {
  if (IsValidUtf8(bytes))
    return bytes;
  // One ill-formed byte puts the whole string into hex: the lone byte E9 becomes {"hex": "e9"}.
  return {{"hex", HexDigits(bytes)}};
}

nlohmann::ordered_json Raw8ToJson(const Raw8& raw) {
  return HexDigits(ByteString(raw.begin(), raw.end()));
}

std::string DoubleBitsHex(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::string digits(16, '0');
  // Fills from the right, lowest four bits first, so 1.0 gives "3ff0000000000000".
  for (int i = 15; i >= 0; --i, bits >>= 4)
    digits[i] = kHexDigits[bits & 0x0F];
  return digits;
}

std::optional<double> DoubleFromBitsHex(const std::string& digits) {
  if (digits.size() != 16)
    return std::nullopt;
  std::uint64_t bits = 0;
  for (const char c : digits) {
    const int value = HexValue(c);
    if (value < 0)
      return std::nullopt;
    // Each digit moves the earlier ones up by four bits; exactly 16 digits fill the 64 bits.
    bits = (bits << 4) | static_cast<std::uint64_t>(value);
  }
  return std::bit_cast<double>(bits);
}

nlohmann::ordered_json DoubleToJson(double value) {
  // nlohmann writes a finite double in its shortest form that reads back to the same bits.
  if (std::isfinite(value))
    return value;
  return {{"bits", DoubleBitsHex(value)}};
}

}  // namespace zendrik
