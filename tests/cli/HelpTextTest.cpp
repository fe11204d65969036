// The help on a terminal of any width: wrapped between words, each description going on under
// its own column, no word lost; and the command suggested for a word that names none.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliFixture.h"
#include "cli/HelpText.h"

namespace zendrik {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

class HelpWidth : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HelpWidth, WrapsBetweenWordsWithinTheWidthAndKeepsEveryWord) {
  const std::size_t width = GetParam();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"curves", "--help"}, {"help", "convert"}}) {
    SCOPED_TRACE(args.front() + " at " + std::to_string(width));
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(RunCli(args, in, out, err, width), 0) << err.str();
    const std::string wide = [&] {
      std::ostringstream o, e;
      RunCli(args, in, o, e, 1000);
      return o.str();
    }();
    EXPECT_EQ(Words(out.str()), Words(wide));
    for (const std::string& line : Lines(out.str())) {
      // Only a word longer than a whole line may run over, and it stands alone.
      if (line.size() > width) {
        EXPECT_EQ(Words(line).size(), 1u) << line;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpWidth, ::testing::Values(40, 50, 60, 80, 100));

TEST(WrapHelp, ADescriptionGoesOnUnderItsColumnOrUnderItsNameWhenThatIsTooNarrow) {
  const std::string line =
      "  convert                     Make TARGET from SOURCE with the polynomial pairs of "
      "COEFFICIENTS, like the dialog's Convert. TARGET must not exist.\n";
  EXPECT_EQ(WrapHelp(line, 80),
            "  convert                     Make TARGET from SOURCE with the polynomial pairs\n"
            "                              of COEFFICIENTS, like the dialog's Convert. TARGET\n"
            "                              must not exist.\n");
  EXPECT_EQ(WrapHelp(line, 50),
            "  convert\n"
            "      Make TARGET from SOURCE with the polynomial\n"
            "      pairs of COEFFICIENTS, like the dialog's\n"
            "      Convert. TARGET must not exist.\n");
  // A paragraph goes on at the margin; a line that fits stays as it is, blanks and all.
  EXPECT_EQ(WrapHelp("Reads, converts and checks the files.\n  a  b\n", 20),
            "Reads, converts and\nchecks the files.\n  a  b\n");
  EXPECT_EQ(WrapHelp("see /a/very/long/path/that/fits/no/line here\n", 10),
            "see\n/a/very/long/path/that/fits/no/line\nhere\n");
}

TEST(WrapHelp, TheDefaultWidthIsEighty) {
  // Not a terminal (as here, into a string): 80 columns.
  const std::string help = testing::RunCliCaptured({"--help"}).out;
  std::size_t longest = 0;
  for (const std::string& line : Lines(help))
    longest = std::max(longest, line.size());
  EXPECT_LE(longest, kDefaultHelpWidth);
  EXPECT_GT(longest, 60u);  // and the room is used
}

struct Typo {
  const char* word;
  const char* closest;
};

class ClosestCommandTest : public ::testing::TestWithParam<Typo> {};

TEST_P(ClosestCommandTest, IsTheCommandFewestKeystrokesAway) {
  const std::vector<std::string> commands = {"convert", "print", "show",   "unpack",
                                             "pack",    "check", "curves", "help"};
  EXPECT_EQ(ClosestCommand(GetParam().word, commands), GetParam().closest);
}

INSTANTIATE_TEST_SUITE_P(Typos, ClosestCommandTest,
                         ::testing::Values(Typo{"conver", "convert"}, Typo{"Convert", "convert"},
                                           Typo{"prnit", "print"}, Typo{"chekc", "check"},
                                           Typo{"curve", "curves"}, Typo{"unpak", "unpack"},
                                           Typo{"packk", "pack"}, Typo{"hlep", "help"},
                                           Typo{"SHOW", "show"}),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
}  // namespace zendrik
