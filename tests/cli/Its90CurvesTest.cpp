// The curve checks against the published ITS-90 thermocouple functions: every pair of a forward
// and an inverse range passes within the published error band, except where the forward
// function has a term that no polynomial pair can hold; a wrong exponent never passes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/CliFixture.h"
#include "operations/CurveChecks.h"

namespace zendrik::testing {
namespace {

using Json = nlohmann::json;

// Allowance for the ranges' published limits, which are rounded (an EMF limit to the microvolt
// lets the round trip reach slightly past the temperatures the error band was stated for).
constexpr double kMargin = 0.005;

const std::map<std::string, std::uint16_t> kTypeCodes = {{"B", 2201}, {"E", 2202}, {"J", 2203},
                                                         {"K", 2204}, {"N", 2205}, {"R", 2501},
                                                         {"S", 2502}, {"T", 2503}};

struct ReferencePair {
  std::string name;  // e.g. "K 0..500"
  PolynomialPair pair;
  double band;       // the inverse's published error band, as a tolerance
  Json exponential;  // the forward function's extra term, or null
};

Json Reference() {
  std::ifstream in(std::string(ZENDRIK_DATA_DIR) + "/its90.json");
  return Json::parse(in);
}

// One pair for each inverse range and forward range that share temperatures; the forward bounds
// are the shared ones.
std::vector<ReferencePair> ReferencePairs() {
  std::vector<ReferencePair> pairs;
  const Json reference = Reference();
  for (const auto& [letter, code] : kTypeCodes) {
    const Json& type = reference.at(letter);
    for (const Json& inverse : type.at("inverse")) {
      for (const Json& forward : type.at("forward")) {
        const double low =
            std::max(forward.at("tmin").get<double>(), inverse.at("tmin").get<double>());
        const double high =
            std::min(forward.at("tmax").get<double>(), inverse.at("tmax").get<double>());
        if (!(low < high))
          continue;
        ReferencePair item;
        std::ostringstream name;
        name << letter << " " << low << ".." << high;
        item.name = name.str();
        item.pair.forward = {low, high, forward.at("coefficients").get<std::vector<double>>(),
                             code};
        item.pair.inverse = {inverse.at("emf_min").get<double>(),
                             inverse.at("emf_max").get<double>(),
                             inverse.at("coefficients").get<std::vector<double>>(), code};
        item.band = std::max(std::fabs(inverse.at("error_min").get<double>()),
                             std::fabs(inverse.at("error_max").get<double>()));
        item.exponential = forward.at("exponential");
        pairs.push_back(std::move(item));
      }
    }
  }
  return pairs;
}

double ExponentialTerm(const Json& term, double t) {
  if (term.is_null())
    return 0.0;
  const double a0 = term.at("a0").get<double>();
  const double a1 = term.at("a1").get<double>();
  const double a2 = term.at("a2").get<double>();
  return a0 * std::exp(a1 * (t - a2) * (t - a2));
}

// The round-trip error that leaving out the forward function's exponential term explains: the
// EMF is short by the term, which the inverse reads as term / slope degrees.
double ErrorFromTerm(const ReferencePair& item) {
  double largest = 0.0;
  const Polynomial& forward = item.pair.forward;
  for (double t = forward.lowerBound; t <= forward.upperBound; t += 0.1) {
    const auto full = [&](double x) {
      return EvaluateHorner(forward.coefficients, x) + ExponentialTerm(item.exponential, x);
    };
    const double slope = (full(t + 0.01) - full(t - 0.01)) / 0.02;
    largest = std::max(largest, ExponentialTerm(item.exponential, t) / slope);
  }
  return largest;
}

TEST(Its90Curves, EveryRangePassesWithinItsPublishedBand) {
  const auto pairs = ReferencePairs();
  ASSERT_GE(pairs.size(), 20u);
  int explainedFailures = 0;
  for (const ReferencePair& item : pairs) {
    const double tolerance = item.band + kMargin;
    const CurveFindings findings = CheckCurve(item.pair, tolerance);
    EXPECT_TRUE(findings.monotonic) << item.name;
    EXPECT_GT(findings.ShareInside(), 0.99) << item.name;
    const double explained = ErrorFromTerm(item);
    if (explained <= item.band) {
      EXPECT_TRUE(findings.passed) << item.name << ": " << findings.worstError << " at "
                                   << findings.worstTemperature << ", band " << item.band;
      continue;
    }
    // Type K from 0 degC: the term peaks near 127 degC at about 0.12 mV, some 3 degC.
    ++explainedFailures;
    EXPECT_FALSE(findings.passed) << item.name;
    EXPECT_NEAR(findings.worstError, explained, item.band + 0.05 * explained) << item.name;
    EXPECT_NEAR(findings.worstTemperature, 127.0, 10.0) << item.name;
    EXPECT_GT(findings.worstError, 2.5) << item.name;
  }
  EXPECT_EQ(explainedFailures, 1);
}

// The largest change, in degrees, that multiplying coefficient i by `factor` makes to the
// polynomial's output: directly for the inverse, through the curve's slope for the forward.
double ChangeInDegrees(const PolynomialPair& pair, bool inverse, std::size_t i, double factor) {
  const Polynomial& p = inverse ? pair.inverse : pair.forward;
  const double c = p.coefficients[i] * (factor - 1);
  double largest = 0.0;
  for (int step = 0; step <= 1000; ++step) {
    const double x = p.lowerBound + (p.upperBound - p.lowerBound) * step / 1000;
    double change = std::fabs(c * std::pow(x, static_cast<double>(i)));
    if (!inverse) {
      const double slope =
          (EvaluateHorner(p.coefficients, x + 0.01) - EvaluateHorner(p.coefficients, x - 0.01)) /
          0.02;
      change /= std::fabs(slope);
    }
    largest = std::max(largest, change);
  }
  return largest;
}

// A coefficient typed with its exponent one off (times ten or a tenth) fails the pair whenever
// the change is more than twice the tolerance somewhere in the range. High-order terms whose
// whole contribution stays below that cannot be told from the published error.
TEST(Its90Curves, EveryWrongExponentThatMattersIsCaught) {
  int changes = 0, mattering = 0;
  for (const ReferencePair& item : ReferencePairs()) {
    if (!item.exponential.is_null())
      continue;  // already off by the term
    const double tolerance = item.band + kMargin;
    for (const bool inverse : {false, true}) {
      const auto& coefficients = (inverse ? item.pair.inverse : item.pair.forward).coefficients;
      for (std::size_t i = 0; i < coefficients.size(); ++i) {
        for (const double factor : {10.0, 0.1}) {
          if (coefficients[i] == 0.0)
            continue;
          ++changes;
          if (ChangeInDegrees(item.pair, inverse, i, factor) <= 2 * tolerance)
            continue;
          ++mattering;
          PolynomialPair changed = item.pair;
          (inverse ? changed.inverse : changed.forward).coefficients[i] *= factor;
          EXPECT_FALSE(CheckCurve(changed, tolerance).passed)
              << item.name << (inverse ? " inverse a" : " forward a") << i << " x" << factor;
        }
      }
    }
  }
  EXPECT_GT(mattering, changes * 95 / 100) << mattering << " of " << changes;
}

std::string CoefficientLine(const Polynomial& polynomial) {
  std::ostringstream line;
  line.precision(17);
  line << polynomial.thermocoupleType << '\t' << polynomial.lowerBound << ' '
       << polynomial.upperBound << '\t' << polynomial.coefficients.size();
  for (const double c : polynomial.coefficients)
    line << ' ' << c;
  return line.str() + "\n";
}

// All pairs in one coefficients file, through zendrik-cli: only type K from 0 degC fails.
TEST(Its90Curves, TheCommandReportsOnlyTypeKFromZero) {
  TempDir dir;
  Configuration configuration;
  for (const auto& [letter, code] : kTypeCodes) {
    configuration.probes.push_back(MakeProbe("type " + letter, code, code));
  }
  configuration.RefreshCarriesPolynomials();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "all.kvr"), 0);
  const auto pairs = ReferencePairs();
  std::string text = std::to_string(pairs.size()) + "\n";
  double widestBand = 0.0;
  for (const ReferencePair& item : pairs) {
    text += CoefficientLine(item.pair.forward) + CoefficientLine(item.pair.inverse);
    widestBand = std::max(widestBand, item.band);
  }
  WriteText(dir / "its90.txt", text);

  const CliRun run = RunCliCaptured({"curves", dir / "all.kvr", "--coefficients", dir / "its90.txt",
                                     "--tolerance", std::to_string(widestBand + kMargin)});
  EXPECT_EQ(run.code, 30) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> failed;
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with(": FAIL"))
      failed.push_back(line);
  }
  ASSERT_EQ(failed.size(), 1u) << run.out;
  EXPECT_TRUE(failed[0].find("forward type 2204 [0, 500]") != std::string::npos) << failed[0];
  EXPECT_TRUE(failed[0].find("round trip max 2.9") != std::string::npos) << failed[0];
}

}  // namespace
}  // namespace zendrik::testing
