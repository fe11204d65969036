#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fileio/EscapedText.h"

namespace zendrik::fileio {
namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

const EscapeCase kEscapeCases[] = {
    {"PlainTextAndTab", "2201 -200\t0 ; a0 \"x\" \\x1b", "2201 -200\t0 ; a0 \"x\" \\x1b"},
    {"TerminalTitleSequence", "a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z"},
    {"LineEndsAndNul", "a\rb\nc\0d"s, "a\\x0db\\x0ac\\x00d"},
    {"Delete", "x\x7f", "x\\x7f"},
    {"C1ControlIsBothItsBytes",
     "a\xc2\x9b"
     "2J",
     "a\\xc2\\x9b2J"},
    {"OtherTwoByteCharactersStay", "\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80",
     "\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
    {"LoneBytes",
     "\xff\x80"
     "a",
     "\\xff\\x80a"},
    {"CutOffSequenceThenAscii",
     "\xe2\x82"
     "A",
     "\\xe2\\x82A"},
    {"CutOffAtTheEnd", "ok\xc3", "ok\\xc3"},
    {"Overlong", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
    // A lone surrogate, as WTF-8 carries an unpaired UTF-16 unit.
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"AboveTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"GoodSequenceAfterABadByte", "\xff\xc3\xa4", "\\xff\xc3\xa4"},
};

class EscapeControlCharactersTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlCharactersTest, ShowsControlsAndBadBytesAsHex) {
  const EscapeCase& c = GetParam();
  const std::string shown = EscapeControlCharacters(c.text);
  EXPECT_EQ(shown, c.shown);
  // What is shown once is shown the same again, so a line may pass through twice.
  EXPECT_EQ(EscapeControlCharacters(shown), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeControlCharactersTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every single byte: below 0x80 only controls but tab are escaped, above it each byte alone is
// malformed.
TEST(EscapeControlCharacters, EverySingleByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const bool kept = byte == '\t' || (byte >= 0x20 && byte < 0x7f);
    SCOPED_TRACE(byte);
    if (kept) {
      EXPECT_EQ(EscapeControlCharacters(text), text);
    } else {
      char expected[5];
      std::snprintf(expected, sizeof expected, "\\x%02x", byte);
      EXPECT_EQ(EscapeControlCharacters(text), expected);
    }
  }
}

}  // namespace
}  // namespace zendrik::fileio
