// zendrik's command line: the files it names, --help, --version and what it refuses.

#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace zendrik {
namespace {

using Action = CommandLine::Action;

// Runs ParseCommandLine over a table of cases, in which a row holds the arguments, the expected
// action, the two expected paths and a piece of the expected text. One parameterised body serves
// all the rows: it puts the program's name in front of the arguments, parses them and compares the
// result with the row, after FromHere has made the row's paths absolute. The rows for help,
// version and refusals expect no paths, even where their arguments name files.
struct CommandLineCase {
  const char* name;
  QStringList arguments;  // after the program's name
  Action action;
  std::optional<std::string> source;  // relative to the current folder unless from the root
  std::optional<std::string> coefficients;
  // The empty default is found at position 0 of any string, so the rows that leave it out put no
  // condition on the text.
  const char* text = "";  // what the help, the version or the refusal contains

  // GoogleTest finds this function through the argument's type and prints the row's name in a
  // failure, instead of the bytes of the struct.
  friend void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Joins without cleaning: in the folder /work, "a.kvr" becomes "/work/a.kvr". A missing, empty or
// rooted path comes back unchanged. A row whose argument has dot segments must therefore give the
// cleaned absolute path itself, as RelativeFromTheCurrentFolder does.
std::optional<std::string> FromHere(const std::optional<std::string>& path) {
  if (!path || path->empty() || path->front() == '/')
    return path;
  return QDir::currentPath().toStdString() + "/" + *path;
}

TEST_P(CommandLineTest, IsUnderstoodAsThisProgramsOwn) {
  const CommandLineCase& c = GetParam();
  const CommandLine command = ParseCommandLine(QStringList{"zendrik"} + c.arguments);
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.paths.source, FromHere(c.source));
  EXPECT_EQ(command.paths.coefficients, FromHere(c.coefficients));
  EXPECT_NE(command.text.find(c.text), std::string::npos) << command.text;
  if (c.action == Action::kUsageError) {
    // With position 0, rfind can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(command.text.rfind("zendrik: ", 0), 0u) << command.text;
    EXPECT_EQ(command.text.find('\n'), std::string::npos) << "one line: " << command.text;
  }
}

// The lambda at the end makes each row's name part of the test's name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ParseCommandLine, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, Action::kRun, std::nullopt, std::nullopt},
        CommandLineCase{
            "Both", {"/in/a.kvr", "/in/pairs.txt"}, Action::kRun, "/in/a.kvr", "/in/pairs.txt"},
        CommandLineCase{"RelativeFromTheCurrentFolder",
                        {"a.kvr", "../in/./pairs.txt"},
                        Action::kRun,
                        "a.kvr",
                        QDir::cleanPath(QDir::currentPath() + "/../in/pairs.txt").toStdString()},
        CommandLineCase{
            "LoneCoefficients", {"/in/pairs.txt"}, Action::kRun, std::nullopt, "/in/pairs.txt"},
        CommandLineCase{
            "AfterTheEndOfOptions", {"--", "-odd.kvr"}, Action::kRun, "-odd.kvr", std::nullopt},
        CommandLineCase{"Help",
                        {"--help"},
                        Action::kHelp,
                        std::nullopt,
                        std::nullopt,
                        "Usage: zendrik [SOURCE] [COEFFICIENTS]\n"},
        CommandLineCase{"ShortHelpBesideFiles",
                        {"/in/a.kvr", "-h"},
                        Action::kHelp,
                        std::nullopt,
                        std::nullopt,
                        "zendrik-coefficients(5)"},
        // The toolkit's options are not out of the arguments yet when --help is looked for.
        CommandLineCase{"HelpBesideToolkitOptions",
                        {"-platform", "offscreen", "--help"},
                        Action::kHelp,
                        std::nullopt,
                        std::nullopt,
                        "--version"},
        CommandLineCase{"Version",
                        {"--version"},
                        Action::kVersion,
                        std::nullopt,
                        std::nullopt,
                        "zendrik 1.0.0\n"},
        CommandLineCase{"ShortVersion",
                        {"-v"},
                        Action::kVersion,
                        std::nullopt,
                        std::nullopt,
                        "zendrik 1.0.0\n"},
        CommandLineCase{"ThreeFiles",
                        {"a.kvr", "b.txt", "c.txt"},
                        Action::kUsageError,
                        std::nullopt,
                        std::nullopt,
                        "at most two files"},
        CommandLineCase{"UnknownOption",
                        {"--frobnicate", "a.kvr"},
                        Action::kUsageError,
                        std::nullopt,
                        std::nullopt,
                        "frobnicate"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zendrik
