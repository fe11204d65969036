/*
 * Checks exit codes, messages and leftover files of zendrik-cli, mostly through one table of
 * cases. Each test makes a fresh folder with MakeFiles, replaces the placeholders in its arguments
 * with Filled, runs the tool in process and compares the captured streams. A case with a file
 * fault runs twice: FirstCallOf first does a run without a failure to learn which call to break,
 * then RunCase breaks that call in a new folder. Smaller suites after the table cover source
 * names, the system's help switch and empty paths.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include "cli/CliFixture.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "configfile/Scrambler.h"
#include "fileio/Files.h"
#include "fileio/ProgramStart.h"
#include "support/SystemReasons.h"

namespace zendrik::testing {
namespace {

// The good configuration with a second thermocouple probe, "Flue gas", and a pair of its type.
Configuration TwoProbeConfiguration() {
  // Flue gas needs polynomials because 2502 is of major type 25. The file coeffs.txt holds a pair
  // for 2201 only, so converting this configuration with it leaves Flue gas without its pair,
  // which the dropped-pair cases rely on.
  Configuration configuration = GoodConfiguration();
  configuration.probes.push_back(MakeProbe("Flue gas", 2502, 3));
  PolynomialPair flue = TypeKPair();
  // Both halves must change, since TypeKPair marks its forward and its inverse as 2201.
  flue.forward.thermocoupleType = flue.inverse.thermocoupleType = 2502;
  configuration.polynomialPairs.push_back(flue);
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

// The files every case may use, made afresh for each case.
void MakeFiles(const TempDir& dir) {
  // Returns void because the ASSERT macros need that in a helper. The names written here are the
  // ones the case table refers to after "{d}/", so a renamed file must be renamed there too;
  // missing.kvr, none.txt, none.json and the folder "no" are deliberately not made.
  Configuration good = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(good, dir / "good.kvr"), 0);
  Configuration twoProbes = TwoProbeConfiguration();
  ASSERT_EQ(SaveConfigurationFile(twoProbes, dir / "twoprobes.kvr"), 0);
  // The listing is made from the same configuration as twoprobes.kvr, so it holds both pairs and
  // even a strict convert has nothing to complain of.
  WriteText(dir / "twoprobes.txt", CoefficientListingText(twoProbes));
  Configuration plain;
  // Type 1401 is of major type 14, so this file carries no polynomials, and CheckNoPolynomials
  // gets its warning.
  plain.probes = {MakeProbe("Room", 1401, 1)};
  ASSERT_EQ(SaveConfigurationFile(plain, dir / "plain.kvr"), 0);

  // Load failures: a body of another version, a wrong length trailer, a body cut short.
  std::vector<std::uint8_t> other = {1, 2, 3, 4, 21, 0, 0, 0, 0};
  // The bytes are laid out in plain form and scrambled before writing. There are nine of them, the
  // size quoted in the expected "(9 bytes)"; a change of length must be made in those messages as
  // well.
  ScrambleBuffer(other);
  WriteBytes(dir / "badversion.kvr", other);
  auto bytes = ReadBytes(dir / "good.kvr");
  // The edit has to be made on the unscrambled bytes so that only the trailer differs. Flipping
  // the lowest bit of the last byte gives a different value whatever stood there, so the count
  // cannot match by chance, and everything before it stays a good configuration.
  UnscrambleBuffer(bytes);
  bytes.back() ^= 1;
  ScrambleBuffer(bytes);
  WriteBytes(dir / "badtrailer.kvr", bytes);
  bytes = ReadBytes(dir / "good.kvr");
  // Cut from the scrambled file without touching the rest. The loss is expected to be reported as
  // result 3, a configuration that ends too early, and not as result 2, a trailer that does not
  // match.
  bytes.resize(bytes.size() - 4);
  WriteBytes(dir / "truncated.kvr", bytes);

  WriteText(dir / "coeffs.txt", TypeKCoefficients());
  // a1 becomes 3.945 instead of 0.03945, a hundred times too steep. The forward curve then reaches
  // the inverse's lower bound of -5.891 at about -1.49 degrees, and 1.49 of the 200 degrees is the
  // 0.75% in the message of CheckWrongExponent. Near that point the inverse answers about -197,
  // hence the round trip error of 195.
  WriteText(dir / "wrongexp.txt", TypeKCoefficients("0.394501280250E+01"));
  // Announces twelve coefficients, a0 to a11, and gives eleven. The last one is expected to be
  // used again for a11: at -200 degrees, -1.63e-23 times -2.048e25 adds about 334 to a curve that
  // should be at -5.891, which is why CheckShortLine also expects "NOT monotonic".
  WriteText(dir / "short.txt", TypeKCoefficients("0.394501280250E-01", 2201, 12));
  // A decimal comma is not read as a number. As 0 is used from a1 on and a0 is 0 too, the forward
  // polynomial is 0 throughout, so `curves` fails this file with status 30 although it could be
  // read.
  WriteText(dir / "comma.txt", TypeKCoefficients("0,394501280250E-01"));
  WriteText(dir / "unknown.txt", TypeKCoefficients("0.394501280250E-01", 3));
  WriteText(dir / "zerocount.txt", "1\n2201\t-200 0\t0\n");
  // t -> 2t and E -> E / 2: every round trip comes back exactly.
  WriteText(dir / "exact.txt", "1\n2201 0 10 2 0 2\n2201 0 20 2 0 0.5\n");
  WriteText(dir / "empty.txt", ";nothing but a comment\n");
  // Two exact pairs of one type whose inverses both hold 2 to 4 mV.
  WriteText(dir / "overlap.txt",
            "2\n2201 0 100 2 0 0.04\n2201 0 4 2 0 25\n2201 50 150 2 0 0.04\n2201 2 6 2 0 25\n");
  // The forward type 1401 matches the Room probe of plain.kvr, which lets the read succeed and
  // leaves only the warning that the pairs would not be stored. The inverse line still says 2201.
  WriteText(dir / "plaincoeffs.txt", TypeKCoefficients("0.394501280250E-01", 1401));
  // The same configuration as good.kvr, for the cases that pack it.
  WriteText(dir / "good.json", ConfigurationToJson(GoodConfiguration()).dump(2));
}

// One run of the tool and what it must leave behind. The rows below fill the fields by position,
// so a new field belongs at the end with a default. An empty `err` means that nothing may be
// written to standard error, while an empty `outContains` is found in any output and so checks
// nothing. With `written` null, the folder must hold the same names after the run as before it.
struct Case {
  const char* name;
  std::vector<std::string> args;  // "{d}" stands for the case's folder
  int code;
  std::vector<std::string> err;  // lines without "zendrik-cli: "; "..." at the end: a prefix
  const char* outContains = "";
  const char* input = "";
  const char* written = nullptr;                     // a file that must exist afterwards
  std::optional<fileio::Step> fault = std::nullopt;  // the first such file step fails with EIO
};

// Must stay above kCases: both are initialized at run time in the order they are defined, and the
// table copies this text into its rows.
const std::string kExists =
    "That KVR exists already.  In order to preserve KVR integrity, please choose another name.";

// After the expected messages come the output text, the input, the written file and the fault.
// ConvertWrites thus gives two empty strings before "{d}/new.kvr", and a fault case gives nullptr
// in that place before its step. Names become parts of test names, so they must be unique and
// consist of letters, digits or underscores. Rows that end in status 0 may still expect warnings
// in `err`.
const Case kCases[] = {
    // convert
    {"ConvertWrites",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     0,
     {},
     "",
     "",
     "{d}/new.kvr"},
    // Numbers that could not be read: warnings and the file written, or with --strict refused.
    {"ConvertWarnsOfSlips",
     {"convert", "{d}/good.kvr", "{d}/comma.txt", "{d}/new.kvr"},
     0,
     {"warning: {d}/comma.txt: Line 3, a1: \"0,394501280250E-01\" is not a number; 0 was used "
      "for a1 to a10"},
     "",
     "",
     "{d}/new.kvr"},
    {"ConvertStrictRefusesSlips",
     {"convert", "--strict", "{d}/good.kvr", "{d}/comma.txt", "{d}/new.kvr"},
     11,
     {"Error: could not understand coefficient file format.",
      "{d}/comma.txt: Line 3, a1: \"0,394501280250E-01\" is not a number; 0 was used for a1 to "
      "a10",
      "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertStrictWritesAFileReadAsWritten",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/new.kvr", "--strict"},
     0,
     {},
     "",
     "",
     "{d}/new.kvr"},
    // A coefficients file without the pair of a probe that has one: warned of, or with --strict
    // refused. The source's own listing keeps every pair.
    {"ConvertWarnsOfDroppedPairs",
     {"convert", "{d}/twoprobes.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     0,
     {"warning: pair 2502 (probe \"Flue gas\") is in the source but not in the coefficients "
      "file; that probe will have no correction polynomial"},
     "",
     "",
     "{d}/new.kvr"},
    {"ConvertStrictRefusesDroppedPairs",
     {"convert", "--strict", "{d}/twoprobes.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     11,
     {"Error: the coefficients file lacks pairs that probes of the source have; with --strict "
      "nothing is written",
      "pair 2502 (probe \"Flue gas\") is in the source but not in the coefficients file; that "
      "probe will have no correction polynomial",
      "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertStrictTakesTheSourcesOwnListing",
     {"convert", "--strict", "{d}/twoprobes.kvr", "{d}/twoprobes.txt", "{d}/new.kvr"},
     0,
     {},
     "",
     "",
     "{d}/new.kvr"},
    {"ConvertTargetExists",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/plain.kvr"},
     20,
     {kExists}},
    {"ConvertBadVersion",
     {"convert", "{d}/badversion.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     1,
     {"Error: couldn't understand kvr file version.",
      "Result 1: the file does not begin as a configuration file of this format (its version byte "
      "is not 20)...",
      "File: {d}/badversion.kvr (9 bytes)"}},
    {"ConvertBadTrailer",
     {"convert", "{d}/badtrailer.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     2,
     {"Error: bad kvr checksum.",
      "Result 2: the byte count that closes the configuration (the checksum) does not match...",
      "File: {d}/badtrailer.kvr (..."}},
    {"ConvertTruncated",
     {"convert", "{d}/truncated.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     3,
     {"Error: file io error reading kvr.",
      "Result 3: the configuration ends before its last record...",
      "File: {d}/truncated.kvr (..."}},
    {"ConvertCannotOpen",
     {"convert", "{d}/missing.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     5,
     {"Error: could not open kvr file \"{d}/missing.kvr\"",
      "Result 5: the file cannot be opened for reading: {no-such-file}.", "File: {d}/missing.kvr"}},
    {"ConvertNoCoefficientsFile",
     {"convert", "{d}/good.kvr", "{d}/none.txt", "{d}/new.kvr"},
     10,
     {"Error: could not find coefficients file.",
      "{d}/none.txt: the file cannot be opened: {no-such-file}",
      "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertBadFormat",
     {"convert", "{d}/good.kvr", "{d}/empty.txt", "{d}/new.kvr"},
     11,
     {"Error: could not understand coefficient file format.",
      "{d}/empty.txt:2: the file ends before the count line",
      "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertUnknownType",
     {"convert", "{d}/good.kvr", "{d}/unknown.txt", "{d}/new.kvr"},
     12,
     {"Warning: could not read coefficients.", "{d}/unknown.txt:3: type 3 matches no probe",
      "Line 3: 3\t-200 0\t11 0 0.394501280250E-01 ...",
      "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertZeroCount",
     {"convert", "{d}/good.kvr", "{d}/zerocount.txt", "{d}/new.kvr"},
     13,
     {"Warning: could not read coefficients.",
      "{d}/zerocount.txt:2: the forward coefficient count of pair 1 is 0",
      "Line 2: 2201\t-200 0\t0", "Error: couldn't write to file \"{d}/new.kvr\""}},
    {"ConvertCannotCreate",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/no/new.kvr"},
     4,
     {"Warning: kvr write failure.", "File: {d}/no/new.kvr",
      "Reason: {no-such-file} (the folder {d}/no)",
      "Error: couldn't write to file \"{d}/no/new.kvr\""}},
    {"ConvertReadFault",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     74,
     {"could not read \"{d}/good.kvr\": Input/output error"},
     "",
     "",
     nullptr,
     fileio::Step::kRead},
    {"ConvertFsyncFault",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     74,
     {"could not flush \"{d}/new.kvr\": Input/output error..."},
     "",
     "",
     nullptr,
     fileio::Step::kFsync},
    // print
    {"PrintToStandardOutput",
     {"print", "{d}/good.kvr"},
     0,
     {},
     "2201\t-200 0\t11 0 0.039450128025 "},
    {"PrintDashIsStandardOutput", {"print", "{d}/good.kvr", "-"}, 0, {}, ";Note that lines"},
    {"PrintToFileAsNamed", {"print", "{d}/good.kvr", "{d}/listing"}, 0, {}, "", "", "{d}/listing"},
    {"PrintBadVersion",
     {"print", "{d}/badversion.kvr"},
     1,
     {"Input file must a .kvr file.",
      "Result 1: the file does not begin as a configuration file of this format (its version byte "
      "is not 20)...",
      "File: {d}/badversion.kvr (9 bytes)"}},
    {"PrintBadTrailer",
     {"print", "{d}/badtrailer.kvr"},
     2,
     {"Unknown error reading your .kvr file",
      "Result 2: the byte count that closes the configuration (the checksum) does not match...",
      "File: {d}/badtrailer.kvr (..."}},
    {"PrintCannotOpen",
     {"print", "{d}/missing.kvr", "{d}/l.txt"},
     5,
     {"Unknown error reading your .kvr file",
      "Result 5: the file cannot be opened for reading: {no-such-file}.", "File: {d}/missing.kvr"}},
    {"PrintCannotWrite",
     {"print", "{d}/good.kvr", "{d}/no/l.txt"},
     4,
     {"There was a problem writing to {d}/no/l.txt.", "File: {d}/no/l.txt",
      "Reason: {no-such-file} (the folder {d}/no)"}},
    // show
    {"Show", {"show", "{d}/good.kvr"}, 0, {}, "polynomial pairs: 1"},
    {"ShowTruncated",
     {"show", "{d}/truncated.kvr"},
     3,
     {"Error: file io error reading kvr.",
      "Result 3: the configuration ends before its last record...",
      "File: {d}/truncated.kvr (..."}},
    {"ShowReadFault",
     {"show", "{d}/good.kvr"},
     74,
     {"could not read \"{d}/good.kvr\": Input/output error"},
     "",
     "",
     nullptr,
     fileio::Step::kRead},
    // unpack and pack
    {"Unpack", {"unpack", "{d}/good.kvr"}, 0, {}, "\"format\": \"kvr-json\""},
    {"UnpackToFile", {"unpack", "{d}/good.kvr", "{d}/out.json"}, 0, {}, "", "", "{d}/out.json"},
    {"UnpackCannotWrite",
     {"unpack", "{d}/good.kvr", "{d}/no/out.json"},
     4,
     {"There was a problem writing to {d}/no/out.json.", "File: {d}/no/out.json",
      "Reason: {no-such-file} (the folder {d}/no)"}},
    {"UnpackCannotOpen",
     {"unpack", "{d}/missing.kvr"},
     5,
     {"Error: could not open kvr file \"{d}/missing.kvr\"",
      "Result 5: the file cannot be opened for reading: {no-such-file}.", "File: {d}/missing.kvr"}},
    {"Pack", {"pack", "{d}/good.json", "{d}/new.kvr"}, 0, {}, "", "", "{d}/new.kvr"},
    {"PackTargetExists", {"pack", "{d}/good.json", "{d}/good.kvr"}, 20, {kExists}},
    {"PackNoJsonFile",
     {"pack", "{d}/none.json", "{d}/new.kvr"},
     65,
     {"could not open JSON file \"{d}/none.json\""}},
    {"PackSyntaxError",
     {"pack", "-", "{d}/new.kvr"},
     65,
     {"invalid JSON at byte 2: parse error at line 1, column 2: syntax error..."},
     "",
     "{"},
    {"PackNumberTooLarge",
     {"pack", "-", "{d}/new.kvr"},
     65,
     {"invalid JSON: number overflow parsing '1e400'"},
     "",
     "[1e400]"},
    {"PackBadField",
     {"pack", "-", "{d}/new.kvr"},
     65,
     {"invalid JSON at formatVersion: only version 1 is known"},
     "",
     R"({"format": "kvr-json", "formatVersion": 2, "probes": [], "polynomialPairs": [],
         "tableRecords": [], "compactRecords": []})"},
    {"PackReadFault",
     {"pack", "{d}/good.json", "{d}/new.kvr"},
     74,
     {"could not read \"{d}/good.json\": Input/output error"},
     "",
     "",
     nullptr,
     fileio::Step::kRead},
    {"PackCannotCreate",
     {"pack", "{d}/good.json", "{d}/no/new.kvr"},
     4,
     {"Warning: kvr write failure.", "File: {d}/no/new.kvr",
      "Reason: {no-such-file} (the folder {d}/no)",
      "Error: couldn't write to file \"{d}/no/new.kvr\""}},
    // check
    {"Check",
     {"check", "{d}/coeffs.txt", "--against", "{d}/good.kvr"},
     0,
     {},
     "{d}/coeffs.txt: 1 polynomial pair read against {d}/good.kvr"},
    {"CheckWarnsOfDroppedPairs",
     {"check", "{d}/coeffs.txt", "--against", "{d}/twoprobes.kvr"},
     0,
     {"warning: pair 2502 (probe \"Flue gas\") is in the source but not in the coefficients "
      "file; that probe will have no correction polynomial"},
     "{d}/coeffs.txt: 1 polynomial pair read against {d}/twoprobes.kvr"},
    {"CheckShortLine",
     {"check", "{d}/short.txt", "--against", "{d}/good.kvr"},
     0,
     {"warning: {d}/short.txt: Line 3, a11: the line has ended; -1.6322697486e-23 was used",
      // the repeated last coefficient adds -1.6e-23 t^11 to the forward polynomial
      "warning: pair 1: forward type 2201 [-200, 0], inverse type 2201 [-5.891, 0]: NOT "
      "monotonic..."}},
    {"CheckNoPolynomials",
     {"check", "{d}/plaincoeffs.txt", "--against", "{d}/plain.kvr"},
     0,
     {"warning: {d}/plain.kvr carries no correction polynomials (no probe of major type 22 or "
      "25), so Convert would store none of these pairs"}},
    {"CheckWrongExponent",
     {"check", "{d}/wrongexp.txt", "--against", "{d}/good.kvr"},
     0,
     {"warning: pair 1: forward type 2201 [-200, 0], inverse type 2201 [-5.891, 0]: rises "
      "throughout; round trip max 195 at -1.48 (tolerance 0.5); 0.75% of the forward range maps "
      "inside the inverse's bounds: FAIL"}},
    {"CheckOverlappingInverses",
     {"check", "{d}/overlap.txt", "--against", "{d}/good.kvr"},
     0,
     {"warning: type 2201: two inverses hold 2 to 4 mV"}},
    {"CheckUnknownType",
     {"check", "{d}/unknown.txt", "--against", "{d}/good.kvr"},
     12,
     {"Warning: could not read coefficients.", "{d}/unknown.txt:3: type 3 matches no probe",
      "Line 3: 3\t-200 0\t11 0 0.394501280250E-01 ..."}},
    {"CheckNoFile",
     {"check", "{d}/none.txt", "--against", "{d}/good.kvr"},
     10,
     {"Error: could not find coefficients file.",
      "{d}/none.txt: the file cannot be opened: {no-such-file}"}},
    {"CheckBadSource",
     {"check", "{d}/coeffs.txt", "--against", "{d}/badversion.kvr"},
     1,
     {"Error: couldn't understand kvr file version.",
      "Result 1: the file does not begin as a configuration file of this format (its version byte "
      "is not 20)...",
      "File: {d}/badversion.kvr (9 bytes)"}},
    // curves
    {"Curves", {"curves", "{d}/good.kvr"}, 0, {}, "round trip max 0.0403 at -199.96"},
    {"CurvesOverlappingInverses",
     {"curves", "{d}/good.kvr", "--coefficients", "{d}/overlap.txt"},
     0,
     {"warning: type 2201: two inverses hold 2 to 4 mV"},
     "pass\n"},
    {"CurvesWrongExponent",
     {"curves", "{d}/good.kvr", "--coefficients", "{d}/wrongexp.txt"},
     30,
     {},
     ": FAIL\n"},
    {"CurvesTightTolerance",
     {"curves", "{d}/good.kvr", "--tolerance", "0.01"},
     30,
     {},
     "(tolerance 0.01)"},
    // 0 is allowed: only an exact round trip passes
    {"CurvesZeroTolerance",
     {"curves", "{d}/good.kvr", "--tolerance", "0"},
     30,
     {},
     "(tolerance 0)"},
    {"CurvesZeroToleranceExactPair",
     {"curves", "{d}/good.kvr", "--coefficients", "{d}/exact.txt", "--tolerance", "0"},
     0,
     {},
     "round trip max 0 at 0 (tolerance 0); 100% of the forward range maps inside the inverse's "
     "bounds: pass"},
    {"CurvesSvg", {"curves", "{d}/good.kvr", "--svg", "{d}/c.svg"}, 0, {}, "", "", "{d}/c.svg"},
    {"CurvesWarnOfSlips",
     {"curves", "{d}/good.kvr", "--coefficients", "{d}/comma.txt"},
     30,
     {"warning: {d}/comma.txt: Line 3, a1: \"0,394501280250E-01\" is not a number; 0 was used "
      "for a1 to a10"},
     ": FAIL\n"},
    {"CurvesUnknownType",
     {"curves", "{d}/good.kvr", "--coefficients", "{d}/unknown.txt"},
     12,
     {"Warning: could not read coefficients.", "{d}/unknown.txt:3: type 3 matches no probe",
      "Line 3: 3\t-200 0\t11 0 0.394501280250E-01 ..."}},
    {"CurvesCannotOpen",
     {"curves", "{d}/missing.kvr"},
     5,
     {"Error: could not open kvr file \"{d}/missing.kvr\"",
      "Result 5: the file cannot be opened for reading: {no-such-file}.", "File: {d}/missing.kvr"}},
    {"CurvesCannotWriteSvg",
     {"curves", "{d}/good.kvr", "--svg", "{d}/no/c.svg"},
     4,
     {"There was a problem writing to {d}/no/c.svg.", "File: {d}/no/c.svg",
      "Reason: {no-such-file} (the folder {d}/no)"}},
    // usage, help and version
    {"NoCommand", {}, 64, {"A subcommand is required (see zendrik-cli --help)"}},
    {"UnknownCommand",
     {"frobnicate", "{d}/good.kvr"},
     64,
     {"unknown command \"frobnicate\"; did you mean \"convert\"? (see zendrik-cli --help)"}},
    {"MisspeltCommand",
     {"Prnt", "{d}/good.kvr"},
     64,
     {"unknown command \"Prnt\"; did you mean \"print\"? (see zendrik-cli --help)"}},
    {"HelpOfAnUnknownCommand",
     {"help", "chekc"},
     64,
     {"unknown command \"chekc\"; did you mean \"check\"? (see zendrik-cli --help)"}},
    {"MissingArgument",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt"},
     64,
     {"TARGET is required (see zendrik-cli --help)"}},
    {"CheckNeedsAgainst",
     {"check", "{d}/coeffs.txt"},
     64,
     {"--against is required (see zendrik-cli --help)"}},
    {"NegativeTolerance",
     {"curves", "{d}/good.kvr", "--tolerance", "-1"},
     64,
     {"--tolerance must be a finite number of 0 or more"}},
    {"NanTolerance",
     {"check", "{d}/coeffs.txt", "--against", "{d}/good.kvr", "--tolerance", "nan"},
     64,
     {"--tolerance must be a finite number of 0 or more"}},
    {"Version", {"--version"}, 0, {}, "zendrik-cli " ZENDRIK_TEST_VERSION "\n"},
    {"Help", {"--help"}, 0, {}, "Usage: zendrik-cli [OPTIONS] SUBCOMMAND"},
    {"CommandHelp", {"pack", "--help"}, 0, {}, "Usage: zendrik-cli pack [OPTIONS] JSON TARGET"},
    {"HelpCommand", {"help"}, 0, {}, "Usage: zendrik-cli [OPTIONS] SUBCOMMAND"},
    {"HelpOfACommand", {"help", "pack"}, 0, {}, "Usage: zendrik-cli pack [OPTIONS] JSON TARGET"},
};

// Fills in the placeholders, for arguments and expected texts alike: with the folder /tmp/x,
// "{d}/no/new.kvr" becomes "/tmp/x/no/new.kvr". The system's wording for a missing file is also
// put in here, which keeps the table free of text that differs between platforms.
std::string Filled(std::string text, const std::string& dir) {
  // Each search starts again from the beginning and ends when no placeholder is left, so `dir`
  // must not contain "{d}" itself. The 3 is the length of that placeholder.
  for (std::size_t at; (at = text.find("{d}")) != std::string::npos;)
    text.replace(at, 3, dir);
  const std::string noSuchFile = "{no-such-file}";
  for (std::size_t at; (at = text.find(noSuchFile)) != std::string::npos;)
    text.replace(at, noSuchFile.size(), NoSuchFileReason());
  return text;
}

// Runs a case, with the file-layer call numbered `failAt` failing if a number is given. The
// injection is created after the arguments are ready and lasts until this function returns, so it
// covers the run but not the file checks that the test makes afterwards.
CliRun RunCase(const Case& c, const TempDir& dir, std::optional<int> failAt) {
  std::vector<std::string> args;
  for (const auto& arg : c.args)
    args.push_back(Filled(arg, dir.path()));
  std::optional<fileio::FaultInjection> fault;
  if (failAt)
    fault.emplace(*failAt);
  return RunCliCaptured(args, c.input);
}

// The number of the first file-layer call of that step in a run of the case.
int FirstCallOf(const Case& c, fileio::Step step) {
  // Uses a folder of its own, because a finished run leaves outputs behind: a new.kvr from this
  // one would make the real run stop with status 20 before the fault mattered. The number found
  // here holds for the real run because both start from the same files and arguments.
  TempDir dir;
  MakeFiles(dir);
  std::vector<std::string> args;
  for (const auto& arg : c.args)
    args.push_back(Filled(arg, dir.path()));
  // Calls are numbered from 1, so 0 picks none and the recorder only lists the steps. It is
  // created after MakeFiles, whose own file calls must not be counted.
  fileio::FaultInjection recorder(0);
  RunCliCaptured(args, c.input);
  const auto& steps = recorder.steps();
  const auto found = std::find(steps.begin(), steps.end(), step);
  // Turns the position into a number counted from 1: a step found at index 2 gives 3. A result of
  // 0 means the run never made such a call.
  return found == steps.end() ? 0 : static_cast<int>(found - steps.begin()) + 1;
}

// GoogleTest finds this by argument type, so it has to stay in the namespace of Case. Failures
// then show the name of the case instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CliCases : public ::testing::TestWithParam<Case> {};

// Compares the run with its row in order: exit code, each error line, the number of error lines, a
// piece of the output, and last the files in the folder.
TEST_P(CliCases, ExitCodeAndMessages) {
  const Case& c = GetParam();
  std::optional<int> failAt;
  if (c.fault) {
    // Done before this test's own folder exists. Without the check that follows, a step the
    // command no longer performs would be passed on as 0, no call would fail, and the case would
    // break with a misleading exit code.
    failAt = FirstCallOf(c, *c.fault);
    ASSERT_GT(*failAt, 0) << "the run makes no such call";
  }
  TempDir dir;
  MakeFiles(dir);
  // Taken after MakeFiles, so that only changes made by the run itself count.
  const auto before = dir.Names();
  const CliRun run = RunCase(c, dir, failAt);

  EXPECT_EQ(run.code, c.code) << run.err;
  std::istringstream lines(run.err);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Guards the index into `c.err` below, and stops at the first line too many so that the
    // failure shows it.
    ASSERT_LT(count, c.err.size()) << "unexpected message: " << line;
    ASSERT_TRUE(line.starts_with("zendrik-cli: ")) << line;
    // Drops the 13 characters of "zendrik-cli: ", which the table leaves out.
    line.erase(0, 13);
    std::string expected = Filled(c.err[count], dir.path());
    if (expected.ends_with("...")) {
      expected.resize(expected.size() - 3);
      EXPECT_TRUE(line.starts_with(expected)) << line << "\ndoes not start with\n" << expected;
    } else {
      EXPECT_EQ(line, expected);
    }
  }
  // The loop catches extra lines but not missing ones; this catches a run that printed fewer than
  // expected.
  EXPECT_EQ(count, c.err.size()) << run.err;
  EXPECT_NE(run.out.find(Filled(c.outContains, dir.path())), std::string::npos) << run.out;

  // A run that fails leaves the folder as it was: no new file, no temporary file.
  if (c.written != nullptr) {
    // Only the presence of the file is checked, not its contents or its neighbours.
    EXPECT_TRUE(fileio::PathExists(Filled(c.written, dir.path())));
  } else {
    // Applies to successful runs that write no file as well, such as `show` or `print` to standard
    // output. It compares names, not contents.
    EXPECT_EQ(dir.Names(), before);
  }
}

// The row's own name becomes the end of the test name, so one case can be picked out with a
// filter.
INSTANTIATE_TEST_SUITE_P(Table, CliCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// convert takes a source for a configuration file by the last three characters of its name, in
// any letter case. Each name holds the same good file, so only that test decides.
struct SourceName {
  const char* name;
  bool converts;

  friend void PrintTo(const SourceName& c, std::ostream* out) { *out << '"' << c.name << '"'; }
};

class CliConvertSourceName : public ::testing::TestWithParam<SourceName> {};

// Copies good.kvr under the name being tested and converts it. An accepted name must give the
// right configuration, not merely status 0; a refused one must give status 21, the exact message
// and no target.
TEST_P(CliConvertSourceName, KvrInAnyLetterCaseIsAConfigurationFile) {
  const SourceName& c = GetParam();
  TempDir dir;
  MakeFiles(dir);
  const std::string source = dir / c.name;
  WriteBytes(source, ReadBytes(dir / "good.kvr"));

  const CliRun run = RunCliCaptured({"convert", source, dir / "coeffs.txt", dir / "new.kvr"});

  if (c.converts) {
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Builds the expected result through the library: load the source, then read the coefficients
    // into it, with no command line involved. The comparison is between loaded configurations, so
    // it does not depend on the bytes of the two files being equal.
    Configuration expected;
    ASSERT_EQ(LoadConfigurationFile(expected, dir / "good.kvr"), 0);
    ASSERT_EQ(ReadCoefficientFile(expected, dir / "coeffs.txt"), 0);
    Configuration written;
    ASSERT_EQ(LoadConfigurationFile(written, dir / "new.kvr"), 0);
    EXPECT_EQ(written, expected);
  } else {
    EXPECT_EQ(run.code, 21);
    const std::string name = c.name;
    // The message quotes the name from its last dot on, ".kvrx" for a.kvrx. A refused name added
    // to the list must therefore contain a dot, as substr throws when rfind finds none.
    EXPECT_EQ(run.err,
              "zendrik-cli: Error: can't understand files of this type.\n"
              "zendrik-cli: Extension found: \"" +
                  name.substr(name.rfind('.')) +
                  "\" (a configuration file's name ends in \"kvr\").\n"
                  "zendrik-cli: File: " +
                  source + "\n");
    EXPECT_FALSE(fileio::PathExists(dir / "new.kvr"));
  }
}

// The name a.kvrx contains "kvr" but ends in "vrx", so it shows that the end of the name decides
// and not a match somewhere inside it.
INSTANTIATE_TEST_SUITE_P(Names, CliConvertSourceName,
                         ::testing::Values(SourceName{"a.kvr", true}, SourceName{"a.KVR", true},
                                           SourceName{"a.Kvr", true}, SourceName{"a.kvrx", false},
                                           SourceName{"a.txt", false},
                                           SourceName{"kvr", true},  // no dot is looked for
                                           SourceName{".kvr", true}),
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so a.kvr
                           // becomes a_kvr_converts and a.txt becomes a_txt_refused. Letter case
                           // is kept, which keeps a.kvr, a.KVR and a.Kvr apart. The cast is needed
                           // because isalnum is undefined for negative char values.
                           std::string name;
                           for (const char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name + (info.param.converts ? "_converts" : "_refused");
                         });

// "/?" asks for help where the system has it as its help switch (Windows), for the program or
// for the command it follows; elsewhere it is a path, and as the first word no command.
TEST(CliHelpSwitch, IsTheSystemsOwn) {
  // Both runs are made on every system, and only the expectations differ. Neither needs a folder,
  // since each ends in help or a usage error before any file matters.
  const CliRun program = RunCliCaptured({"/?"});
  const CliRun command = RunCliCaptured({"convert", "/?"});
  if (fileio::SystemHelpSwitch() != nullptr) {
    EXPECT_EQ(program.code, 0) << program.err;
    EXPECT_NE(program.out.find("Usage: zendrik-cli [OPTIONS] SUBCOMMAND"), std::string::npos);
    EXPECT_EQ(command.code, 0) << command.err;
    EXPECT_NE(command.out.find("Usage: zendrik-cli convert [OPTIONS] SOURCE"), std::string::npos);
  } else {
    EXPECT_EQ(program.code, 64);
    EXPECT_EQ(program.err,
              "zendrik-cli: unknown command \"/?\"; did you mean \"fit\"? (see "
              "zendrik-cli --help)\n");
    EXPECT_EQ(command.code, 64);  // a source, and no coefficients file or target after it
    EXPECT_EQ(command.out, "");
  }
}

// Every command given an empty path: the details name no empty file, so no line opens with the
// colon that would follow a path, and none ends where a path should stand. (The messages keep
// their fixed texts, "Error: could not open kvr file """ among them.)
class CliEmptyPath : public ::testing::TestWithParam<std::vector<std::string>> {};

// The exact status is left open, as it differs between commands; what counts is a failure whose
// lines all read properly without a path.
TEST_P(CliEmptyPath, NoDetailStartsWithAnEmptyPath) {
  TempDir dir;
  MakeFiles(dir);
  std::vector<std::string> args;
  // An empty argument passes through Filled unchanged and reaches the tool as an empty string,
  // which is different from leaving the argument out.
  for (const std::string& arg : GetParam())
    args.push_back(Filled(arg, dir.path()));
  const CliRun run = RunCliCaptured(args);
  EXPECT_NE(run.code, 0);
  std::istringstream lines(run.err);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(line.starts_with("zendrik-cli: ")) << line;
    line.erase(0, 13);
    EXPECT_FALSE(line.starts_with(":")) << line;
    // Looks for the gap at the end of a line, both with and without the blank that usually follows
    // a colon.
    EXPECT_FALSE(line.ends_with(":") || line.ends_with(": ")) << line;
  }
  // Keeps the loop from passing on too little: with no error output, or with the main message
  // alone, there would be no detail line to judge.
  EXPECT_GE(count, 2) << "a message and its details: " << run.err;
}

// The empty string takes the place of a coefficients file, a source or, in the last row, an output
// file, so failures to read and to write are both covered.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliEmptyPath,
    ::testing::Values(std::vector<std::string>{"convert", "{d}/good.kvr", "", "{d}/new.kvr"},
                      std::vector<std::string>{"convert", "", "{d}/coeffs.txt", "{d}/new.kvr"},
                      std::vector<std::string>{"check", "", "--against", "{d}/good.kvr"},
                      std::vector<std::string>{"curves", "{d}/good.kvr", "--coefficients", ""},
                      std::vector<std::string>{"print", ""}, std::vector<std::string>{"show", ""},
                      std::vector<std::string>{"unpack", ""},
                      std::vector<std::string>{"print", "{d}/good.kvr", ""}));

}  // namespace
}  // namespace zendrik::testing
