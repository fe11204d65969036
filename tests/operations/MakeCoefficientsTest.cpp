// Make Coefficients over a scripted desktop and real files: the pasted rows of a certificate, the
// inputs and cells that are not whole with their reasons, the rows of a fit, a fit that fails
// with what would help, and Save, which writes the file zendrik-cli fit writes and fills the
// coefficients field.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calibration/Messages.h"
#include "operations/CoefficientMaker.h"
#include "operations/CommandFiles.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"
#include "support/SystemReasons.h"

namespace zendrik {
namespace {

using calibration::PointForm;
using testing::ScriptedServices;

// The rows of examples/certificate-type-k.txt as a spreadsheet copies them: tab-separated, with
// decimal commas in a German locale.
constexpr char kCertificateRows[] =
    "0,01\t0,004\r\n99,96\t4,101\r\n250,12\t10,168\r\n399,85\t16,403\r\n"
    "600,3\t24,934\r\n800,05\t33,295\r\n999,7\t41,283\r\n1199,6\t48,843\r\n";

// Turns pairs of texts into table rows, temperature first. The cells stay text, so a case can hold
// a decimal comma, a blank or a word that is no number just as a user would type it.
std::vector<PointRow> Rows(std::vector<std::pair<std::string, std::string>> cells) {
  std::vector<PointRow> rows;
  for (auto& [t, v] : cells)
    rows.push_back({t, v});
  return rows;
}

// A maker for the certificate's thermocouple: type K from 0 to 1200 degC, pair type 2201.
struct Maker {
  // Declared before the maker because members are constructed in this order and the maker is built
  // from the services.
  ScriptedServices services;
  CoefficientMaker maker{services, {}, ""};

  Maker() {
    // Only the ranges and the pair type are set. The standard and the tolerances keep their
    // defaults, and cases below rely on that: the reason for the range 0:1400 names type K without
    // any case having chosen it.
    maker.inputs.ranges = "0:1200";
    maker.inputs.pairType = "2201";
  }
};

struct PasteCase {
  const char* name;
  std::size_t row;
  PointColumn column;
  const char* text;
  std::vector<PointRow> before;
  std::vector<PointRow> after;
  // What Paste returns: the rows taken from the text, not the cells. Two lines of two cells give
  // 2.
  std::size_t filled;
};

const PasteCase kPasteCases[] = {
    {"SpreadsheetRowsWithCrLf",
     0,
     PointColumn::kTemperature,
     "0,01\t0,004\r\n99,96\t4,101\r\n",
     {},
     Rows({{"0,01", "0,004"}, {"99,96", "4,101"}}),
     2},
    {"SemicolonsBlanksCommentsAndBlankLines",
     0,
     PointColumn::kTemperature,
     "# certificate 2026-0417\n100;4.096\n\n   200   8.138  \n",
     {},
     Rows({{"100", "4.096"}, {"200", "8.138"}}),
     2},
    {"ColumnsBeyondTheSecondAreDropped",
     0,
     PointColumn::kTemperature,
     "100\t4.096\tnote\t\n",
     {},
     Rows({{"100", "4.096"}}),
     1},
    {"IntoTheValueColumnOverExistingRows", 1, PointColumn::kValue, "4.1\n8.2\n12.3",
     Rows({{"0", "0"}, {"100", ""}, {"200", ""}}),
     Rows({{"0", "0"}, {"100", "4.1"}, {"200", "8.2"}, {"", "12.3"}}), 3},
    {"AByteOrderMarkAndALoneTemperature", 0, PointColumn::kTemperature,
     "\xEF\xBB\xBF"
     "300\n",
     Rows({{"1", "2"}}), Rows({{"300", "2"}}), 1},
};

class MakeCoefficientsPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(MakeCoefficientsPaste, FillsTheTableFromTheCellOn) {
  Maker m;
  m.maker.rows = GetParam().before;
  EXPECT_EQ(m.maker.Paste(GetParam().row, GetParam().column, GetParam().text), GetParam().filled);
  // Fatal on a mismatch, because the loop indexes both tables by the same row.
  ASSERT_EQ(m.maker.rows.size(), GetParam().after.size());
  for (std::size_t r = 0; r < m.maker.rows.size(); ++r) {
    EXPECT_EQ(m.maker.rows[r].temperature, GetParam().after[r].temperature) << r;
    EXPECT_EQ(m.maker.rows[r].value, GetParam().after[r].value) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, MakeCoefficientsPaste, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the whole path of a good certificate: eight pasted rows become points, Evaluate fits them,
// and the one range typed comes back as two pairs. The figures are pinned as text, so a change in
// either the fit or its number formatting shows here.
TEST(MakeCoefficients, FitsThePastedCertificateWithARowPerPairAndEachPointsResidual) {
  Maker m;
  m.maker.Paste(0, PointColumn::kTemperature, kCertificateRows);
  const MakerOutcome& outcome = m.maker.Evaluate();

  EXPECT_FALSE(outcome.inputProblem);
  EXPECT_TRUE(outcome.cellProblems.empty());
  EXPECT_EQ(outcome.status, messages::Fitted(2, 8));
  // The range splits where the published function does; the figures are those of the file
  // that zendrik-cli fit writes from the certificate (examples/certificate-type-k-pairs.txt).
  EXPECT_EQ(outcome.note,
            "range [0, 1200]: one pair cannot meet the tolerances; split at 500 into "
            "2 pairs (published boundary: 500)");
  ASSERT_EQ(outcome.rows.size(), 2u);
  EXPECT_EQ(outcome.rows[0].pair, "1");
  EXPECT_EQ(outcome.rows[0].range, "[0, 500]");
  EXPECT_EQ(outcome.rows[0].coefficients, "12 + 13");
  EXPECT_EQ(outcome.rows[0].reading, "max 0.0086 at 157.25");
  EXPECT_EQ(outcome.rows[0].forward, "max 0.00025 at 261.5; 0.0061 at 261.4");
  EXPECT_EQ(outcome.rows[0].roundTrip, "max 0.0059 at 115.2");
  EXPECT_EQ(FitRowCells(outcome.rows[0]),
            (std::vector<std::string>{"1", "[0, 500]", "12 + 13", "max 0.0086 at 157.25",
                                      "max 0.00025 at 261.5; 0.0061 at 261.4",
                                      "max 0.0059 at 115.2", "pass"}));
  // The window's column headings and a row's cells are separate lists; a column added to only one
  // of them would put cells under the wrong heading.
  EXPECT_EQ(std::size(messages::kFitColumns), FitRowCells(outcome.rows[0]).size());
  EXPECT_TRUE(outcome.rows[0].passed);
  EXPECT_EQ(outcome.rows[1].range, "[500, 1200]");
  EXPECT_EQ(outcome.rows[1].coefficients, "6 + 7");
  EXPECT_TRUE(outcome.rows[1].passed);
  // One residual for each table row, so index 0 is the point at 0.01 degC and index 7 the one at
  // 1199.6 degC.
  ASSERT_EQ(outcome.residuals.size(), 8u);
  // The two units describe the same residual through the slope of the curve at that point:
  // 0.000123 mV over 0.00312 degC is about 0.039 mV per degC near 0, and 0.0000257 over 0.000705
  // is about 0.036 near 1200.
  EXPECT_EQ(outcome.residuals[0].millivolts, "-0.000123");
  EXPECT_EQ(outcome.residuals[0].degrees, "-0.00312");
  EXPECT_EQ(outcome.residuals[7].millivolts, "-2.57e-05");
  EXPECT_EQ(outcome.residuals[7].degrees, "-0.000705");
  EXPECT_EQ(outcome.figure.cells.size(), 2u);
  EXPECT_TRUE(outcome.canSave);
}

// Also covers how loosely inputs are read: a lower-case standard, blanks around the semicolon
// between ranges, and cells holding only blanks or a tab, which count as empty. With no points
// left, the status is the one for a fit to the standard function itself.
TEST(MakeCoefficients, AnEmptyTableFitsTheStandardFunctionAndEmptyRowsAreSkipped) {
  Maker m;
  m.maker.inputs.standard = "t";
  m.maker.inputs.ranges = "-200:0 ; 0:400";
  m.maker.rows = Rows({{"", ""}, {"  ", "\t"}});
  const MakerOutcome& outcome = m.maker.Evaluate();
  EXPECT_EQ(outcome.status, messages::Fitted(2, 0));
  EXPECT_EQ(outcome.rows.size(), 2u);
  // The residuals follow the table's rows and not the points: two skipped rows still have two
  // entries, with empty texts, so a residual can be shown beside its row by index.
  EXPECT_EQ(outcome.residuals.size(), 2u);
  EXPECT_EQ(outcome.residuals[0].millivolts, "");
  EXPECT_TRUE(outcome.canSave);
}

struct InputCase {
  const char* name;
  // Spoils the inputs of an otherwise good maker, so the reason found can only come from what this
  // function changed.
  std::function<void(FitSettings&)> change;
  FitInput input;
  std::string reason;
};

// Each expected reason is the input's label followed by the message for its text. In "0:500
// 500-1200" the blank separates two ranges, so only the second is named. "70000 (Kiln)" has the
// form of an offer, a number with a name in brackets; the number is read, and it is refused as a
// type code rather than as text. "-0,001" is read with its decimal comma and refused for its sign.
const InputCase kInputCases[] = {
    {"UnknownStandard", [](FitSettings& s) { s.standard = "X"; }, FitInput::kStandard,
     "Standard: " + calibration::message::UnknownStandard("X")},
    {"NoRange", [](FitSettings& s) { s.ranges = " "; }, FitInput::kRanges,
     std::string("Ranges: ") + calibration::message::kNoRange},
    {"NotARange", [](FitSettings& s) { s.ranges = "0:500 500-1200"; }, FitInput::kRanges,
     "Ranges: " + messages::NotARange("500-1200")},
    {"RangeOutsideTheStandard", [](FitSettings& s) { s.ranges = "0:1400"; }, FitInput::kRanges,
     "Ranges: " + calibration::message::RangeOutsideStandard({0, 1400}, 'K', {-270, 1372})},
    {"RangeNotInOrder", [](FitSettings& s) { s.ranges = "500:0"; }, FitInput::kRanges,
     "Ranges: " + calibration::message::RangeNotInOrder({500, 0})},
    {"NoPairType", [](FitSettings& s) { s.pairType = ""; }, FitInput::kPairType,
     std::string("Pair type: ") + messages::kNoPairType},
    {"PairTypeNotANumber", [](FitSettings& s) { s.pairType = "K22"; }, FitInput::kPairType,
     "Pair type: " + calibration::message::NotANumber("K22")},
    {"PairTypeTooLarge", [](FitSettings& s) { s.pairType = "70000 (Kiln)"; }, FitInput::kPairType,
     "Pair type: " + calibration::message::NotATypeCode(70000)},
    {"DegreeTooHigh", [](FitSettings& s) { s.degree = "4"; }, FitInput::kDegree,
     std::string("Deviation degree: ") + calibration::message::kBadDegree},
    {"DegreeNotANumber", [](FitSettings& s) { s.degree = "two"; }, FitInput::kDegree,
     "Deviation degree: " + calibration::message::NotANumber("two")},
    {"ToleranceZero", [](FitSettings& s) { s.tolerance = "0"; }, FitInput::kTolerance,
     std::string("Tolerance: ") + calibration::message::kBadTolerance},
    {"ToleranceNotANumber", [](FitSettings& s) { s.tolerance = "0.01 C"; }, FitInput::kTolerance,
     "Tolerance: " + calibration::message::NotANumber("0.01 C")},
    {"ForwardToleranceNegative", [](FitSettings& s) { s.forwardTolerance = "-0,001"; },
     FitInput::kForwardTolerance,
     std::string("Forward tolerance: ") + calibration::message::kBadForwardTolerance},
    // The first input in the window's order is the one named.
    {"TheFirstOfSeveral",
     [](FitSettings& s) {
       // Set in the reverse of the window's order, so naming the pair type shows that the order of
       // checking decides, not the order of the changes.
       s.forwardTolerance = "x";
       s.pairType = "y";
     },
     FitInput::kPairType, "Pair type: " + calibration::message::NotANumber("y")},
};

class MakeCoefficientsInputs : public ::testing::TestWithParam<InputCase> {};

TEST_P(MakeCoefficientsInputs, NameTheFirstThatIsNotWholeAndFitNothing) {
  Maker m;
  // A full set of valid points, so the empty rows and the refused save below are due to the
  // spoiled input and not to an empty table.
  m.maker.Paste(0, PointColumn::kTemperature, kCertificateRows);
  GetParam().change(m.maker.inputs);
  const MakerOutcome& outcome = m.maker.Evaluate();
  // Fatal when nothing was reported, since the next lines read through the optional.
  ASSERT_TRUE(outcome.inputProblem);
  EXPECT_EQ(outcome.inputProblem->input, GetParam().input);
  EXPECT_EQ(outcome.inputProblem->reason, GetParam().reason);
  EXPECT_EQ(outcome.status, GetParam().reason);
  EXPECT_TRUE(outcome.rows.empty());
  EXPECT_TRUE(outcome.figure.cells.empty());
  EXPECT_FALSE(outcome.canSave);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MakeCoefficientsInputs, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeCoefficients, ADegreeNeedsPoints) {
  Maker m;
  // The number 1 is a valid degree in itself; it is refused because the table is empty. The
  // problem is laid on the degree input, as there is no cell to mark.
  m.maker.inputs.degree = "1";
  const MakerOutcome& outcome = m.maker.Evaluate();
  ASSERT_TRUE(outcome.inputProblem);
  EXPECT_EQ(outcome.inputProblem->input, FitInput::kDegree);
  EXPECT_FALSE(outcome.canSave);
}

struct CellCase {
  const char* name;
  PointForm form;
  std::vector<PointRow> rows;
  std::string degree;
  std::vector<CellProblem> cells;  // every cell marked
  // The first marked cell's reason, or the fit's own message when no cell is to blame.
  std::string status;
};

// Rows are counted from 0 in the cell problems and from 1 in their texts, so index 1 reads "Row
// 2". "1e3" passes as a number, and a value without a temperature marks the empty cell. An empty
// row is skipped but keeps its number: the second 100 degC is reported in row 3 and refers back to
// row 1. In the error form the reading is temperature plus error, 1100 + 300 = 1400, which lies
// beyond type K's 1372.
const CellCase kCellCases[] = {
    {"EveryCellThatIsNoNumber",
     PointForm::kEmf,
     Rows({{"100", "4.096"}, {"200", "8,13x"}, {"", "12.2"}, {"1e3", "41.276"}}),
     "",
     {{1, PointColumn::kValue, "Row 2, EMF (mV): \"8,13x\" is not a number"},
      {2, PointColumn::kTemperature,
       std::string("Row 3, Temperature (\xC2\xB0"
                   "C): ") +
           messages::kHalfAPoint}},
     "Row 2, EMF (mV): \"8,13x\" is not a number"},
    {"APointOutsideEveryRange",
     PointForm::kEmf,
     Rows({{"100", "4.096"}, {"1250", "50.6"}}),
     "",
     {{1, PointColumn::kTemperature,
       "Row 2, Temperature (\xC2\xB0"
       "C): " +
           calibration::message::OutsideEveryRange(1250)}},
     "Row 2, Temperature (\xC2\xB0"
     "C): " +
         calibration::message::OutsideEveryRange(1250)},
    {"ASecondPointAtOneTemperature",
     PointForm::kEmf,
     Rows({{"100", "4.096"}, {"", ""}, {"100,0", "4.1"}}),
     "",
     {{2, PointColumn::kTemperature,
       "Row 3, Temperature (\xC2\xB0"
       "C): " +
           calibration::message::SecondPointAt(100, 1)}},
     "Row 3, Temperature (\xC2\xB0"
     "C): " +
         calibration::message::SecondPointAt(100, 1)},
    {"AnErrorThatReadsOutsideTheStandard",
     PointForm::kError,
     Rows({{"1100", "300"}}),
     "",
     {{0, PointColumn::kValue,
       "Row 1, Error (\xC2\xB0"
       "C): " +
           calibration::message::ReadsOutsideStandard(1100, 1400, 'K', {-270, 1372})}},
     "Row 1, Error (\xC2\xB0"
     "C): " +
         calibration::message::ReadsOutsideStandard(1100, 1400, 'K', {-270, 1372})},
    {"TooFewPointsForTheDegreeMarksNoCell",
     PointForm::kEmf,
     Rows({{"100", "4.096"}, {"200", "8.138"}}),
     "3",
     {},
     calibration::message::TooFewPoints(2, 3)},
};

class MakeCoefficientsCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(MakeCoefficientsCells, AreMarkedWithTheirReasons) {
  Maker m;
  // The form decides how the value column is read and what it is called in a reason: "EMF (mV)" or
  // "Error (°C)".
  m.maker.pointForm = GetParam().form;
  m.maker.rows = GetParam().rows;
  m.maker.inputs.degree = GetParam().degree;
  const MakerOutcome& outcome = m.maker.Evaluate();
  EXPECT_FALSE(outcome.inputProblem);
  // Compares the number of problems first, so a cell marked without cause fails too. For the case
  // with too few points both lists are empty and the loop does not run.
  ASSERT_EQ(outcome.cellProblems.size(), GetParam().cells.size());
  for (std::size_t i = 0; i < outcome.cellProblems.size(); ++i) {
    EXPECT_EQ(outcome.cellProblems[i].row, GetParam().cells[i].row) << i;
    EXPECT_EQ(outcome.cellProblems[i].column, GetParam().cells[i].column) << i;
    EXPECT_EQ(outcome.cellProblems[i].reason, GetParam().cells[i].reason) << i;
  }
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_TRUE(outcome.rows.empty());
  EXPECT_FALSE(outcome.canSave);
}

INSTANTIATE_TEST_SUITE_P(Cells, MakeCoefficientsCells, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailingCase {
  const char* name;
  std::string standard;
  std::string ranges;
  std::vector<PointRow> rows;
  std::string row;  // the failing row's range and round trip
  std::string help;
  std::string tolerance;  // the default when empty
};

// The first case fails on accuracy: the best round trip, 0.00036, is still above the tolerance of
// 0.0001, so a larger tolerance is among the helps. The second fails on shape: type B falls up to
// 21 degC and rises after it, so one EMF can belong to two temperatures and no tolerance would
// help, only a range on one side of the turn.
const FailingCase kFailingCases[] = {
    // Near -270 degC type K barely rises: no pair holds a round trip of 0.0001 degC there, however
    // short.
    {"ToleranceNotMetNearTheFlatStart", "K", "-270:1372",
     Rows({{"-250", "-6.4"}, {"0", "0.01"}, {"1000", "41.3"}}), "[-270, -269.99] best max 0.00036",
     messages::WhatWouldHelp({messages::LeaveOutHelp("[-270, -269.99]"),
                              messages::LowerDegreeHelp(2), messages::kLargerToleranceHelp}),
     "0.0001"},
    // Type B falls below about 21 degC.
    {"NoInverse",
     "B",
     "0:1000",
     {},
     "[0, 1000] no inverse: turns at 21",
     messages::WhatWouldHelp({messages::OneSideHelp("21 \xC2\xB0"
                                                    "C")}),
     ""},
};

class MakeCoefficientsFailing : public ::testing::TestWithParam<FailingCase> {};

TEST_P(MakeCoefficientsFailing, SaysWhyAndWhatWouldHelpAndCannotBeSaved) {
  Maker m;
  m.maker.inputs.standard = GetParam().standard;
  m.maker.inputs.ranges = GetParam().ranges;
  m.maker.rows = GetParam().rows;
  // An empty text leaves the maker's default tolerance in place.
  if (!GetParam().tolerance.empty())
    m.maker.inputs.tolerance = GetParam().tolerance;
  const MakerOutcome& outcome = m.maker.Evaluate();
  // A failed fit gives a row only for the pair that failed, even where the range asked for is far
  // longer. The status is printed on a mismatch because it says what happened instead.
  ASSERT_EQ(outcome.rows.size(), 1u) << outcome.status;
  EXPECT_EQ(outcome.rows[0].range + " " + outcome.rows[0].roundTrip, GetParam().row);
  EXPECT_FALSE(outcome.rows[0].passed);
  EXPECT_EQ(FitRowCells(outcome.rows[0]).back(), "FAIL");
  // Looks only for the start of the range's name: the first character of "-270:1372" gives "range
  // [-", that of "0:1000" gives "range [0".
  EXPECT_NE(outcome.status.find("range [" + GetParam().ranges.substr(0, 1)), std::string::npos)
      << outcome.status;
  // The note, which tells of splits after a good fit, carries the helps after a failed one.
  EXPECT_EQ(outcome.note, GetParam().help);
  EXPECT_FALSE(outcome.canSave);
  // Save asks nothing and writes nothing.
  EXPECT_EQ(m.maker.Save(), std::nullopt);
  EXPECT_TRUE(m.services.transcript().empty());
}

INSTANTIATE_TEST_SUITE_P(Fits, MakeCoefficientsFailing, ::testing::ValuesIn(kFailingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Make Coefficients window from the main dialog: the source's probes offer their pair types,
// and the file that Save writes fills the coefficients field.
struct Scene {
  // The order of the members matters: both paths are built from the folder, and the commands from
  // the services.
  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
  std::string coefficients = folder / "pairs.txt";
  ScriptedServices services;
  MainDialogCommands commands{services};

  Scene() {
    // The source must be on disk before the window opens, because the pair types offered come from
    // its probes.
    testing::SaveConfiguration(testing::SourceConfiguration(), source);
    commands.m_sourcePath = commands.m_targetPath = source;
    // Only named, never written: the folder holds nothing but the source until a Save succeeds.
    commands.m_coefficientsPath = coefficients;
  }
};

TEST(MakeCoefficients, SaveWritesWhatFitWritesAndFillsTheCoefficientsField) {
  Scene s;
  const std::string saved = s.folder / "kiln-k.txt";
  // Queued here and run while OnMakeCoefficients shows the window. That is why the file dialog its
  // Save will ask for can be scripted after it, as long as both come before the call.
  s.services.MakeCoefficientsShown([&](CoefficientMaker& maker) {
    EXPECT_EQ(maker.offers(),
              (std::vector<PairTypeOffer>{{2201, "TC furnace"}, {2501, "TC flue"}}));
    EXPECT_EQ(maker.inputs.pairType, "2201");  // the first offer; nothing was remembered
    // The text of an offer carries the probe's name as well. Save has to accept it and still
    // remember the bare number, which the last check of this test compares.
    maker.inputs.pairType = OfferText(maker.offers().front());  // chosen from the list
    EXPECT_EQ(maker.inputs.pairType, "2201 (TC furnace)");
    maker.inputs.ranges = "0:1200";
    maker.Paste(0, PointColumn::kTemperature, kCertificateRows);
    EXPECT_EQ(maker.Save(), saved);
  });
  // The dialog should open at the path in the coefficients field. The answer has no extension, and
  // Save returns the completed name, kiln-k.txt.
  s.services.FileDialog(s.coefficients, s.folder / "kiln-k");  // ".txt" is added
  s.commands.OnMakeCoefficients();

  EXPECT_EQ(s.commands.m_coefficientsPath, saved);
  // Byte for byte what `zendrik-cli fit --standard K --range 0:1200 --pair-type 2201 --points
  // certificate-type-k.txt` wrote into the example, but for this system's line ends.
  std::string expected =
      testing::ReadText(std::string(ZENDRIK_EXAMPLES_DIR) + "/certificate-type-k-pairs.txt");
  // Carriage returns are removed from the written text alone; the example is compared as it was
  // read.
  std::string written = testing::ReadText(saved);
  std::erase(written, '\r');
  EXPECT_EQ(written, expected);
  EXPECT_EQ(s.services.fileDialogs().back().filter, messages::kListingFilter);
  EXPECT_TRUE(s.services.fileDialogs().back().overwritePrompt);
  // The inputs are remembered, the pair type as its number; the points are not.
  EXPECT_EQ(s.services.fitSettings,
            (FitSettings{"K", "0:1200", "2201", "", "0.01", "0.0005", "EMF"}));
}

// Opens the window three times on one scene, with a remembered type that is offered, one that is
// not, and a source that cannot be loaded. The later openings change only some of the remembered
// settings, so the rest carry over from the first.
TEST(MakeCoefficients, StartsFromTheRememberedInputsAndKeepsAnOfferedPairType) {
  Scene s;
  s.services.fitSettings = {"j", "0:760", "2501", "1", "0.05", "", "error"};
  s.services.MakeCoefficientsShown([&](CoefficientMaker& maker) {
    // The empty forward tolerance is filled with its default, 0.0005. The other texts come through
    // as remembered, down to the lower-case standard.
    EXPECT_EQ(maker.inputs, (FitSettings{"j", "0:760", "2501", "1", "0.05", "0.0005", "error"}));
    EXPECT_EQ(maker.pointForm, calibration::PointForm::kError);
    // 2501 is among the source's offers, so nothing was replaced and there is nothing to say.
    EXPECT_EQ(maker.Evaluate().note, "");
  });
  s.commands.OnMakeCoefficients();

  // A remembered type that no probe of the source has gives way to the source's first, and the
  // window says so while that type stands.
  s.services.fitSettings.pairType = "1101";
  s.services.fitSettings.pointForm = "EMF";
  s.services.MakeCoefficientsShown([&](CoefficientMaker& maker) {
    EXPECT_EQ(maker.inputs.pairType, "2201");
    EXPECT_EQ(maker.pointForm, calibration::PointForm::kEmf);
    const std::string said =
        "Pair type: the remembered 1101 is the type of no probe of the Source KVR; its first "
        "probe that needs pairs, 2201 (TC furnace), is taken instead.";
    // The note does not depend on a fit: the remembered degree 1 and the empty table cannot be
    // fitted, yet the replacement is still told.
    EXPECT_EQ(maker.Evaluate().note, said);
    // The note is worked out afresh by each Evaluate, so it goes as soon as another type stands in
    // the input.
    maker.inputs.pairType = "2501";
    EXPECT_EQ(maker.Evaluate().note, "");
  });
  s.commands.OnMakeCoefficients();

  // Without a source that loads, any number goes.
  s.commands.m_sourcePath = s.folder / "missing.kvr";
  // Without offers there is nothing to hold the remembered 1101 against, so it is kept although
  // the last opening replaced it.
  s.services.MakeCoefficientsShown([&](CoefficientMaker& maker) {
    EXPECT_TRUE(maker.offers().empty());
    EXPECT_EQ(maker.inputs.pairType, "1101");
  });
  s.commands.OnMakeCoefficients();
  EXPECT_EQ(s.commands.m_coefficientsPath, s.coefficients);  // nothing saved, nothing changed
  // Opening, changing and evaluating store no settings; the replaced pair type is therefore not
  // remembered either.
  EXPECT_EQ(s.services.fitStoreCalls, 0);
}

TEST(MakeCoefficients, AFailedWriteSaysWhyAndChangesNothing) {
  Scene s;
  const std::string inMissingFolder = s.folder / "no such folder/kiln.txt";
  s.services.MakeCoefficientsShown([&](CoefficientMaker& maker) {
    // The fit has to be good, with the pair type taken from the first offer. A fit that cannot be
    // saved makes Save return before it asks for a file, and the scripted dialogs would never be
    // reached.
    maker.inputs.ranges = "0:1200";
    maker.Paste(0, PointColumn::kTemperature, kCertificateRows);
    EXPECT_EQ(maker.Save(), std::nullopt);
    EXPECT_EQ(maker.Save(), std::nullopt);  // cancelled
  });
  // In the order the two Saves meet them: the first gets a path, fails to write and shows the
  // message with file and reason; the second gets no path and ends without a message. Both dialogs
  // open at the unchanged coefficients path, so the failed name is not carried over.
  s.services.FileDialog(s.coefficients, inMissingFolder)
      .Message(messages::ListingWriteProblem(inMissingFolder),
               {"File: " + inMissingFolder, "Reason: " + testing::NoSuchFileReason()})
      .FileDialog(s.coefficients, std::nullopt);
  s.commands.OnMakeCoefficients();
  EXPECT_EQ(s.commands.m_coefficientsPath, s.coefficients);
  EXPECT_EQ(s.services.fitStoreCalls, 0);
  // Only the source is left: neither a partial file nor the missing folder was created.
  EXPECT_EQ(s.folder.Names(), std::vector<std::string>{"line3.kvr"});
}

}  // namespace
}  // namespace zendrik
