// The desktop switches the C library and the global C++ locale to the user's; the coefficient
// text files must not notice.

#include <gtest/gtest.h>

#include <clocale>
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

constexpr const char* kGerman = "de_DE.UTF-8";

// Switches both locales for the life of the test and back again.
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    savedC_ = std::setlocale(LC_ALL, nullptr);
    std::locale german;
    try {
      german = std::locale(kGerman);
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << kGerman << " is not available; scripts/install-deps.sh generates it";
    }
    savedGlobal_ = std::locale::global(german);
    switched_ = true;
    if (std::setlocale(LC_ALL, kGerman) == nullptr) {
      GTEST_SKIP() << kGerman << " is not available; scripts/install-deps.sh generates it";
    }
  }
  void TearDown() override {
    if (!switched_)
      return;
    std::locale::global(savedGlobal_);
    std::setlocale(LC_ALL, savedC_.c_str());
  }

 private:
  std::string savedC_;
  std::locale savedGlobal_;
  bool switched_ = false;
};

TEST_F(GermanLocale, ChangesNeitherTheListingNorTheReader) {
  // The locale is in force: a plain stream groups digits and writes a decimal comma.
  std::ostringstream plain;
  plain << 1234.5;
  ASSERT_EQ(plain.str(), "1.234,5");

  const Configuration original = WithProbes(
      {2201},
      {Pair(Poly(2201, -1234.5, 1234567, {0.5, 1e-05, 4321}), Poly(2201, 0.25, 54.886, {25.1}))});
  const std::string listing = CoefficientListingText(original);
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
