/*
 * Checks the sampling test of a forward polynomial against its inverse, and the SVG report drawn
 * from the results. Most tests start from one exact pair, bend a single property of it and look at
 * what CheckCurve then reports, so a failure points at that property. The error limit is chosen
 * per test: tight where the arithmetic must be accurate, generous where something other than the
 * error has to decide. The SVG tests pass findings from CheckCurve on to CurvesSvg and search the
 * returned text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "operations/CurveChecks.h"
#include "operations/CurvesSvg.h"

namespace zendrik {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// t -> 2t + 1 on [0, 10], and its exact inverse on [1, 21].
PolynomialPair Line() {
  return {{0, 10, {1, 2}, 2201}, {1, 21, {-0.5, 0.5}, 2201}};
}

TEST(CurveChecks, EvaluatesByHornersRule) {
  EXPECT_EQ(EvaluateHorner({}, 3.0), 0.0);
  EXPECT_EQ(EvaluateHorner({4}, 3.0), 4.0);
  // Coefficients run from the constant term upwards. Horner's rule gives ((0.5 * 4) - 2) * 4 + 1 =
  // 1, and each step is exact in binary, so plain equality is fine.
  EXPECT_EQ(EvaluateHorner({1, -2, 0.5}, 4.0), 1 - 8 + 8);
  EXPECT_TRUE(std::isnan(EvaluateHorner({1, kNan}, 0.0)));  // NaN * 0 stays NaN
}

TEST(CurveChecks, AnExactPairPasses) {
  const CurveFindings findings = CheckCurve(Line(), 1e-12);
  EXPECT_TRUE(findings.passed);
  EXPECT_TRUE(findings.monotonic && findings.increasing);
  // Both ends of the range are sampled, hence one more sample than there are steps.
  EXPECT_EQ(findings.samples, kCurveSteps + 1);
  EXPECT_EQ(findings.samplesInside, findings.samples);
  EXPECT_LT(findings.worstError, 1e-12);
}

TEST(CurveChecks, FindsTheWorstRoundTripAndTheShareInside) {
  PolynomialPair pair = Line();
  pair.inverse.coefficients = {-0.5, 0.5, 0.001};  // error 0.001 E^2, largest at E = 21
  pair.inverse.upperBound = 11;                    // t from 0 to 5 only
  const CurveFindings findings = CheckCurve(pair, 0.5);
  // Forward values above 11 lie outside the shortened inverse range and don't count, so the worst
  // case is E = 11, reached at t = 5, with an error of 0.121. That lies between the two limits
  // used here, 0.5 and 0.1.
  EXPECT_NEAR(findings.worstError, 0.001 * 11 * 11, 1e-12);
  // Exact equality needs t = 5 to be a sample itself and the upper bound E = 11 to count as
  // inside.
  EXPECT_EQ(findings.worstTemperature, 5.0);
  EXPECT_NEAR(findings.ShareInside(), 0.5, 1e-3);
  EXPECT_TRUE(findings.passed);
  EXPECT_FALSE(CheckCurve(pair, 0.1).passed);
}

TEST(CurveChecks, RefusesCurvesThatTurnOrMissTheInverse) {
  PolynomialPair turning = Line();
  // The slope -1 + 0.2t is zero at t = 5, in the middle of the range.
  turning.forward.coefficients = {0, -1, 0.1};  // falls to t = 5, then rises
  const CurveFindings turned = CheckCurve(turning, 100);
  EXPECT_FALSE(turned.monotonic);
  EXPECT_NEAR(turned.turningPoint, 5.0, 0.01);
  EXPECT_FALSE(turned.passed);

  PolynomialPair falling = Line();
  // Runs from 21 down to 1, so it still covers the inverse range. Falling is as good as rising, as
  // long as the direction holds.
  falling.forward.coefficients = {21, -2};
  falling.inverse.coefficients = {10.5, -0.5};
  const CurveFindings fell = CheckCurve(falling, 1e-12);
  EXPECT_TRUE(fell.monotonic && !fell.increasing && fell.passed);

  PolynomialPair flat = Line();
  // A constant neither rises nor falls, and doesn't count as monotonic.
  flat.forward.coefficients = {5};
  EXPECT_FALSE(CheckCurve(flat, 100).monotonic);

  PolynomialPair apart = Line();
  // The forward values 1 to 21 never reach 100. With no sample inside there is no round trip to
  // judge, and that must fail however generous the limit.
  apart.inverse.lowerBound = 100;
  apart.inverse.upperBound = 200;
  const CurveFindings missed = CheckCurve(apart, 100);
  EXPECT_EQ(missed.samplesInside, 0u);
  EXPECT_FALSE(missed.passed);
}

TEST(CurveChecks, NamesBoundsAndCoefficientsThatCannotDescribeACurve) {
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*change)(PolynomialPair&);
    const char* problem;
  };
  // Each change must break exactly one rule, because the loop expects a single problem. Equal
  // bounds are refused like reversed ones, and a0 or a1 in a message is the index of the
  // coefficient.
  const Case cases[] = {
      {"nan bound", [](PolynomialPair& p) { p.forward.lowerBound = kNan; },
       "forward bounds are not finite"},
      {"infinite bound", [](PolynomialPair& p) { p.inverse.upperBound = kInf; },
       "inverse bounds are not finite"},
      {"reversed", [](PolynomialPair& p) { std::swap(p.forward.lowerBound, p.forward.upperBound); },
       "forward bounds are not in order"},
      {"equal", [](PolynomialPair& p) { p.inverse.lowerBound = p.inverse.upperBound; },
       "inverse bounds are not in order"},
      {"nan coefficient", [](PolynomialPair& p) { p.inverse.coefficients[1] = kNan; },
       "inverse coefficient a1 is not finite"},
      {"infinite coefficient", [](PolynomialPair& p) { p.forward.coefficients[0] = -kInf; },
       "forward coefficient a0 is not finite"},
      {"no coefficients", [](PolynomialPair& p) { p.forward.coefficients.clear(); },
       "forward polynomial has no coefficients"},
      // Refused by their count alone, before anything is sampled or even looked at.
      {"one coefficient too many",
       [](PolynomialPair& p) { p.forward.coefficients.resize(kMaxCurveCoefficients + 1); },
       "forward polynomial has 65 coefficients, more than the 64 a pair can use"},
      {"a million coefficients",
       [](PolynomialPair& p) {
         p.inverse.coefficients.resize(1'000'000);
         // If the coefficients were scanned despite their count, this NaN would add a second
         // problem.
         p.inverse.coefficients.back() = kNan;
       },
       "inverse polynomial has 1000000 coefficients, more than the 64 a pair can use"},
  };
  for (const Case& c : cases) {
    PolynomialPair pair = Line();
    c.change(pair);
    const PolynomialPair before = pair;
    const CurveFindings findings = CheckCurve(pair, 1.0);
    // Some cases put a NaN into the pair, so this holds only if the pair's equality takes a NaN
    // and its copy as equal, which comparing doubles with == does not.
    EXPECT_EQ(pair, before) << c.name;  // the checks never change the pair
    EXPECT_FALSE(findings.passed) << c.name;
    EXPECT_FALSE(findings.evaluated) << c.name;
    // Must stop the test on failure, since the next line reads problems[0].
    ASSERT_EQ(findings.problems.size(), 1u) << c.name;
    EXPECT_EQ(findings.problems[0], c.problem);
    EXPECT_NE(FindingsLine(1, pair, findings, 1.0).find(c.problem), std::string::npos);
  }
}

TEST(CurveChecks, AsManyCoefficientsAsAPairCanUseAreChecked) {
  PolynomialPair pair = Line();
  // Growing the vector appends zeros, which leaves the polynomial's values alone. The maximum
  // count itself is accepted; one more is refused.
  pair.forward.coefficients.resize(kMaxCurveCoefficients);  // the same line, in zeros
  pair.inverse.coefficients.resize(kMaxCurveCoefficients);
  const CurveFindings findings = CheckCurve(pair, 1e-9);
  EXPECT_TRUE(findings.evaluated);
  EXPECT_TRUE(findings.passed);
  EXPECT_EQ(findings.samplesInside, kCurveSteps + 1);
}

TEST(CurveChecks, AnOverflowingRoundTripFails) {
  PolynomialPair pair = Line();
  pair.inverse.coefficients = {-0.5, 0.5, 1e308, 1e308};  // overflows for E above 1
  const CurveFindings findings = CheckCurve(pair, 1e300);
  // At E = 2 the first Horner step is already 2e308, beyond the largest double. The error has to
  // stay infinite so that even a limit of 1e300 can't let it through.
  EXPECT_EQ(findings.worstError, kInf);
  EXPECT_FALSE(findings.passed);
}

TEST(CurvesSvg, IsPlainSvgWithOnePlotPerPair) {
  PolynomialPair bad = Line();
  bad.forward.upperBound = kNan;
  const std::vector<PolynomialPair> pairs = {Line(), Line(), bad};
  std::vector<CurveFindings> findings;
  // Findings are matched to pairs by position, so both vectors keep the same order and length.
  for (const auto& pair : pairs)
    findings.push_back(CheckCurve(pair, 0.5));
  const std::string svg = CurvesSvg("a <title> & more", pairs, findings, 0.5);

  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find("version=\"1.1\""), std::string::npos);
  EXPECT_NE(svg.find("a &lt;title&gt; &amp; more"), std::string::npos);
  // The third pair has a NaN bound, which must not leak into coordinates or labels. These are
  // substring searches, so even a harmless word containing "inf" in the output would fail.
  for (const char* absent : {"<script", "@font-face", "href", "<image", "NaN", "nan", "inf"}) {
    EXPECT_EQ(svg.find(absent), std::string::npos) << absent;
  }
  std::size_t plots = 0;
  // Stepping one past each match keeps find from returning the same one again. The refused pair
  // gets its group too.
  for (std::size_t at = 0; (at = svg.find("<g>", at)) != std::string::npos; ++at)
    ++plots;
  EXPECT_EQ(plots, 3u);
  EXPECT_NE(svg.find("pair 3: forward type 2201, inverse type 2201"), std::string::npos);
  EXPECT_NE(svg.find("FAIL: forward bounds are not finite"), std::string::npos);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

// XML has no place for control characters, nor for bytes that are no UTF-8: a file name's are
// shown escaped in the title.
TEST(CurvesSvg, ATitleWithControlCharactersStaysAnXmlDocument) {
  const std::vector<PolynomialPair> pairs = {Line()};
  // A hex escape swallows every hex digit after it, so the characters following these escapes
  // matter: a digit or a letter from a to f there would change the byte.
  const std::string svg =
      CurvesSvg("/data/a\x1b[2J\x07\r\x7f\xff<.txt", pairs, {CheckCurve(pairs[0], 0.5)}, 0.5);

  EXPECT_NE(svg.find("<title>/data/a\\x1b[2J\\x07\\x0d\\x7f\\xff&lt;.txt</title>"),
            std::string::npos)
      << svg;
  // Newline is left out of the set because the document has its own line breaks.
  EXPECT_EQ(svg.find_first_of("\x1b\x07\r\x7f\xff"), std::string::npos);
}

}  // namespace
}  // namespace zendrik
