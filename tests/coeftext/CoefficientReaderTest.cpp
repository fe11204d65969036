/*
 * Feeds small coefficient texts to ReadCoefficients and ReadCoefficientFile and compares the
 * result code, the pairs left in the configuration and the diagnostics. Two tables drive
 * parameterized tests: kReadCases fixes codes and pairs, kSlipCases fixes the record of places
 * where a successful read fell back on other values than those written. The fixtures start from a
 * configuration with known probes and usually two old pairs, so that a pair left over can be told
 * from one that was read. The file tests work in a temporary folder, and the last one first
 * records the steps of a good read, then repeats the read with one step failing at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "coeftext/CoefficientReader.h"
#include "coeftext/PolynomialFixtures.h"
#include "coeftext/Results.h"
#include "fileio/FaultInjection.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using namespace read_result;
using testing::TempDir;
using testing::WriteText;

// The probes of every fixture: type 3 stands for any type code a probe may have.
Configuration Probes(std::vector<PolynomialPair> pairs) {
  // These three codes are the forward types a read accepts here. The tables use 7, 22, 65539 and
  // -3 as types that match no probe, so adding one of those to the list would turn refused rows
  // into accepted ones.
  return WithProbes({3, 2201, 2501}, std::move(pairs));
}

// The old pairs have types 2501 and 2201 and PairRead gives type 3, so a comparison shows at once
// which pairs were overwritten and which still stand.
const PolynomialPair kOldA = Pair(Poly(2501, 1, 2, {9}), Poly(2501, 3, 4, {8, 8}));
const PolynomialPair kOldB = Pair(Poly(2201, 5, 6, {7}), Poly(2201, 7, 8, {6}));
// Objects at namespace scope are initialized in their order within the file, so this list must
// stay below the two pairs it copies and above kReadCases, whose rows take it as their default.
const std::vector<PolynomialPair> kTwoOld = {kOldA, kOldB};

// Pair k of the fixtures below: "3 k 100 1 k\n3 0 1 2 k k\n".
std::string PairText(int k) {
  // Both lines end in a line feed, so texts can be joined: "2\n" + PairText(1) + PairText(2) is a
  // complete file of five lines.
  std::ostringstream out;
  out << "3 " << k << " 100 1 " << k << "\n3 0 1 2 " << k << ' ' << k << '\n';
  return out.str();
}
// The value that reading PairText(k) must give, to be changed only together with it. For k = 2 the
// text "3 2 100 1 2" gives type 3, bounds 2 and 100 and the coefficient 2, and "3 0 1 2 2 2" gives
// bounds 0 and 1 and the coefficients 2 and 2.
PolynomialPair PairRead(int k) {
  return Pair(Poly(3, k, 100, {double(k)}), Poly(3, 0, 1, {double(k), double(k)}));
}

// One row of kReadCases. The rows use designated initializers, which must name the fields in the
// order declared here, so moving a field means reordering the rows.
struct ReadCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must be unique
  // within the table.
  const char* name;
  std::string text;  // LF line ends; every case runs again with CR LF
  // The code both reads of the row must return, with and without diagnostics.
  int result;
  // The pairs afterwards, where the outcome is defined.
  std::optional<std::vector<PolynomialPair>> pairs = std::nullopt;
  // The pairs in the configuration before the read. Rows set it where the old length matters, such
  // as five old pairs cut down to a count of two.
  std::vector<PolynomialPair> before = kTwoOld;
};

// gtest finds this overload through the namespace of ReadCase. Without it a failure would print
// the row as raw bytes instead of its name.
void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

// Several rows rest on values carried from line to line. In ForwardLineTakesThePreviousInverseLine
// the inverse line "3 -1 -2 2 6 7" is followed by a bare "2201", which therefore gets the bounds
// -1 and -2, the count 2 and the last coefficient 7 twice. An inverse line does not inherit like
// this: after a forward line with coefficient 5, "3 0 1 3" gives three zeros, and "3 0 1" is
// refused for want of a count. Within a line, a coefficient that cannot be read repeats the one
// before it.
const ReadCase kReadCases[] = {
    // Too little to read.
    {.name = "EmptyFile", .text = "", .result = kBadFormat},
    {.name = "OnlyCommentsAndBlankLines",
     .text = "; a comment\n\n \t \n;another\n",
     .result = kBadFormat},
    {.name = "CountLineWithoutLineFeed", .text = "1", .result = kBadFormat},
    {.name = "ForwardLineWithoutLineFeed", .text = "1\n3 0 100 1 5", .result = kBadFormat},
    {.name = "LaterForwardLineWithoutLineFeed",
     .text = "2\n" + PairText(1) + "3 0 100 1 5",
     .result = kBadFormat},
    {.name = "FewerPairsThanCounted",
     .text = "3\n" + PairText(1) + PairText(2),
     .result = kBadFormat},
    {.name = "HugeCountWithOnePair", .text = "2000000000\n" + PairText(1), .result = kBadFormat},
    {.name = "CountLineNotANumber", .text = "two\n" + PairText(1), .result = kBadFormat},
    {.name = "CountBeyond32Bits", .text = "4294967297\n" + PairText(1), .result = kBadFormat},
    {.name = "CountLineStartsWithANonAsciiByte",
     .text = std::string(1, '\xA0') + "1\n" + PairText(1),
     .result = kBadFormat},

    // No pairs asked for: the list stays, but a first forward line must still be there.
    {.name = "CountZeroThenAnyDataLine",
     .text = "0\nwhatever\n",
     .result = kRead,
     .pairs = kTwoOld},
    {.name = "NegativeCountThenAnyDataLine",
     .text = "-3\n3 0 1 1 1\n",
     .result = kRead,
     .pairs = kTwoOld},
    {.name = "CountZeroAndNothingAfter", .text = "0\n; nothing\n", .result = kBadFormat},

    // The list ends up exactly as long as the count; pairs are overwritten where they stand.
    {.name = "CountTwoOnFivePairs",
     .text = "2\n" + PairText(1) + PairText(2),
     .result = kRead,
     .pairs = {{PairRead(1), PairRead(2)}},
     .before = {kOldA, kOldB, kOldA, kOldB, kOldA}},
    {.name = "CountFiveOnTwoPairs",
     .text = "5\n" + PairText(1) + PairText(2) + PairText(3) + PairText(4) + PairText(5),
     .result = kRead,
     .pairs = {{PairRead(1), PairRead(2), PairRead(3), PairRead(4), PairRead(5)}}},
    {.name = "OverwrittenCoefficientListsShrink",
     .text = "1\n2501 1 2 1 4\n3 0 1 1 5\n",
     .result = kRead,
     .pairs = {{Pair(Poly(2501, 1, 2, {4}), Poly(3, 0, 1, {5}))}},
     .before = {Pair(Poly(2501, 1, 2, {9, 9, 9}), Poly(2501, 3, 4, {8, 8, 8}))}},
    {.name = "DataLinesAfterTheLastPairIgnored",
     .text = "1\n" + PairText(1) + PairText(2) + "junk\n",
     .result = kRead,
     .pairs = {{PairRead(1)}}},
    {.name = "CommentsAndBlankLinesAnywhere",
     .text = "; header\n\n  2 ; two pairs\n;first\n3 1 100 1 1 ; forward\n\n\t\n3 0 1 2 1 1\n"
             ";second\n" +
             PairText(2) + "; trailer\n",
     .result = kRead,
     .pairs = {{PairRead(1), PairRead(2)}}},

    // Types: forward types must be a probe's type code, compared as unsigned numbers.
    {.name = "ForwardTypeMatchesNoProbe",
     .text = "1\n7 0 1 1 5\n7 0 1 1 5\n",
     .result = kUnknownType},
    {.name = "ForwardType22", .text = "1\n22 0 1 1 5\n22 0 1 1 5\n", .result = kUnknownType},
    {.name = "ForwardTypeAbove65535",
     .text = "1\n65539 0 1 1 5\n3 0 1 1 5\n",
     .result = kUnknownType},
    {.name = "InverseTypeIsStoredAsRead",
     .text = "1\n2201 0 100 1 5\n22 0 1 1 6\n",
     .result = kRead,
     .pairs = {{Pair(Poly(2201, 0, 100, {5}), Poly(22, 0, 1, {6}))}}},
    {.name = "InverseTypeKeepsIts32Bits",
     .text = "1\n3 0 100 1 5\n4294967295 0 1 1 6\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(-1, 0, 1, {6}))}}},
    // A negative type is its 32 bits: what a listing prints of a negative type reads back.
    {.name = "NegativeForwardTypeIsNoProbesType",
     .text = "1\n-3 0 100 1 5\n3 0 1 1 6\n",
     .result = kUnknownType},
    // After a pair, a negative type that is no probe's is refused all the same; it must not
    // fall back to the type the inverse line before left.
    {.name = "NegativeForwardTypeAfterAPair",
     .text = "2\n" + PairText(1) + "-3 0 100 1 5\n3 0 1 1 6\n",
     .result = kUnknownType},
    {.name = "NegativeInverseType",
     .text = "1\n3 0 100 1 5\n-2147483648 0 1 1 6\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(-2147483647 - 1, 0, 1, {6}))}}},
    {.name = "MinusOneIsTheTypeOfAll32Bits",
     .text = "1\n3 0 100 1 5\n-1 0 1 1 6\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(-1, 0, 1, {6}))}}},

    // Coefficient counts.
    {.name = "ForwardCountZero", .text = "1\n3 0 100 0\n3 0 1 1 5\n", .result = kNoCoefficients},
    {.name = "ForwardCountMissing", .text = "1\n3 0 100\n3 0 1 1 5\n", .result = kNoCoefficients},
    {.name = "InverseEndsAfterUpperBound",
     .text = "1\n3 0 100 1 5\n3 0 1\n",
     .result = kNoCoefficients},
    {.name = "InverseLineMissing", .text = "1\n3 0 100 1 5\n", .result = kNoCoefficients},
    {.name = "InverseLineMissingBeforeAComment",
     .text = "1\n3 0 100 1 5\n; end",
     .result = kNoCoefficients},
    // Read as a number, "-1" would be 4294967295 coefficients and end the read with 11.
    {.name = "MinusSignInCount", .text = "1\n3 0 100 -1 5\n3 0 1 1 6\n", .result = kNoCoefficients},
    {.name = "ForwardCountAboveLimit",
     .text = "1\n3 0 100 1000001 5\n3 0 1 1 6\n",
     .result = kBadFormat},
    {.name = "InverseCountAboveLimit",
     .text = "1\n3 0 100 1 5\n3 0 1 4000000000 6\n",
     .result = kBadFormat},

    // The last inverse line counts without its line feed, and is parsed as it stands.
    {.name = "LastInverseLineWithoutLineFeed",
     .text = "1\n3 0 100 1 5\n3 0 1 1 7",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {7}))}}},
    {.name = "LastInverseLineWithoutLineFeedKeepsItsComment",
     .text = "1\n3 0 100 1 5\n3 0 1 2 7;8",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {7, 7}))}}},

    // The working values: a field that cannot be read takes the last value of its kind.
    {.name = "MissingCoefficientsRepeatTheLastOne",
     .text = "1\n3 -270 1372 4 1.5 2.5\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, -270, 1372, {1.5, 2.5, 2.5, 2.5}), Poly(3, 0, 1, {7}))}}},
    {.name = "InverseLineWithoutCoefficientsGivesZeros",
     .text = "1\n3 0 100 1 5\n3 0 1 3\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {0, 0, 0}))}}},
    {.name = "FirstForwardLineStartsFromZero",
     .text = "1\n3 0 100 2\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {0, 0}), Poly(3, 0, 1, {7}))}}},
    // Forward lines are not reset: a bare type takes everything else from the inverse line before.
    {.name = "ForwardLineTakesThePreviousInverseLine",
     .text = "2\n3 0 100 1 5\n3 -1 -2 2 6 7\n2201\n3 0 1 1 8\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, -1, -2, {6, 7})),
                Pair(Poly(2201, -1, -2, {7, 7}), Poly(3, 0, 1, {8}))}}},
    {.name = "BoundNotANumberEndsTheLine",
     .text = "2\n3 0 100 1 5\n3 -1 -2 2 6 7\n3 10 x 9 9 9\n3 0 1 1 8\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, -1, -2, {6, 7})),
                Pair(Poly(3, 10, -2, {7, 7}), Poly(3, 0, 1, {8}))}}},
    {.name = "TypeFollowedDirectlyByText",
     .text = "1\n3.5 100 2 9 8\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0.5, 100, {9, 8}), Poly(3, 0, 1, {7}))}}},
    {.name = "CoefficientOutOfRangeRepeatsTheLastOne",
     .text = "1\n3 0 100 2 5 1e400\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5, 5}), Poly(3, 0, 1, {7}))}}},

    // Number forms and separators.
    {.name = "NumberForms",
     .text = "1\n+3 -2.5e+2 1E3 4 +1 -.5 1e-30 12.\n3 0 1 1 0.0\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, -250, 1000, {1, -0.5, 1e-30, 12}), Poly(3, 0, 1, {0}))}}},
    {.name = "AnyWhiteSpaceSeparates",
     .text = "1\n3\t0\v100\f1  5\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {7}))}}},
    {.name = "DecimalCommaIsNotAFraction",
     .text = "1\n3 0 100 2 1,5 2\n3 0 1 1 7\n",
     .result = kRead,
     .pairs = {{Pair(Poly(3, 0, 100, {1, 1}), Poly(3, 0, 1, {7}))}}},
};

// Gives the text with CR LF line ends. A last line without a line feed gets no CR either, so the
// rows about unterminated lines test the same thing in both forms.
std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (char c : text) {
    // The CR goes in before the LF is copied below, so "1\n" becomes "1\r\n".
    if (c == '\n')
      converted += '\r';
    converted += c;
  }
  return converted;
}

// The parameter is a table row and a flag that is true for the run with CR LF.
class ReadCoefficientsTest : public ::testing::TestWithParam<std::tuple<ReadCase, bool>> {};

// Reads the same text twice into equal configurations, first without and then with diagnostics,
// and requires the same code and the same configuration from both.
TEST_P(ReadCoefficientsTest, GivesTheResultAndPairs) {
  const auto& [c, crLf] = GetParam();
  const std::string text = crLf ? WithCrLf(c.text) : c.text;

  // Built anew for this run, since the read changes the pairs in place.
  Configuration plain = Probes(c.before);
  std::istringstream plainText(text);
  EXPECT_EQ(ReadCoefficients(plain, plainText), c.result);
  // Rows that expect a failure leave the pairs unset. A failed read may already have overwritten
  // part of the list, so its content is not compared with a fixed value.
  if (c.pairs) {
    EXPECT_EQ(plain.polynomialPairs, *c.pairs);
  }
  // Whatever the outcome, a read may touch nothing but the pairs: probes and the polynomial flag
  // must equal those of a configuration that was never read into.
  const Configuration untouched = Probes(c.before);
  EXPECT_EQ(plain.probes, untouched.probes);
  EXPECT_EQ(plain.carriesPolynomials, untouched.carriesPolynomials);

  // Asking for diagnostics changes nothing.
  Configuration diagnosed = Probes(c.before);
  // The first stream is used up by the first read, so the second one needs its own stream over the
  // same text.
  std::istringstream diagnosedText(text);
  ReadDiagnostics diagnostics;
  EXPECT_EQ(ReadCoefficients(diagnosed, diagnosedText, &diagnostics), c.result);
  // This compares the whole configuration, so a failed read must also leave the same partial pairs
  // with diagnostics as without.
  EXPECT_EQ(diagnosed, plain);
  EXPECT_EQ(diagnostics.line == 0, c.result == kRead) << diagnostics.reason;
}

// Combine pairs each row with false and true, so a new row gives two tests without further code.
INSTANTIATE_TEST_SUITE_P(Cases, ReadCoefficientsTest,
                         ::testing::Combine(::testing::ValuesIn(kReadCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ReadCoefficientsTest::ParamType>& info) {
                           // The name is made a std::string first because two C strings cannot be
                           // joined with +. The row EmptyFile becomes EmptyFileLf and
                           // EmptyFileCrLf.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "CrLf" : "Lf");
                         });

// The read stores the pair it finds but does not switch the polynomial flag on, so pairs and flag
// can disagree afterwards.
TEST(ReadCoefficients, LeavesAConfigurationWithoutPolynomialsWithoutThem) {
  Configuration configuration = WithProbes({3, 1});
  // Guards the premise: if WithProbes set the flag without being given pairs, the check after the
  // read would fail for a reason that has nothing to do with reading.
  ASSERT_FALSE(configuration.carriesPolynomials);
  std::istringstream text("1\n3 0 100 1 5\n3 0 1 1 7\n");
  EXPECT_EQ(ReadCoefficients(configuration, text), kRead);
  EXPECT_FALSE(configuration.carriesPolynomials);
  EXPECT_EQ(configuration.polynomialPairs,
            std::vector<PolynomialPair>{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {7}))});
}

// Serves its text, then fails as if memory ran out.
class FailingBuffer : public std::streambuf {
 public:
  // The get area must point into the member text_, not into the parameter, which is moved from and
  // ends with the constructor. The string must not change afterwards, or the pointers would
  // dangle.
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // The stream calls this once the get area is used up. Throwing here, instead of returning end of
  // file, places the failure exactly behind the last character of the text.
  int_type underflow() override { throw std::bad_alloc(); }

 private:
  // Owns the characters that the get area points to.
  std::string text_;
};

// An exception thrown while reading must come back as a result code with a reason, not leave
// ReadCoefficients.
TEST(ReadCoefficients, AnExceptionWhileReadingGives11) {
  // The text holds the count and a complete forward line, so the buffer runs dry when the inverse
  // line is wanted.
  FailingBuffer buffer("1\n3 0 100 1 5\n");
  std::istream text(&buffer);
  // Standard streams catch what a buffer throws and only set badbit. With badbit in the exception
  // mask they throw the original exception on, so that bad_alloc reaches the reader.
  text.exceptions(std::ios::badbit);
  Configuration configuration = Probes(kTwoOld);
  ReadDiagnostics diagnostics;
  EXPECT_EQ(ReadCoefficients(configuration, text, &diagnostics), kBadFormat);
  // Two lines had been read in full when the failure came, and the one that could not be fetched
  // is not counted.
  EXPECT_EQ(diagnostics.line, 2);
  EXPECT_EQ(diagnostics.reason, "out of memory");
}

struct DiagnosticsCase {
  std::string text;
  // Counts comment and blank lines too. When the file ends too early it is one more than the
  // number of lines, so "; only\n\n" gives 3.
  int line;
  std::string reason;
  // The offending line without its comment and outer white space, as "  7 0 1 1 5 ; seven" gives
  // "7 0 1 1 5". It is empty when the file ended instead.
  std::string lineText;
};

TEST(ReadCoefficients, TellsWhereAndWhyItStopped) {
  const DiagnosticsCase cases[] = {
      {"2\n3 0 100 3 1\n3 0 1 1 7\n3 0 1 1 5\n3 0 1 2\n", 0, "", ""},
      {"", 1, "the file ends before the count line", ""},
      {"; only\n\n", 3, "the file ends before the count line", ""},
      {"x1 ; count\n", 1, "the count line does not start with a number", "x1"},
      {"1\n; c\n3 0 100 1 5", 3,
       "the forward line of pair 1 is the last line and has no line feed, so it does not count",
       "3 0 100 1 5"},
      {"2\n3 0 100 1 5\n3 0 1 1 5\n; end\n", 5, "the file ends before the forward line of pair 2",
       ""},
      {"1\n\n  7 0 1 1 5 ; seven\n", 3, "type 7 matches no probe", "7 0 1 1 5"},
      // A negative type is named as written, on the first pair and after one.
      {"1\n-3 0 100 1 5\n3 0 1 1 6\n", 2, "type -3 matches no probe", "-3 0 100 1 5"},
      {"2\n" + PairText(1) + "-2147483648 0 100 1 5\n3 0 1 1 6\n", 4,
       "type -2147483648 matches no probe", "-2147483648 0 100 1 5"},
      {"1\n3 0 100 0\n", 2, "the forward coefficient count of pair 1 is 0", "3 0 100 0"},
      {"1\n3 0 100 2 4\n3 0 1\n", 3, "the inverse coefficient count of pair 1 is missing", "3 0 1"},
      {"1\n3 0 100 1 5\n", 3, "the file ends before the inverse line of pair 1", ""},
      {"1\n3 0 100 1000001\n", 2,
       "the forward coefficient count 1000001 of pair 1 is above 1000000", "3 0 100 1000001"},
  };
  // The line numbers must be the same for both kinds of line end, so a CR LF may count only once.
  for (const DiagnosticsCase& c : cases) {
    for (const bool crLf : {false, true}) {
      SCOPED_TRACE(c.text + (crLf ? " (CR LF)" : ""));
      Configuration configuration = Probes({});
      std::istringstream text(crLf ? WithCrLf(c.text) : c.text);
      // Filled with leftovers on purpose: a successful read has to clear them, and a failed one
      // has to replace them.
      ReadDiagnostics diagnostics{
          .line = 99, .reason = "stale", .text = "stale", .slips = {Slip{99, "stale", {}}}};
      // The code returned is not checked here, since kReadCases covers the codes.
      ReadCoefficients(configuration, text, &diagnostics);
      EXPECT_EQ(diagnostics.line, c.line);
      EXPECT_EQ(diagnostics.reason, c.reason);
      EXPECT_EQ(diagnostics.text, c.lineText);
    }
  }
}

// The record of a read with 0: where a line was not read as written, and what each field from
// there on took.
FieldRun Run(Field field, double value) {
  // For the fields that occur once in a line. Both index members stay 0, as they have a meaning
  // only for coefficients.
  return {field, 0, 0, value};
}
// The indexes start at 0 and include both ends. With a count of 3, the coefficients "1.5 O.5 2"
// give first 1, last 2 and value 1.5, because the second cannot be read and the third is not
// tried.
FieldRun Coefficients(std::uint32_t first, std::uint32_t last, double value) {
  return {Field::kCoefficient, first, last, value};
}

// One row of kSlipCases. Each text must be readable to the end, as the test expects kRead
// throughout.
struct SlipCase {
  const char* name;
  std::string text;  // LF line ends; every case runs again with CR LF
  // One entry for each line that was not read as written: its number, the piece of text where
  // reading went astray, and the values taken from there on. The piece is empty when the line
  // simply ended too early.
  std::vector<Slip> slips;
};

void PrintTo(const SlipCase& c, std::ostream* out) {
  *out << c.name;
}

// Line 2 of these ends an inverse line "3 -1 -2 2 6 7": what a forward line after it falls back to.
const std::string kAfterAnInverseLine = "2\n3 0 100 1 5\n3 -1 -2 2 6 7\n";
// Completes the second pair that kAfterAnInverseLine announces. It is read exactly as written and
// so adds no slip of its own.
const std::string kLastInverseLine = "3 0 1 1 8\n";

// Reading stops at the first character that does not fit. In "3 -200 0 4 0,3945 2.5 1 1" the first
// coefficient reads as 0 up to the comma and the other three repeat it, which gives one run from 0
// to 3 with value 0. Coefficients with different values get separate runs, as 9 and 8 do in
// TypeReadInPart. Text behind the last coefficient counted is not looked at and makes no slip.
const SlipCase kSlipCases[] = {
    // Read exactly as written: nothing to report.
    {.name = "EveryNumberFormAndSeparator",
     .text = "2 pairs\n+3 -2.5e+2 1E3 4 +1 -.5 1e-30 12. ; note\n3\t0\v100\f1  5\n" + PairText(2),
     .slips = {}},
    {.name = "TextAfterTheLastCoefficient",
     .text = "1\n3 0 100 1 5 extra words\n3 0 1 1 7 0,5\n",
     .slips = {}},

    // The slips that make Convert ask.
    {.name = "DecimalComma",
     .text = "1\n3 -200 0 4 0,3945 2.5 1 1\n3 0 1 1 7\n",
     .slips = {{2, "0,3945", {Coefficients(0, 3, 0)}}}},
    {.name = "DecimalCommaInTheLastCoefficient",
     .text = "1\n3 -200 0 2 1.5 0,3945\n3 0 1 1 7\n",
     .slips = {{2, "0,3945", {Coefficients(1, 1, 0)}}}},
    {.name = "LetterOForZero",
     .text = "1\n3 -200 0 3 1.5 O.5 2\n3 0 1 1 7\n",
     .slips = {{2, "O.5", {Coefficients(1, 2, 1.5)}}}},
    {.name = "LetterOInsideANumber",
     .text = "1\n3 -200 0 3 1.5 1O0 2\n3 0 1 1 7\n",
     .slips = {{2, "1O0", {Coefficients(1, 2, 1)}}}},
    {.name = "MissingCoefficients",
     .text = "1\n3 -270 1372 4 1.5 2.5\n3 0 1 1 7\n",
     .slips = {{2, "", {Coefficients(2, 3, 2.5)}}}},
    {.name = "InverseLineWithoutCoefficients",
     .text = "1\n3 0 100 1 5\n3 0 1 3\n",
     .slips = {{3, "", {Coefficients(0, 2, 0)}}}},
    {.name = "BoundThatIsText",
     .text = kAfterAnInverseLine + "3 10 x 9 9 9\n" + kLastInverseLine,
     .slips = {{4,
                "x",
                {Run(Field::kUpperBound, -2), Run(Field::kCount, 2), Coefficients(0, 1, 7)}}}},
    {.name = "CountFollowedByText",
     .text = "1\n3 0 100 2x 9 8\n3 0 1 1 7\n",
     .slips = {{2, "2x", {Run(Field::kCount, 2), Coefficients(0, 1, 0)}}}},
    {.name = "StrayCharacterBetweenNumbers",
     .text = "1\n3 0 100 3 9 # 8 7\n3 0 1 1 7\n",
     .slips = {{2, "#", {Coefficients(1, 2, 9)}}}},
    {.name = "NumberOutOfRange",
     .text = "1\n3 0 100 2 5 1e400\n3 0 1 1 7\n",
     .slips = {{2, "1e400", {Coefficients(1, 1, 5)}}}},
    // A type below the signed 32 bits cannot be read: the forward line takes the whole inverse
    // line before.
    {.name = "TypeBelowThirtyTwoBits",
     .text = kAfterAnInverseLine + "-2147483649 10 20 1 9\n" + kLastInverseLine,
     .slips = {{4,
                "-2147483649",
                {Run(Field::kType, 3), Run(Field::kLowerBound, -1), Run(Field::kUpperBound, -2),
                 Run(Field::kCount, 2), Coefficients(0, 1, 7)}}}},
    {.name = "ForwardLineOfATypeAlone",
     .text = kAfterAnInverseLine + "2201\n" + kLastInverseLine,
     .slips = {{4,
                "",
                {Run(Field::kLowerBound, -1), Run(Field::kUpperBound, -2), Run(Field::kCount, 2),
                 Coefficients(0, 1, 7)}}}},
    // Read in part, a field leaves the rest of its text to the next one.
    {.name = "TypeReadInPart",
     .text = "1\n3.5 100 2 9 8\n3 0 1 1 7\n",
     .slips = {{2,
                "3.5",
                {Run(Field::kType, 3), Run(Field::kLowerBound, 0.5), Run(Field::kUpperBound, 100),
                 Run(Field::kCount, 2), Coefficients(0, 0, 9), Coefficients(1, 1, 8)}}}},
    {.name = "PairCountReadInPart",
     .text = "1O\n3 0 100 1 5\n3 0 1 1 7\n",
     .slips = {{1, "1O", {Run(Field::kPairCount, 1)}}}},
    // Without its line feed the last line keeps its comment, which is read as text.
    {.name = "LastLineWithoutLineFeedKeepsItsComment",
     .text = "1\n3 0 100 1 5\n3 0 1 2 7;8",
     .slips = {{3, "7;8", {Coefficients(0, 1, 7)}}}},
    // However many coefficients fall back, they are one run.
    {.name = "AMillionMissingCoefficients",
     .text = "1\n3 0 100 1000000 5\n3 0 1 1 7\n",
     .slips = {{2, "", {Coefficients(1, 999999, 5)}}}},
    {.name = "OneSlipPerLineInTheirOrder",
     .text = "2\n3 0 100 1 5,5\n3 0 1 2 7\n3 0 100 1 5\n3 0 1 1 x\n",
     .slips = {{2, "5,5", {Coefficients(0, 0, 5)}},
               {3, "", {Coefficients(1, 1, 7)}},
               {5, "x", {Coefficients(0, 0, 0)}}}},
};

// Takes a row and the CR LF flag, like ReadCoefficientsTest.
class ReadSlipsTest : public ::testing::TestWithParam<std::tuple<SlipCase, bool>> {};

// A slip never fails the read: the code stays kRead and only the record tells that values were
// filled in.
TEST_P(ReadSlipsTest, RecordsWhereALineWasNotReadAsWritten) {
  const auto& [c, crLf] = GetParam();
  Configuration configuration = Probes(kTwoOld);
  std::istringstream text(crLf ? WithCrLf(c.text) : c.text);
  ReadDiagnostics diagnostics;
  // The stale entry must be gone afterwards, which matters most for the rows that expect no slips
  // at all.
  diagnostics.slips = {Slip{99, "stale", {}}};
  EXPECT_EQ(ReadCoefficients(configuration, text, &diagnostics), kRead) << diagnostics.reason;
  // Comparing the vectors also fixes the order of the slips, which is that of the lines.
  EXPECT_EQ(diagnostics.slips, c.slips);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadSlipsTest,
                         ::testing::Combine(::testing::ValuesIn(kSlipCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ReadSlipsTest::ParamType>& info) {
                           // Built as for ReadCoefficientsTest, so DecimalComma runs as
                           // DecimalCommaLf and DecimalCommaCrLf.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "CrLf" : "Lf");
                         });

// One pair in the file replaces two old ones, which shows that the list is also cut to the count
// when reading from a path.
TEST(ReadCoefficientFile, ReadsTheFileAtThePath) {
  TempDir dir;
  WriteText(dir / "coefficients.txt", "1\r\n3 0 100 1 5\r\n3 0 1 1 7\r\n");
  Configuration configuration = Probes(kTwoOld);
  EXPECT_EQ(ReadCoefficientFile(configuration, dir / "coefficients.txt"), kRead);
  EXPECT_EQ(configuration.polynomialPairs,
            std::vector<PolynomialPair>{Pair(Poly(3, 0, 100, {5}), Poly(3, 0, 1, {7}))});
}

TEST(ReadCoefficientFile, CannotOpenWhatIsNoReadableFile) {
  TempDir dir;
  WriteText(dir / "unreadable", "1\n3 0 100 1 5\n3 0 1 1 7\n");
  std::filesystem::permissions(dir / "unreadable", std::filesystem::perms::none);
  // Root reads it all the same, and Windows has no unreadable mode.
  const bool stillReadable = std::ifstream(dir / "unreadable").is_open();
  // An empty path, a missing file, a folder and a file without read permission. The first is
  // spelled std::string() because the elements of the list must share one type.
  for (const std::string& path : {std::string(), dir / "missing", dir.path(), dir / "unreadable"}) {
    // Only the unreadable file is left out where permissions do not hold; the other three paths
    // are still tested.
    if (path == dir / "unreadable" && stillReadable)
      continue;
    SCOPED_TRACE(path);
    Configuration configuration = Probes(kTwoOld);
    ReadDiagnostics diagnostics;
    EXPECT_EQ(ReadCoefficientFile(configuration, path, &diagnostics), kCannotOpen);
    // When nothing could be opened, the old pairs must stand untouched.
    EXPECT_EQ(configuration.polynomialPairs, kTwoOld);
    EXPECT_EQ(diagnostics.reason, path.empty() ? "the path is empty" : "the file cannot be opened");
  }
}

// A failure after the file was opened is a failure of the read, not an exception.
TEST(ReadCoefficientFile, AFailingStepAfterOpeningGives11) {
  TempDir dir;
  const std::string path = dir / "coefficients.txt";
  WriteText(path, "1\n3 0 100 1 5\n3 0 1 1 7\n");
  // Declared outside the block so that the list outlives the recorder, which has to be gone before
  // the first fault is set up.
  std::vector<fileio::Step> steps;
  {
    // Step 0 matches no step, as steps count from 1, so this run only records and must succeed.
    fileio::FaultInjection record(0);
    Configuration configuration = Probes({});
    ASSERT_EQ(ReadCoefficientFile(configuration, path), kRead);
    steps = record.steps();
  }
  // Makes sure that the loop below tests something: the open and at least two steps after it.
  ASSERT_GE(steps.size(), 3u);
  ASSERT_EQ(steps.front(), fileio::Step::kOpen);
  // Starts at 2 because step 1 is the open, checked just above, and this test is about what fails
  // after it. Step failAt is found at index failAt - 1.
  for (std::size_t failAt = 2; failAt <= steps.size(); ++failAt) {
    SCOPED_TRACE(fileio::StepName(steps[failAt - 1]));
    // The reason expected below ends in the system's text for EIO, so the two must be changed
    // together.
    fileio::FaultInjection fault(static_cast<int>(failAt), EIO);
    Configuration configuration = Probes(kTwoOld);
    ReadDiagnostics diagnostics;
    EXPECT_EQ(ReadCoefficientFile(configuration, path, &diagnostics), kBadFormat);
    // Not even a failure in the last step may leave new pairs behind, so the old list has to
    // survive until the file has been dealt with completely.
    EXPECT_EQ(configuration.polynomialPairs, kTwoOld);
    EXPECT_EQ(diagnostics.reason, "could not read \"" + path + "\": Input/output error");
  }
}

}  // namespace
}  // namespace zendrik
