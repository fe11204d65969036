// Check Coefficients over a scripted desktop and real files: the curve checks of the pairs that
// Convert would store, the same messages and details as Convert for files it cannot read, and
// nothing written in any case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/CommandFiles.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"
#include "support/AllocationLimit.h"
#include "support/SystemReasons.h"

namespace zendrik {
namespace {

using testing::ScriptedServices;

// Pair 1 is exact; pair 2 has a1 typed with its exponent one off.
constexpr char kOneGoodOneTypo[] =
    "2\n"
    "2201 0 100 2 0 0.04\n"
    "2201 0 4 2 0 25\n"
    "2501 0 100 2 0 0.4 ; typo\n"
    "2501 0 40 2 0 25\n";

struct Scene {
  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
  std::string coefficients = folder / "pairs.txt";
  ScriptedServices services;
  MainDialogCommands commands{services};

  Scene() {
    testing::SaveConfiguration(testing::SourceConfiguration(), source);
    testing::WriteText(coefficients, kOneGoodOneTypo);
    commands.m_sourcePath = commands.m_targetPath = source;
    commands.m_coefficientsPath = coefficients;
  }
};

TEST(CheckCoefficients, ShowsARowPerPairWithItsOutcomeAndThePicture) {
  Scene s;
  s.services.CoefficientCheckShown(s.coefficients);
  s.commands.OnCheckCoefficients();

  ASSERT_TRUE(s.services.check().has_value());
  const CoefficientCheck& check = *s.services.check();
  const std::vector<CheckRow> rows = check.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].forward, "2201 [0, 100]");
  EXPECT_EQ(rows[0].inverse, "2201 [0, 4]");
  EXPECT_TRUE(rows[0].passed);
  EXPECT_EQ(rows[1].pair, "2");
  EXPECT_EQ(rows[1].forward, "2501 [0, 100]");
  EXPECT_EQ(rows[1].roundTrip, "max 900 at 100");  // inverse(0.4 t) = 10 t
  EXPECT_FALSE(rows[1].passed);
  EXPECT_EQ(CheckRowCells(rows[1]).back(), "FAIL");
  EXPECT_FALSE(check.AllPassed());
  EXPECT_TRUE(check.warnings.empty());
  const std::string svg = check.Svg();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(s.coefficients), std::string::npos);
  EXPECT_EQ(s.folder.Names(), (std::vector<std::string>{"line3.kvr", "pairs.txt"}));
}

TEST(CheckCoefficients, WithoutACoefficientsFileChecksTheSourcesOwnPairs) {
  Scene s;
  s.commands.m_coefficientsPath = "";
  s.services.CoefficientCheckShown(s.source);
  s.commands.OnCheckCoefficients();
  ASSERT_TRUE(s.services.check().has_value());
  EXPECT_EQ(s.services.check()->pairs, testing::SourceConfiguration().polynomialPairs);
}

TEST(CheckCoefficients, WarnsWhereConvertWouldAskAndAboutASourceThatStoresNoPairs) {
  Scene s;
  testing::SaveConfiguration(testing::ConfigurationWithoutPolynomials(), s.source);
  testing::WriteText(s.coefficients, "1\n1101 0 100 3 0 0.04\n1101 0 4 2 0 2,5\n");
  s.services.CoefficientCheckShown(s.coefficients);
  s.commands.OnCheckCoefficients();
  ASSERT_TRUE(s.services.check().has_value());
  const std::vector<std::string>& warnings = s.services.check()->warnings;
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], s.coefficients + ": Line 2, a2: the line has ended; 0.04 was used");
  EXPECT_EQ(warnings[1], s.coefficients + ": Line 3, a1: \"2,5\" is not a number; 2 was used");
  EXPECT_NE(warnings[2].find("carries no correction polynomials"), std::string::npos);
}

// Two inverses of one type that hold the same EMFs: the window names the overlap among the
// warnings, as `zendrik-cli check` does.
TEST(CheckCoefficients, WarnsAboutTwoInversesOfATypeThatOverlap) {
  Scene s;
  testing::WriteText(s.coefficients,
                     "2\n2201 0 100 2 0 0.04\n2201 0 4 2 0 25\n"
                     "2201 50 150 2 0 0.04\n2201 2 6 2 0 25\n");
  s.services.CoefficientCheckShown(s.coefficients);
  s.commands.OnCheckCoefficients();
  ASSERT_TRUE(s.services.check().has_value());
  EXPECT_EQ(s.services.check()->warnings,
            std::vector<std::string>{"type 2201: two inverses hold 2 to 4 mV"});
}

// The furnace probe's 2201 pair is in the source, and the file has only a 2501 pair.
TEST(CheckCoefficients, WarnsOfTheProbesPairsThatConvertWouldDrop) {
  Scene s;
  testing::WriteText(s.coefficients, "1\n2501 0 100 2 0 0.04\n2501 0 4 2 0 25\n");
  s.services.CoefficientCheckShown(s.coefficients);
  s.commands.OnCheckCoefficients();
  ASSERT_TRUE(s.services.check().has_value());
  EXPECT_EQ(s.services.check()->warnings,
            std::vector<std::string>{
                "pair 2201 (probe \"TC furnace\") is in the source but not in the coefficients "
                "file; that probe will have no correction polynomial"});
}

// What the window and its saved report say beyond the rows: the summary, one pair's plot alone
// under its own number, and the report with the headings, every row and every plot.
TEST(CheckCoefficients, SummaryPairPictureAndReport) {
  Scene s;
  s.services.CoefficientCheckShown(s.coefficients);
  s.commands.OnCheckCoefficients();
  ASSERT_TRUE(s.services.check().has_value());
  CoefficientCheck check = *s.services.check();

  EXPECT_EQ(check.Summary(),
            s.coefficients + ": 2 polynomial pairs; 1 of them fails (round-trip tolerance 0.5).");
  const std::string second = check.PairSvg(1);
  EXPECT_NE(second.find("pair 2: forward type 2501"), std::string::npos);
  EXPECT_EQ(second.find("pair 1:"), std::string::npos);  // that pair alone
  EXPECT_NE(check.PairSvg(0).find("pair 1: forward type 2201"), std::string::npos);

  check.warnings.push_back("a warning & <its> \"quotes\"");
  const std::string report = check.ReportSvg();
  EXPECT_EQ(report.rfind("<?xml", 0), 0u);
  std::size_t at = 0;
  // In reading order: the summary, the warning, the headings, the rows, then the plots.
  for (const std::string& part :
       {check.Summary(), std::string("a warning &amp; &lt;its&gt; &quot;quotes&quot;"),
        std::string("Forward type [temperature range]"), std::string("Inverse type [EMF range]"),
        std::string("Worst round trip [temperature]"), std::string("2201 [0, 100]"),
        std::string("pass"), std::string("2501 [0, 100]"), std::string("max 900 at 100"),
        std::string("FAIL"), std::string("pair 1: forward type 2201"),
        std::string("pair 2: forward type 2501")}) {
    const std::size_t found = report.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after byte " << at;
    at = found + part.size();
  }
  // The failing row in the alarm colour, the passing one not.
  const auto element = [&report](const std::string& content) {
    const std::size_t end = report.find(">" + content + "</text>");
    const std::size_t start = report.rfind("<text", end);
    return end == std::string::npos ? std::string() : report.substr(start, end - start);
  };
  EXPECT_NE(element("2501 [0, 100]").find("fill=\"#c00000\""), std::string::npos);
  EXPECT_EQ(element("2201 [0, 100]").find("fill="), std::string::npos) << element("2201 [0, 100]");
}

// A file that cannot be read gets Convert's message and details, and no "couldn't write"
// message, since nothing was to be written.
TEST(CheckCoefficients, AFileThatCannotBeReadGetsConvertsMessageAndDetails) {
  Scene s;
  testing::WriteText(s.coefficients, "1\n9999 0 100 1 5\n9999 0 4 1 25\n");
  s.services.Message(messages::kCoefficientsNotRead,
                     {s.coefficients + ":2: type 9999 matches no probe", "Line 2: 9999 0 100 1 5"});
  s.commands.OnCheckCoefficients();

  s.commands.m_sourcePath = s.folder / "gone.kvr";
  s.services.Message(messages::CannotOpenSource(s.folder / "gone.kvr"),
                     {"Result 5: ", testing::NoSuchFileReason()});
  s.commands.OnCheckCoefficients();
  EXPECT_FALSE(s.services.check().has_value());
}

// Short of memory while it reads the coefficients file, Check says so as Convert does, rather
// than blaming the file.
TEST(CheckCoefficients, ShortOfMemoryItSaysSo) {
  Scene s;
  // A forward line that asks for a million coefficients (8 MB) and gives one: the repeat rule
  // fills the rest.
  testing::WriteText(s.coefficients, "1\n2201 0 100 1000000 0.04\n2201 0 4 2 0 25\n");
  s.services.Message(messages::OutOfMemory("reading", s.coefficients));
  {
    testing::AllocationLimit little(std::size_t{1} << 20);
    s.commands.OnCheckCoefficients();
  }
  EXPECT_FALSE(s.services.check().has_value());
}

}  // namespace
}  // namespace zendrik
