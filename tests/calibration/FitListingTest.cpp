// The coefficients file of a fit: the listing writer's lines, read back by the coefficient reader
// as the very pairs that were measured, then comments that say how they were made, with the line
// ends asked for.

#include <gtest/gtest.h>

#include <sstream>

#include "calibration/Calibration.h"
#include "calibration/FitFixtures.h"
#include "calibration/FitListing.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"

namespace zendrik::calibration {
namespace {

using testing::CurveOf;

struct Fitted {
  FitRequest request;
  FitResult result;
};

Fitted TypeKWithPoints() {
  Fitted fitted;
  FitRequest& request = fitted.request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 1372}};
  request.pairType = 2201;
  request.points = testing::PointsOf('K', CurveOf('K', {0.01, 2e-5, -1e-8}), PointForm::kEmf,
                                     {-100, 100, 400, 800, 1200});
  fitted.result = Fit(request);
  return fitted;
}

std::vector<PolynomialPair> ReadBack(const std::string& text, std::uint16_t pairType) {
  Configuration configuration;
  ProbeRecord probe;
  probe.typeCode = pairType;
  configuration.probes = {probe};
  std::istringstream in(text);
  EXPECT_EQ(ReadCoefficients(configuration, in), read_result::kRead);
  return configuration.polynomialPairs;
}

TEST(FitListing, ReadsBackAsThePairsThatWereMeasured) {
  const Fitted fitted = TypeKWithPoints();
  ASSERT_EQ(fitted.result.outcome, FitOutcome::kFitted) << fitted.result.problem;
  const std::string text = FitListingText(fitted.request, fitted.result, "\n");
  const auto pairs = ReadBack(text, 2201);
  ASSERT_EQ(pairs.size(), fitted.result.pairs.size());
  const auto curve = CurveOf('K', fitted.result.deviation.coefficients);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i], fitted.result.pairs[i].pair) << "pair " << i + 1;
    // The figures it states are those of the file: measured here once more, on its numbers.
    const testing::Measured measured = testing::Measure(pairs[i], curve, 10000);
    // The curve here is the tests' own evaluation, which differs from the program's in the last
    // bits: within a picovolt, and what that moves a reading.
    const PairFigures& figures = fitted.result.pairs[i].figures;
    EXPECT_NEAR(measured.forwardMax, figures.forwardMax, 1e-9 * figures.forwardMax + 1e-12);
    EXPECT_NEAR(measured.readingMax, figures.readingMax, 1e-6 * figures.readingMax);
    EXPECT_DOUBLE_EQ(measured.roundTripMax, figures.roundTripMax);
  }
}

TEST(FitListing, IsTheListingThenCommentsOnly) {
  const Fitted fitted = TypeKWithPoints();
  ASSERT_EQ(fitted.result.outcome, FitOutcome::kFitted) << fitted.result.problem;
  Configuration configuration;
  configuration.carriesPolynomials = true;
  for (const FittedPair& pair : fitted.result.pairs)
    configuration.polynomialPairs.push_back(pair.pair);
  const std::string listing = CoefficientListingText(configuration, "\n");
  const std::string text = FitListingText(fitted.request, fitted.result, "\n");
  ASSERT_EQ(text.substr(0, listing.size()), listing);

  std::istringstream comments(text.substr(listing.size()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(comments, line);) {
    EXPECT_TRUE(line.empty() || line.starts_with(";")) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    })) << line;
    lines.push_back(line);
  }
  const auto has = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("type K thermocouple"));
  EXPECT_TRUE(has("[-200, 0], [0, 1372]"));
  EXPECT_TRUE(has("degree 2"));
  EXPECT_TRUE(has("split at 500"));
  // A line for each point, with its residual, right after the points' heading.
  const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("; points:");
  });
  ASSERT_NE(heading, lines.end());
  for (std::size_t i = 0; i < fitted.request.points.size(); ++i) {
    std::istringstream fields((heading + 1 + i)->substr(1));
    double t = 0, value = 0, deviation = 0, residual = 0;
    fields >> t >> value >> deviation >> residual;
    EXPECT_EQ(t, fitted.request.points[i].temperature);
    EXPECT_NEAR(residual, fitted.result.deviation.residuals[i].residual, 1e-6);
  }
  // The figures of every pair.
  for (std::size_t i = 0; i < fitted.result.pairs.size(); ++i)
    EXPECT_TRUE(has("; pair " + std::to_string(i + 1) + ", ")) << i;
}

TEST(FitListing, EndsEveryLineAsAsked) {
  const Fitted fitted = TypeKWithPoints();
  const std::string lf = FitListingText(fitted.request, fitted.result, "\n");
  const std::string crlf = FitListingText(fitted.request, fitted.result, "\r\n");
  EXPECT_EQ(lf.find('\r'), std::string::npos);
  EXPECT_EQ(WithLineEnds(lf, "\r\n"), crlf);
  EXPECT_EQ(ReadBack(crlf, 2201), ReadBack(lf, 2201));
}

}  // namespace
}  // namespace zendrik::calibration
