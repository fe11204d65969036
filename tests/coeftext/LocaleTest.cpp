// The desktop switches the C library and the global C++ locale to the user's; the coefficient
// text files must not notice.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/PolynomialFixtures.h"
#include "coeftext/Results.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::TempDir;

// The German regional setting as Linux and Windows name it. On Windows the C library takes it
// (decimal comma for printf and strtod) while the C++ library knows only the classic locale.
constexpr const char* kGermanNames[] = {"de_DE.UTF-8", "German_Germany.1252"};

// Switches the C library's locale, and the global C++ locale where there is one of that name,
// for the life of the test and back again.
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    savedC_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : kGermanNames) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        german_ = name;
        break;
      }
    }
    if (german_.empty())
      GTEST_SKIP() << "no German locale here; scripts/install-deps.sh generates de_DE.UTF-8";
    try {
      savedGlobal_ = std::locale::global(std::locale(german_));
      switchedGlobal_ = true;
    } catch (const std::runtime_error&) {
      // Only the C library's locale changes, as with a Windows user's regional settings.
    }
  }
  void TearDown() override {
    if (switchedGlobal_)
      std::locale::global(savedGlobal_);
    std::setlocale(LC_ALL, savedC_.c_str());
  }

  bool switchedGlobal() const { return switchedGlobal_; }

 private:
  std::string savedC_;
  std::string german_;
  std::locale savedGlobal_;
  bool switchedGlobal_ = false;
};

TEST_F(GermanLocale, ChangesNeitherTheListingNorTheReader) {
  // The locale is in force: the C library writes a decimal comma, and so does a plain stream
  // where the C++ library has the locale, grouping digits too.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.1f", 1234.5);
  ASSERT_STREQ(printed, "1234,5");
  if (switchedGlobal()) {
    std::ostringstream plain;
    plain << 1234.5;
    ASSERT_EQ(plain.str(), "1.234,5");
  }

  const Configuration original = WithProbes(
      {2201},
      {Pair(Poly(2201, -1234.5, 1234567, {0.5, 1e-05, 4321}), Poly(2201, 0.25, 54.886, {25.1}))});
  const std::string listing = CoefficientListingText(original, "\n");
  EXPECT_NE(listing.find("2201\t-1234.5 1234567\t3 0.5 1e-05 4321 \t\n"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("2201\t0.25 54.886\t1 25.1 \n"), std::string::npos) << listing;

  TempDir dir;
  ASSERT_EQ(WriteCoefficientListing(original, dir / "listing.txt"), listing_result::kWritten);
  Configuration readBack = original;
  readBack.polynomialPairs.clear();
  ASSERT_EQ(ReadCoefficientFile(readBack, dir / "listing.txt"), read_result::kRead);
  EXPECT_EQ(readBack, original);

  // A decimal comma stays no fraction: "0,5" is 0 and the count's working value fills the rest.
  std::istringstream german("1\n2201 0 100 2 0,5 7\n2201 0 1 1 1\n");
  ASSERT_EQ(ReadCoefficients(readBack, german), read_result::kRead);
  EXPECT_EQ(readBack.polynomialPairs.at(0).forward.coefficients, (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace zendrik
