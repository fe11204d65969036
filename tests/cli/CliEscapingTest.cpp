// What zendrik-cli writes to a terminal: a file name or a line of a file that holds control
// characters is shown, never obeyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliFixture.h"

namespace zendrik::testing {
namespace {

// ESC with "clear the screen", BEL, CR, DEL and a byte that is no UTF-8, and how they are shown.
const std::string kControls = "\x1b[2J\x07\r\x7f\xff";
const std::string kShown = "\\x1b[2J\\x07\\x0d\\x7f\\xff";
// The same without the CR, which a coefficients line takes for white space.
const std::string kToken = "\x1b[2J\x07\x7f\xff";
const std::string kTokenShown = "\\x1b[2J\\x07\\x7f\\xff";

// Printable ASCII, tabs and line ends only: what the fixtures' own texts are made of.
::testing::AssertionResult Harmless(const std::string& output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if (byte != '\n' && byte != '\t' && (byte < 0x20 || byte >= 0x7f)) {
      return ::testing::AssertionFailure() << "byte " << int(byte) << " at " << i << " of\n"
                                           << output;
    }
  }
  return ::testing::AssertionSuccess();
}

struct EscapeCase {
  const char* name;
  std::vector<std::string> args;  // "{d}" is the folder, "{x}" the control characters
  std::string input;              // standard input
  std::vector<std::string> err;   // lines expected among standard error's, "{x}" shown escaped
};

std::string Filled(std::string text, const std::string& dir, const std::string& controls) {
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"{d}", dir}, {"{x}", controls}}) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, from.size(), to);
  }
  return text;
}

const EscapeCase kEscapeCases[] = {
    // File names, quoted in a message and in its details.
    {"SourceName",
     {"convert", "{d}/a{x}.kvr", "{d}/coeffs.txt", "{d}/new.kvr"},
     "",
     {"zendrik-cli: Error: could not open kvr file \"{d}/a{x}.kvr\"",
      "zendrik-cli: File: {d}/a{x}.kvr"}},
    {"CoefficientsName",
     {"check", "{d}/a{x}.txt", "--against", "{d}/good.kvr"},
     "",
     {"zendrik-cli: Error: could not find coefficients file."}},
    {"TargetName",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/no/a{x}.kvr"},
     "",
     {"zendrik-cli: File: {d}/no/a{x}.kvr",
      "zendrik-cli: Error: couldn't write to file \"{d}/no/a{x}.kvr\""}},
    {"JsonName",
     {"pack", "{d}/a{x}.json", "{d}/new.kvr"},
     "",
     {"zendrik-cli: could not open JSON file \"{d}/a{x}.json\""}},
    {"Argument",
     {"convert", "{d}/good.kvr", "{d}/coeffs.txt", "{d}/new.kvr", "d{x}"},
     "",
     {"zendrik-cli: The following argument was not expected: d{x} (see zendrik-cli --help)"}},
    // Lines of the files.
    {"LineOfACoefficientsFile",
     {"convert", "{d}/good.kvr", "{d}/line.txt", "{d}/new.kvr"},
     "",
     {"zendrik-cli: Line 2: 3 0 {x} 1 5"}},
    // A byte that is no UTF-8 first: the JSON reader quotes it as it is.
    {"JsonText", {"pack", "-", "{d}/new.kvr"}, "{\"format\": \"\xff\x7f\x1b\"}", {}},
};

class CliEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CliEscaping, ShowsControlCharactersOfNamesAndLinesEscaped) {
  const EscapeCase& c = GetParam();
  TempDir dir;
  Configuration good = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(good, dir / "good.kvr"), 0);
  WriteText(dir / "coeffs.txt", TypeKCoefficients());
  WriteText(dir / "line.txt", "1\n3 0 " + kControls + " 1 5\n3 0 4 1 25\n");
  std::vector<std::string> args;
  for (const std::string& arg : c.args)
    args.push_back(Filled(arg, dir.path(), kControls));

  const CliRun run = RunCliCaptured(args, Filled(c.input, dir.path(), kControls));

  EXPECT_NE(run.code, 0);
  EXPECT_TRUE(Harmless(run.err));
  EXPECT_TRUE(Harmless(run.out));
  for (const std::string& line : c.err) {
    const std::string expected = Filled(line, dir.path(), kShown) + "\n";
    EXPECT_NE(run.err.find(expected), std::string::npos) << "no line\n"
                                                         << expected << "in\n"
                                                         << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliEscaping, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Names the file system takes as they are (Windows refuses control characters in a name).
TEST(CliEscaping, OutputLinesShowTheNamesOfFilesThatExistEscaped) {
  TempDir dir;
  const std::string source = dir / ("k" + kControls + ".kvr");
  const std::string coefficients = dir / ("c" + kControls + ".txt");
  Configuration good = GoodConfiguration();
  try {
    ASSERT_EQ(SaveConfigurationFile(good, source), 0);
    // A slip of its own: a coefficient that is all control characters.
    std::string text = TypeKCoefficients();
    text.replace(text.find("0.394501280250E-01"), 18, kToken);
    WriteText(coefficients, text);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "this system takes no such name: " << error.what();
  }
  const std::string sourceShown = dir / ("k" + kShown + ".kvr");
  const std::string coefficientsShown = dir / ("c" + kShown + ".txt");
  const std::string slip = "zendrik-cli: warning: " + coefficientsShown + ": Line 3, a1: \"" +
                           kTokenShown + "\" is not a number; 0 was used for a1 to a10\n";

  const CliRun check = RunCliCaptured({"check", coefficients, "--against", source});
  const CliRun curves = RunCliCaptured({"curves", source, "--coefficients", coefficients});
  const CliRun show = RunCliCaptured({"show", source});
  const CliRun convert = RunCliCaptured({"convert", source, coefficients, dir / "new.kvr"});

  EXPECT_EQ(check.out.rfind(
                coefficientsShown + ": 1 polynomial pair read against " + sourceShown + "\n", 0),
            0u)
      << check.out;
  EXPECT_EQ(curves.out.rfind(coefficientsShown + ": 1 polynomial pair\n", 0), 0u) << curves.out;
  EXPECT_EQ(show.out.rfind(sourceShown + "\n", 0), 0u) << show.out;
  for (const CliRun* run : {&check, &curves, &convert}) {
    EXPECT_NE(run->err.find(slip), std::string::npos) << run->err;
  }
  for (const CliRun* run : {&check, &curves, &show, &convert}) {
    EXPECT_TRUE(Harmless(run->out));
    EXPECT_TRUE(Harmless(run->err));
  }
}

}  // namespace
}  // namespace zendrik::testing
