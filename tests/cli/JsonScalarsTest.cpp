/*
 * Checks the conversions of single values beneath the JSON form: bytes to a string or hex, hex
 * back to bytes, and doubles to a number or a bit pattern and back. Expected results are literal
 * texts, so a change in spelling fails even if it would still read back. The refusal tests rely on
 * the hex readers giving a result that tests false, where an empty input gives a real, empty
 * value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "cli/JsonScalars.h"

namespace zendrik {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonScalars, TellsWellFormedUtf8FromOtherBytes) {
  struct Case {
    ByteString bytes;
    bool valid;
  };
  // Accepted and refused sequences face each other across the limits: E0 A0 80 passes and E0 80 AF
  // does not, F4 8F BF BF passes and F4 90 80 80 does not. C0 AF is overlong because its payload
  // bits give 0x2F, which fits in one byte.
  const Case cases[] = {
      {"", true},
      {std::string("a\0b", 3), true},
      {"\xC3\xA9", true},            // é
      {"\xE2\x82\xAC", true},        // €
      {"\xF0\x9F\x94\xA5", true},    // four bytes
      {"\xF4\x8F\xBF\xBF", true},    // U+10FFFF
      {"\xE0\xA0\x80", true},        // U+0800, the smallest three-byte form
      {"\xF0\x90\x80\x80", true},    // U+10000, the smallest four-byte form
      {"\xFF", false},               // never a UTF-8 byte
      {"\x80", false},               // lone continuation
      {"\xC3", false},               // sequence cut short
      {"\xC0\xAF", false},           // overlong '/'
      {"\xE0\x80\xAF", false},       // overlong, three bytes
      {"\xF0\x80\x80\xAF", false},   // overlong, four bytes
      {"\xF0\x8F\xBF\xBF", false},   // overlong U+FFFF, four bytes
      {"\xED\xA0\x80", false},       // surrogate U+D800
      {"\xF4\x90\x80\x80", false},   // beyond U+10FFFF
      {"\xE2\x82", false},           // cut short at the end
      {"Kiln \xE2\x28\xA1", false},  // bad continuation
  };
  for (const Case& c : cases) {
    // Prints the bytes as hex, since a malformed string would be unreadable in the failure
    // message.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << HexDigits(c.bytes);
  }
}

TEST(JsonScalars, WritesTextAsStringAndOtherBytesAsHex) {
  // NUL is well-formed UTF-8, so it stays in a string, escaped by the JSON writer, and does not
  // force the hex form.
  EXPECT_EQ(BytesToJson(std::string("a\0b", 3)).dump(), R"("a\u0000b")");
  EXPECT_EQ(BytesToJson("Kiln \xC3\xA9").dump(), "\"Kiln \xC3\xA9\"");
  EXPECT_EQ(BytesToJson("\x01\xFF").dump(), R"({"hex":"01ff"})");
  // Eight raw bytes are always a bare string of 16 digits, leading zeros kept, with no {"hex":
  // ...} around it.
  EXPECT_EQ(Raw8ToJson({0x00, 0x01, 0xAB, 0xCD, 0xEF, 0x10, 0x7F, 0xFF}).dump(),
            R"("0001abcdef107fff")");
}

TEST(JsonScalars, ReadsHexInEitherCaseAndRefusesTheRest) {
  EXPECT_EQ(BytesFromHex("00ffAb"), ByteString("\x00\xFF\xAB", 3));
  EXPECT_EQ(BytesFromHex(""), ByteString());
  EXPECT_FALSE(BytesFromHex("abc"));
  EXPECT_FALSE(BytesFromHex("0g"));
  // A blank is refused, not skipped as strtoul would do.
  EXPECT_FALSE(BytesFromHex(" 0"));
}

TEST(JsonScalars, WritesDoublesSoTheyReadBackToTheSameBits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {1372.0, "1372.0"},
      {0.394501280250E-01, "0.039450128025"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::bit_cast<double>(std::uint64_t{0x7FF4000000000123}), R"({"bits":"7ff4000000000123"})"},
      {std::bit_cast<double>(std::uint64_t{0xFFF8000000000000}), R"({"bits":"fff8000000000000"})"},
      {-std::numeric_limits<double>::infinity(), R"({"bits":"fff0000000000000"})"},
  };
  for (const Case& c : cases) {
    const std::string text = DoubleToJson(c.value).dump();
    EXPECT_EQ(text, c.text);
    const Json back = Json::parse(text);
    // Follows the two spellings: an object holds the bit pattern, anything else is a plain number.
    // "1372.0" keeps its ".0" so that it parses as a double.
    const double read = back.is_object() ? *DoubleFromBitsHex(back["bits"]) : back.get<double>();
    // A NaN is unequal to itself, so only a comparison of bits can pass for the NaN cases.
    EXPECT_TRUE(SameBits(read, c.value)) << text;
  }
}

TEST(JsonScalars, ReadsBitPatternsOfSixteenDigitsOnly) {
  EXPECT_TRUE(SameBits(*DoubleFromBitsHex("8000000000000000"), -0.0));
  EXPECT_TRUE(SameBits(*DoubleFromBitsHex("3FF0000000000000"), 1.0));
  // Fifteen digits, then seventeen, then sixteen with one that is not hex: a short pattern is not
  // padded and a long one not cut.
  EXPECT_FALSE(DoubleFromBitsHex("3ff000000000000"));
  EXPECT_FALSE(DoubleFromBitsHex("3ff00000000000000"));
  EXPECT_FALSE(DoubleFromBitsHex("3ff000000000000x"));
}

}  // namespace
}  // namespace zendrik
