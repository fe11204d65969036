#include <gtest/gtest.h>

#include <limits>

#include "model/Configuration.h"
#include "model/TypeCodes.h"

namespace zendrik {
namespace {

TEST(TypeCodes, MajorTypeAndPolynomialNeed) {
  struct Case {
    std::uint16_t typeCode;
    int major;
    bool needs;
  };
  const Case cases[] = {
      {22, 22, true},    {25, 25, true},    {2200, 22, true},  {2201, 22, true},
      {2299, 22, true},  {2500, 25, true},  {2599, 25, true},  {2199, 21, false},
      {2300, 23, false}, {2499, 24, false}, {2600, 26, false}, {100, 100, false},
      {101, 1, false},   {0, 0, false},     {21, 21, false},   {65535, 655, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MajorType(c.typeCode), c.major) << c.typeCode;
    EXPECT_EQ(NeedsPolynomials(c.typeCode), c.needs) << c.typeCode;
  }
}

TEST(TypeCodes, SecondValuesBelongToKindsTenToNineteen) {
  for (int kind : {10, 15, 19})
    EXPECT_TRUE(HasSecondValues(static_cast<std::int16_t>(kind)));
  for (int kind : {-19, -10, -1, 0, 9, 20, 32767, -32768}) {
    EXPECT_FALSE(HasSecondValues(static_cast<std::int16_t>(kind))) << kind;
  }
}

ProbeRecord Probe(std::uint16_t typeCode) {
  ProbeRecord probe;
  probe.typeCode = typeCode;
  probe.needsPolynomials = NeedsPolynomials(typeCode);
  return probe;
}

TEST(Configuration, CarriesPolynomialsFollowsTheProbes) {
  Configuration configuration;
  EXPECT_FALSE(configuration.carriesPolynomials);
  EXPECT_FALSE(configuration.RefreshCarriesPolynomials());

  configuration.probes = {Probe(101), Probe(2600), Probe(2501)};
  EXPECT_TRUE(configuration.RefreshCarriesPolynomials());
  EXPECT_TRUE(configuration.carriesPolynomials);

  configuration.probes.pop_back();
  EXPECT_FALSE(configuration.RefreshCarriesPolynomials());
  EXPECT_FALSE(configuration.carriesPolynomials);
}

TEST(Configuration, EqualityComparesDoublesByTheirBits) {
  PolynomialPair a;
  a.forward.coefficients = {std::numeric_limits<double>::quiet_NaN(), 1.0};
  PolynomialPair b = a;
  EXPECT_EQ(a, b);  // NaN == NaN when the bits agree

  b.forward.lowerBound = -0.0;
  EXPECT_NE(a, b);  // -0.0 is stored differently from 0.0

  ProbeRow row;
  row.values = {0.0};
  ProbeRow negativeZero;
  negativeZero.values = {-0.0};
  EXPECT_NE(row, negativeZero);
}

}  // namespace
}  // namespace zendrik
