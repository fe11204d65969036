/*
 * Checks how ReadDataLine picks data lines out of a stream and how DataLineText treats a single
 * line. ReadAll calls the reader until it returns false and gathers the lines, the final buffer
 * and the line counts in an Outcome, which a table compares as a whole. The remaining tests cover
 * another comment character, a failed stream and the call without a line count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "coeftext/DataLineReader.h"

namespace zendrik {
namespace {

struct Outcome {
  std::vector<std::string> dataLines;  // what ReadDataLine handed out, in order
  std::string lastBuffer;              // the buffer after the call that returned false
  // One entry longer than dataLines, because the call that returned false adds its count too.
  std::vector<int> lineNumbers;        // the line count after each call, the last one included

  // Lets EXPECT_EQ compare all three members at once.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << ::testing::PrintToString(outcome.dataLines) << " then "
       << ::testing::PrintToString(outcome.lastBuffer) << " at lines "
       << ::testing::PrintToString(outcome.lineNumbers);
}

Outcome ReadAll(const std::string& text, char commentCharacter = ';') {
  std::istringstream in(text);
  Outcome outcome;
  // Never expected in a result, so it would show if a call left the buffer alone.
  std::string line = "stale";
  // Kept across the calls, since the reader adds to it and does not start again at 0.
  int lineNumber = 0;
  while (ReadDataLine(in, line, commentCharacter, lineNumber)) {
    outcome.dataLines.push_back(line);
    outcome.lineNumbers.push_back(lineNumber);
  }
  outcome.lastBuffer = line;
  outcome.lineNumbers.push_back(lineNumber);
  return outcome;
}

TEST(ReadDataLine, HandsOutDataLinesTrimmedAndWithoutComments) {
  struct Case {
    std::string text;
    Outcome expected;
  };
  // Skipped lines count as well: four of them before "x" make its number 5. An unterminated last
  // line is counted though not handed out, so "a\n  b ; c" gives 1 and 2.
  const Case cases[] = {
      {"", {{}, "", {0}}},
      {"a\nb\n", {{"a", "b"}, "", {1, 2, 2}}},
      {"  a b \t\n", {{"a b"}, "", {1, 1}}},
      {"a\r\nb\r\n", {{"a", "b"}, "", {1, 2, 2}}},
      {"\n \t\r\n; comment\n  ;indented comment\nx\n", {{"x"}, "", {5, 5}}},
      {"1 2 ; three\n;\n", {{"1 2"}, "", {1, 2}}},
      {"a;b;c\n", {{"a"}, "", {1, 1}}},
      {"\v\f x \v\f\n", {{"x"}, "", {1, 1}}},
      // Bytes of 0x80 and above are text, not white space.
      {"\xA0\n", {{"\xA0"}, "", {1, 1}}},
      {"\xA0 x \xC2\xA0\n", {{"\xA0 x \xC2\xA0"}, "", {1, 1}}},
      // A last line without its line feed is not handed out; the buffer keeps it raw.
      {"a\n  b ; c", {{"a"}, "  b ; c", {1, 2}}},
      {"a\n ;c", {{"a"}, " ;c", {1, 2}}},
      {"a\r\n\r", {{"a"}, "\r", {1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(ReadAll(c.text), c.expected);
  }
}

TEST(ReadDataLine, UsesTheCommentCharacterItIsGiven) {
  EXPECT_EQ(ReadAll("; not a comment\n# comment\nx # y\n", '#'),
            (Outcome{{"; not a comment", "x"}, "", {1, 3, 3}}));
}

TEST(ReadDataLine, ReturnsFalseOnAFailedStream) {
  std::istringstream in("a\nb\n");
  in.setstate(std::ios::failbit);
  std::string line = "stale";
  EXPECT_FALSE(ReadDataLine(in, line, ';'));
  // The buffer is emptied even though nothing could be read.
  EXPECT_EQ(line, "");
}

TEST(ReadDataLine, ReadsTheSameLinesWithoutALineCount) {
  std::istringstream in("\n; c\n a \nb");
  std::string line;
  ASSERT_TRUE(ReadDataLine(in, line, ';'));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(ReadDataLine(in, line, ';'));
  EXPECT_EQ(line, "b");
}

TEST(DataLineText, IsWhatADataLineWouldHold) {
  // The CR goes together with the comment, and the blanks around the 2 are trimmed.
  EXPECT_EQ(DataLineText("  2 ; two\r", ';'), "2");
  EXPECT_EQ(DataLineText(" \t; all comment", ';'), "");
  EXPECT_EQ(DataLineText("", ';'), "");
  EXPECT_EQ(DataLineText("x", ';'), "x");
}

}  // namespace
}  // namespace zendrik
