// zendrik-cli fit: what it writes is a coefficients file that check reads without a warning and
// whose pairs pass curves; on standard error one line per pair; and every refusal with its exit
// status and its exact message, nothing written.

#include <gtest/gtest.h>

#include <cstdio>

#include "calibration/FitRequest.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "cli/CliFixture.h"
#include "fileio/Files.h"
#include "fileio/TextLineEnd.h"
#include "support/SystemReasons.h"

namespace zendrik::testing {
namespace {

// A type K thermocouple 0.01 mV off, and a little more with temperature, at a certificate's
// points from -150 to 1200 degC.
std::string TypeKPoints(const std::string& separator = " ") {
  const auto& k = *calibration::FindStandard('K');
  std::string text = "# calibration certificate 2026-117, type K, reference: platinum resistance\n";
  for (const double t : {-150.0, -50.0, 100.0, 300.0, 600.0, 900.0, 1200.0}) {
    std::ostringstream line;
    line.precision(10);
    line << t << separator << calibration::ReferenceEmf(k, t) + 0.01 + 1e-5 * t << '\n';
    text += line.str();
  }
  return text;
}

void MakeFiles(const TempDir& dir) {
  Configuration configuration;
  configuration.probes = {MakeProbe("Kiln", 2201, 1), MakeProbe("Room", 1401, 2)};
  configuration.RefreshCarriesPolynomials();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "kiln.kvr"), 0);
  WriteText(dir / "points.txt", TypeKPoints());
  WriteText(dir / "errors.csv", "t;error\n");  // a heading instead of a point
  WriteText(dir / "empty.txt", "# no points yet\n\n");
  WriteText(dir / "outside.txt", "100 4.1\n-250 -6.4\n");
  WriteText(dir / "twice.txt", "# t, E\n100, 4.1\n200, 8.1\n100, 4.11\n");
  WriteText(dir / "three.txt", "100 4.1\n200 8.1\n300 12.2\n");
  WriteText(dir / "old.txt", "what was there\n");
  WriteText(dir / "comma.txt", "1\n2502 0 100 2 1,5 2\n2502 0 4 2 0 25\n");
}

struct Case {
  const char* name;
  std::vector<std::string> args;  // "{d}" stands for the case's folder
  int code;
  std::vector<std::string> err;  // messages, without "zendrik-cli: "; {no-such-file}: the system's
                                 // words for a name that is not there
  const char* input = "";
};

const std::vector<std::string> kFit = {"fit", "--standard", "K", "--pair-type", "2201"};

std::vector<std::string> Fit(std::vector<std::string> more) {
  std::vector<std::string> args = kFit;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const Case kRefusals[] = {
    // The pairs to keep are read before the fit: a file that cannot give them stops it.
    {"KeepPairsFromAMissingConfiguration",
     Fit({"--range", "0:100", "--keep-pairs-from", "{d}/none.kvr", "{d}/out.txt"}),
     5,
     {"Error: could not open kvr file \"{d}/none.kvr\"",
      "Result 5: the file cannot be opened for reading: {no-such-file}.", "File: {d}/none.kvr"}},
    {"KeepPairsFromAMissingListing",
     Fit({"--range", "0:100", "--keep-pairs-from", "{d}/none.txt", "{d}/out.txt"}),
     10,
     {"Error: could not find coefficients file.",
      "{d}/none.txt: the file cannot be opened: {no-such-file}"}},
    {"KeepPairsFromAListingNotReadAsWritten",
     Fit({"--range", "0:100", "--keep-pairs-from", "{d}/comma.txt", "{d}/out.txt"}),
     11,
     {"Error: could not understand coefficient file format.",
      "{d}/comma.txt: Line 2, a0: \"1,5\" is not a number; 1 was used for a0 and a1"}},
    {"UnknownStandard",
     {"fit", "--standard", "KK", "--range", "0:100", "--pair-type", "1"},
     64,
     {"unknown standard \"KK\": B, E, J, K, N, R, S or T"}},
    {"RangeWithoutColon",
     Fit({"--range", "0-100"}),
     64,
     {"--range \"0-100\": LOW:HIGH in degrees Celsius expected, e.g. -200:0"}},
    {"RangeOutsideTheStandard",
     Fit({"--range", "0:1400"}),
     64,
     {"range [0, 1400] is not inside type K's range [-270, 1372]"}},
    {"RangeReversed",
     Fit({"--range", "100:-100"}),
     64,
     {"range [100, -100]: its lower end must lie below its upper end"}},
    {"PairTypeBeyond16Bits",
     {"fit", "--standard", "K", "--range", "0:100", "--pair-type", "70000"},
     64,
     {"pair type 70000 is not a probe's type code (0 to 65535)"}},
    {"NoPairType",
     {"fit", "--standard", "K", "--range", "0:100"},
     64,
     {"--pair-type is required (see zendrik-cli --help)"}},
    {"DegreeWithoutPoints",
     Fit({"--range", "0:100", "--degree", "1"}),
     64,
     {"a deviation function's degree needs points"}},
    {"DegreeFour",
     Fit({"--range", "0:500", "--points", "{d}/points.txt", "--degree", "4"}),
     64,
     {"the deviation function's degree must be 0 to 3"}},
    {"PointsAndErrors",
     Fit({"--range", "0:500", "--points", "{d}/points.txt", "--errors", "{d}/points.txt"}),
     64,
     {"--points excludes --errors (see zendrik-cli --help)"}},
    {"ToleranceZero",
     Fit({"--range", "0:500", "--tolerance", "0"}),
     64,
     {"the tolerance must be a number above 0"}},
    {"SixteenCoefficients",
     Fit({"--range", "0:500", "--max-coefficients", "16"}),
     64,
     {"a polynomial may have 1 to 15 coefficients"}},
    {"PointsFileMissing",
     Fit({"--range", "0:500", "--points", "{d}/none.txt"}),
     65,
     {"could not open points file \"{d}/none.txt\""}},
    {"TextThatIsNotANumber",
     Fit({"--range", "0:500", "--errors", "{d}/errors.csv"}),
     65,
     {"{d}/errors.csv:1: \"t\" is not a number"}},
    {"NoPoints",
     Fit({"--range", "0:500", "--points", "{d}/empty.txt"}),
     65,
     {"{d}/empty.txt:2: no points"}},
    {"APointOutsideEveryRange",
     Fit({"--range", "0:500", "--points", "{d}/outside.txt"}),
     65,
     {"{d}/outside.txt:2: the point at -250 \xC2\xB0"
      "C lies outside every range"}},
    {"TwoPointsAtOneTemperature",
     Fit({"--range", "0:500", "--points", "{d}/twice.txt"}),
     65,
     {"{d}/twice.txt:4: a second point at 100 \xC2\xB0"
      "C (the first is on line 2)"}},
    {"TooFewPointsForTheDegree",
     Fit({"--range", "0:500", "--points", "{d}/three.txt", "--degree", "3"}),
     65,
     {"{d}/three.txt:3: 3 points are too few for a deviation function of degree 3 (4 needed)"}},
    {"PointsFromStandardInput",
     Fit({"--range", "0:500", "--points", "-"}),
     65,
     {"-:1: \"x\" is not a number"},
     "x 1\n"},
    {"NoInverse",
     {"fit", "--standard", "B", "--range", "0:100", "--pair-type", "2201", "{d}/new.txt"},
     65,
     {"range [0, 100]: the forward curve does not rise throughout (it turns at 21.02 \xC2\xB0"
      "C), so it has no inverse"}},
    {"ToleranceNotMet",
     Fit({"--range", "0:500", "--tolerance", "1e-15", "{d}/old.txt"}),
     30,
     {"range [0, 500]: the tolerances cannot be met, not even split; best reached over ..."}},
    {"OutputFolderMissing",
     Fit({"--range", "0:500", "{d}/no/new.txt"}),
     4,
     {"There was a problem writing to {d}/no/new.txt.", "File: {d}/no/new.txt",
      "Reason: {no-such-file} (the folder {d}/no)"}},
};

std::string Filled(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find("{d}")) != std::string::npos;)
    text.replace(at, 3, dir);
  const std::string noSuchFile = "{no-such-file}";
  for (std::size_t at; (at = text.find(noSuchFile)) != std::string::npos;)
    text.replace(at, noSuchFile.size(), NoSuchFileReason());
  return text;
}

class FitRefusals : public ::testing::TestWithParam<Case> {};

TEST_P(FitRefusals, ExitWithTheirStatusAndMessageAndWriteNothing) {
  const Case& c = GetParam();
  TempDir dir;
  MakeFiles(dir);
  const auto before = dir.Names();
  std::vector<std::string> args;
  for (const auto& arg : c.args)
    args.push_back(Filled(arg, dir.path()));
  const CliRun run = RunCliCaptured(args, c.input);

  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_EQ(run.out, "");
  std::istringstream lines(run.err);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_LT(count, c.err.size()) << "unexpected message: " << line;
    ASSERT_TRUE(line.starts_with("zendrik-cli: ")) << line;
    std::string expected = Filled(c.err[count], dir.path());
    if (expected.ends_with("...")) {
      expected.resize(expected.size() - 3);
      EXPECT_TRUE(line.substr(13).starts_with(expected)) << line;
    } else {
      EXPECT_EQ(line.substr(13), expected);
    }
  }
  EXPECT_EQ(count, c.err.size()) << run.err;
  EXPECT_EQ(dir.Names(), before);
  EXPECT_EQ(ReadText(dir / "old.txt"), "what was there\n");
}

INSTANTIATE_TEST_SUITE_P(Table, FitRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// "pair N: type 2201 [LOW, HIGH]: reading max R °C at t, forward max E mV at t (D °C at t), round
// trip max C °C at t, X + Y coefficients", whole.
bool IsPairLine(std::string line, int number) {
  // The C library of mingw-w64 matches no byte above 127 in a format, so the degree signs go
  // first.
  const std::string degrees =
      " \xC2\xB0"
      "C at ";
  int signs = 0;
  for (std::size_t sign = line.find(degrees); sign != std::string::npos;
       sign = line.find(degrees), ++signs) {
    line.replace(sign, degrees.size(), " degC at ");
  }
  int read = 0, parsed = 0, type = 0, forwardCount = 0, inverseCount = 0, consumed = -1;
  double low = 0, high = 0, reading = 0, readingAt = 0, forward = 0, forwardAt = 0,
         forwardDegrees = 0, forwardDegreesAt = 0, trip = 0, tripAt = 0;
  read = std::sscanf(line.c_str(),
                     "pair %d: type %d [%lf, %lf]: reading max %lf degC at %lf, forward max %lf "
                     "mV at %lf (%lf degC at %lf), round trip max %lf degC at %lf, %d + %d "
                     "coefficients%n",
                     &parsed, &type, &low, &high, &reading, &readingAt, &forward, &forwardAt,
                     &forwardDegrees, &forwardDegreesAt, &trip, &tripAt, &forwardCount,
                     &inverseCount, &consumed);
  return signs == 3 && read == 14 && consumed == static_cast<int>(line.size()) &&
         parsed == number && type == 2201 && low < high && reading >= 0 && forward >= 0 &&
         forwardDegrees >= 0 && trip >= 0 && forwardCount > 0 && inverseCount > 0;
}

// The file that fit writes reads as Convert reads it, without a warning from check, and every
// pair passes curves at the fit's own tolerance.
TEST(FitCommand, WritesPairsThatCheckAndCurvesPass) {
  TempDir dir;
  MakeFiles(dir);
  WriteText(dir / "old.txt", "what was there\n");
  const CliRun fit =
      RunCliCaptured(Fit({"--range", "-200:0", "--range", "0:1372", "--points", dir / "points.txt",
                          "--svg", dir / "fit.svg", dir / "old.txt"}));
  ASSERT_EQ(fit.code, 0) << fit.err;
  EXPECT_EQ(fit.out, "");

  // One line per pair on standard error, after the note on the split.
  std::istringstream err(fit.err);
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << fit.err;
  EXPECT_EQ(lines[0],
            "range [0, 1372]: one pair cannot meet the tolerances; split at 500 into 2 pairs "
            "(published boundary: 500)");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(IsPairLine(lines[i], static_cast<int>(i))) << lines[i];
  }

  const std::string text = ReadText(dir / "old.txt");
  EXPECT_TRUE(text.starts_with(";Note that lines preceded by a semicolon"));
  const CliRun check = RunCliCaptured({"check", dir / "old.txt", "--against", dir / "kiln.kvr"});
  EXPECT_EQ(check.code, 0) << check.err;
  EXPECT_EQ(check.err, "");
  EXPECT_EQ(check.out,
            dir / "old.txt" + ": 3 polynomial pairs read against " + dir / "kiln.kvr" + "\n");
  const CliRun curves = RunCliCaptured(
      {"curves", dir / "kiln.kvr", "--coefficients", dir / "old.txt", "--tolerance", "0.01"});
  EXPECT_EQ(curves.code, 0) << curves.out << curves.err;

  const std::string svg = ReadText(dir / "fit.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));

  // Without a name, the same text on standard output, line ends and all.
  const CliRun toOutput = RunCliCaptured(
      Fit({"--range", "-200:0", "--range", "0:1372", "--points", dir / "points.txt"}));
  EXPECT_EQ(toOutput.code, 0) << toOutput.err;
  EXPECT_EQ(toOutput.out, text);
  EXPECT_EQ(toOutput.err, fit.err);
}

// Points as a German spreadsheet saves them read the same as with decimal points, and the errors
// a thermocouple shows give the pairs that its EMFs give.
TEST(FitCommand, ReadsSpreadsheetPointsAndErrorsAlike) {
  TempDir dir;
  std::string semicolons = TypeKPoints(";");
  for (char& c : semicolons) {
    if (c == '.')
      c = ',';
  }
  WriteText(dir / "points.txt", TypeKPoints());
  WriteText(dir / "points.csv", semicolons);
  const auto run = [&](const std::string& option, const std::string& file) {
    return RunCliCaptured(Fit({"--range", "-200:1372", "--max-coefficients", "15", option, file}));
  };
  const CliRun points = run("--points", dir / "points.txt");
  ASSERT_EQ(points.code, 0) << points.err;
  EXPECT_EQ(run("--points", dir / "points.csv").out, points.out);

  // The same thermocouple's errors: it reads t + d where E_K(t + d) is its EMF at t.
  const auto& k = *calibration::FindStandard('K');
  std::string errors;
  for (const double t : {-150.0, -50.0, 100.0, 300.0, 600.0, 900.0, 1200.0}) {
    const double emf = calibration::ReferenceEmf(k, t) + 0.01 + 1e-5 * t;
    double low = t - 5, high = t + 5;
    for (int step = 0; step < 100; ++step)
      (calibration::ReferenceEmf(k, (low + high) / 2) < emf ? low : high) = (low + high) / 2;
    std::ostringstream line;
    line.precision(17);
    line << t << '\t' << (low + high) / 2 - t << '\n';
    errors += line.str();
  }
  WriteText(dir / "errors.txt", errors);
  const CliRun fromErrors = run("--errors", dir / "errors.txt");
  ASSERT_EQ(fromErrors.code, 0) << fromErrors.err;
  EXPECT_EQ(fromErrors.err, points.err);
}

}  // namespace
}  // namespace zendrik::testing
