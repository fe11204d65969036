// The points text: the forms a certificate or a spreadsheet gives, and every line that is not a
// point, named by its line and its reason.

#include <gtest/gtest.h>

#include "calibration/Messages.h"
#include "calibration/PointsText.h"

namespace zendrik::calibration {
namespace {

// Feeds small texts to ReadPoints, one table row to a test. A readable text must give its points,
// each with the number of the line it stood on; an unreadable one must give a problem with line,
// reason and part. The rows fix how separators, decimal commas, comments and line ends are told
// apart, so a change in parsing shows up under the name of the form it breaks.
struct Readable {
  const char* name;
  const char* text;
  std::vector<CalibrationPoint> points;
};

const Readable kReadable[] = {
    {"BlanksAndTabs", "100 4.096\n  200\t\t8.138  \n", {{100, 4.096, 1}, {200, 8.138, 2}}},
    {"Commas", "100,4.096\n200, 8.138\n", {{100, 4.096, 1}, {200, 8.138, 2}}},
    {"SemicolonsWithDecimalCommas",
     "100;4,096\n-50,5 ; -1,889\n",
     {{100, 4.096, 1}, {-50.5, -1.889, 2}}},
    {"TabsWithDecimalCommas", "100\t4,096\n", {{100, 4.096, 1}}},
    {"SemicolonsWithDecimalPoints", "100;4.096\n", {{100, 4.096, 1}}},
    {"TrailingSeparatorsOfASpreadsheet",
     "100;4,096;;\n200\t8,138\t\n",
     {{100, 4.096, 1}, {200, 8.138, 2}}},
    {"Comments",
     "# certificate 123\n; t degC, E mV\n100 4.096 # at the top\n\n  ;200 8.138\n",
     {{100, 4.096, 3}}},
    {"CrLfAndAByteOrderMark",
     "\xEF\xBB\xBF"
     "100;4,096\r\n200;8,138\r\n",
     {{100, 4.096, 1}, {200, 8.138, 2}}},
    {"SignsAndExponents", "+1e2 -4.096E-3\n.5 5.\n", {{100, -0.004096, 1}, {0.5, 5, 2}}},
    {"NoFinalLineFeed", "100 4.096", {{100, 4.096, 1}}},
    {"Nothing", "# no points yet\n", {}},
};

class PointsTextReadable : public ::testing::TestWithParam<Readable> {};

TEST_P(PointsTextReadable, GivesThePointsWithTheirLines) {
  const PointsRead read = ReadPoints(GetParam().text);
  // The reason is evaluated only when the expectation fails, so the problem is not dereferenced
  // when there is none.
  EXPECT_FALSE(read.problem) << read.problem->reason;
  EXPECT_EQ(read.points, GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Forms, PointsTextReadable, ::testing::ValuesIn(kReadable),
                         [](const auto& info) { return std::string(info.param.name); });

struct Unreadable {
  const char* name;
  const char* text;
  int line;
  std::string reason;
  PointPart part = PointPart::kLine;
};

// A comma between blank-separated numbers separates too, so 100 4,096 has the fields 100, 4 and
// 096. An empty field between semicolons counts, though trailing ones are dropped in the readable
// texts above.
const Unreadable kUnreadable[] = {
    {"OneField", "100 4.096\n200\n", 2, message::FieldCount(1)},
    {"ThreeFields", "100 4.096 0.002\n", 1, message::FieldCount(3)},
    {"AnEmptyFieldBetweenSemicolons", "100;;4,096\n", 1, message::FieldCount(3)},
    {"AHeading", "t/degC;E/mV\n100;4,096\n", 1, message::NotANumber("t/degC"),
     PointPart::kTemperature},
    {"ADecimalCommaBetweenBlanks", "100 4,096\n", 1, message::FieldCount(3)},
    {"TwoDecimalPoints", "100 4.0.96\n", 1, message::NotANumber("4.0.96"), PointPart::kValue},
    {"Infinity", "100 inf\n", 1, message::NotANumber("inf"), PointPart::kValue},
    {"NotANumber", "nan 4.096\n", 1, message::NotANumber("nan"), PointPart::kTemperature},
    {"Hexadecimal", "0x10 4.096\n", 1, message::NotANumber("0x10"), PointPart::kTemperature},
    {"TooLargeForADouble", "100 1e999\n", 1, message::NotANumber("1e999"), PointPart::kValue},
    {"TwoSigns", "+-100 4.096\n", 1, message::NotANumber("+-100"), PointPart::kTemperature},
    {"AUnit", "100degC 4.096\n", 1, message::NotANumber("100degC"), PointPart::kTemperature},
    {"AfterCrLfLines", "1 2\r\n3 4\r\nx 5\r\n", 3, message::NotANumber("x"),
     PointPart::kTemperature},
};

class PointsTextUnreadable : public ::testing::TestWithParam<Unreadable> {};

TEST_P(PointsTextUnreadable, NamesTheLineAndWhy) {
  const PointsRead read = ReadPoints(GetParam().text);
  ASSERT_TRUE(read.problem);
  EXPECT_EQ(read.problem->line, GetParam().line);
  EXPECT_EQ(read.problem->reason, GetParam().reason);
  EXPECT_EQ(read.problem->part, GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(Lines, PointsTextUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zendrik::calibration
