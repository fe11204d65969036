#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "coeftext/CoefficientListing.h"
#include "coeftext/PolynomialFixtures.h"
#include "coeftext/Results.h"
#include "fileio/FaultInjection.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using namespace listing_result;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

// Lines 1 to 9 of every listing with content, with `pairs` as the number of pairs.
std::string Header(const std::string& pairs) {
  return ";Note that lines preceded by a semicolon are comment lines and are not\n"
         ";read by Zendrik. You can use these lines for your own comments\n"
         ";Number of thermocouple correction polynomial pairs\n" +
         pairs +
         "\n"
         "\n"
         ";Polynomial information gives thermocouple type, lower bound on temperature\n"
         ";followed by upper bound on temperature, # of coefficients, then coefficients "
         "a0,a1,a2..\n"
         "\n"
         ";Forward Polynomial Coefficients give Temperature to EMF conversion\n";
}

const char* const kInverseComment =
    ";Inverse polynomial coefficieints give EMF to Temperature conversion\n";

Configuration TwoPairs() {
  return WithProbes(
      {2201, 2501},
      {Pair(Poly(5, -270, 1372, {0, 39.45, -0.0012}), Poly(5, -6.458, 54.886, {25.1})),
       Pair(Poly(2201, 1.0 / 3, 1e15, {0.0001, 0.00001, 123456789012345, -1e-30}),
            Poly(-1, 0, -0.5, {}))});
}

TEST(CoefficientListingText, IsTheListingByteForByte) {
  const std::string expected =
      Header("2") +
      // Forward line: type, tab, bounds, tab, count, each coefficient and a blank, tab.
      "5\t-270 1372\t3 0 39.45 -0.0012 \t\n"
      "\n" +
      kInverseComment +
      // Inverse line: the same fields, ending in a blank.
      "5\t-6.458 54.886\t1 25.1 \n"
      // 15 significant digits; exponent notation below 1e-4 and from 1e15 on.
      "2201\t0.333333333333333 1e+15\t4 0.0001 1e-05 123456789012345 -1e-30 \t\n"
      "\n" +
      kInverseComment +
      // A signed type, and a polynomial without coefficients.
      "-1\t0 -0.5\t0 \n";
  EXPECT_EQ(CoefficientListingText(TwoPairs(), "\n"), expected);

  // A text file of Windows: the same lines, each ending in CR LF.
  std::string crlf;
  for (char c : expected)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(CoefficientListingText(TwoPairs(), "\r\n"), crlf);
}

TEST(CoefficientListingText, IsTheHeaderAloneWithoutPairs) {
  EXPECT_EQ(CoefficientListingText(WithProbes({2201}), "\n"), Header("0"));
}

TEST(CoefficientListingText, IsEmptyWithoutPolynomials) {
  Configuration configuration = TwoPairs();
  configuration.carriesPolynomials = false;
  EXPECT_EQ(CoefficientListingText(configuration), "");
}

TEST(WriteCoefficientListing, WritesOrEmptiesTheFile) {
  TempDir dir;
  ASSERT_EQ(WriteCoefficientListing(TwoPairs(), dir / "listing.txt"), kWritten);
  // The file is binary-exact, with this system's text line ends (CR LF on Windows).
  EXPECT_EQ(ReadText(dir / "listing.txt"),
            CoefficientListingText(TwoPairs(), fileio::kTextLineEnd));

  Configuration withoutPolynomials = TwoPairs();
  withoutPolynomials.carriesPolynomials = false;
  ASSERT_EQ(WriteCoefficientListing(withoutPolynomials, dir / "listing.txt"), kWritten);
  EXPECT_EQ(ReadText(dir / "listing.txt"), "");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"listing.txt"});
}

TEST(WriteCoefficientListing, CannotWriteWhereNothingCanBeCreated) {
  TempDir dir;
  EXPECT_EQ(WriteCoefficientListing(TwoPairs(), dir / "missing/listing.txt"), kCannotWrite);
  EXPECT_EQ(WriteCoefficientListing(TwoPairs(), ""), kCannotWrite);
  EXPECT_EQ(WriteCoefficientListing(TwoPairs(), dir.path()), kCannotWrite);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

// Each system call of the write fails once: the old listing stays and nothing is left over.
TEST(WriteCoefficientListing, AnyFailingStepLeavesTheOldListing) {
  std::vector<fileio::Step> steps;
  {
    TempDir dir;
    fileio::FaultInjection record(0);
    ASSERT_EQ(WriteCoefficientListing(TwoPairs(), dir / "listing.txt"), kWritten);
    steps = record.steps();
  }
  ASSERT_GE(steps.size(), 4u);
  // Up to the rename: after it the new listing stands, whatever the folder's flush does.
  const auto renamed =
      std::find(steps.begin(), steps.end(), fileio::Step::kRename) - steps.begin() + 1;
  for (std::size_t failAt = 1; failAt <= static_cast<std::size_t>(renamed); ++failAt) {
    SCOPED_TRACE(fileio::StepName(steps[failAt - 1]));
    TempDir dir;
    WriteText(dir / "listing.txt", "old listing");
    fileio::FaultInjection fault(static_cast<int>(failAt), ENOSPC);
    EXPECT_EQ(WriteCoefficientListing(TwoPairs(), dir / "listing.txt"), kCannotWrite);
    EXPECT_EQ(ReadText(dir / "listing.txt"), "old listing");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"listing.txt"});
  }
}

TEST(WriteCoefficientListing, WritesDevicesInPlace) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full here; tests/fileio/win32 writes NUL in place";
  EXPECT_EQ(WriteCoefficientListing(TwoPairs(), "/dev/null"), kWritten);
  EXPECT_EQ(WriteCoefficientListing(TwoPairs(), "/dev/full"), kCannotWrite);
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

}  // namespace
}  // namespace zendrik
