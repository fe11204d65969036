// The picture of a fit is drawn from the fit's data: a plot for each pair, a mark for each point
// in the pair's range, and the tolerance and the pair's figures written on it.

#include <gtest/gtest.h>

#include "calibration/Calibration.h"
#include "calibration/ReferenceFunction.h"
#include "operations/FitSvg.h"

namespace zendrik {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

calibration::FitRequest TypeKRequest() {
  calibration::FitRequest request;
  request.standard = 'K';
  request.ranges = {{-200, 0}, {0, 1372}};  // three pairs: the second range splits at 500
  request.pairType = 2201;
  const auto& k = *calibration::FindStandard('K');
  int line = 1;
  for (const double t : {-150.0, -50.0, 100.0, 200.0, 700.0})
    request.points.push_back({t, calibration::ReferenceEmf(k, t) + 0.01, line++});
  return request;
}

TEST(FitSvg, DrawsEachPairWithThePointsInItsRange) {
  const calibration::FitRequest request = TypeKRequest();
  const calibration::FitResult result = calibration::Fit(request);
  ASSERT_EQ(result.outcome, calibration::FitOutcome::kFitted) << result.problem;
  ASSERT_EQ(result.pairs.size(), 3u);
  const std::string svg = FitSvg(request, result, "type K: <certificate> & more");

  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(Count(svg, "<title>type K: &lt;certificate&gt; &amp; more</title>"), 1u);
  EXPECT_EQ(Count(svg, "<g>"), 3u);
  // Two points below 0 degC, two in the pair up to 500 degC, one above.
  EXPECT_EQ(Count(svg, "<circle "), 5u);
  EXPECT_EQ(Count(svg, "circles: 2 of the points"), 2u);
  EXPECT_EQ(Count(svg, "circles: 1 of the points"), 1u);
  // The reading error of each pair (the round trip thinner behind it) against the tolerance, and
  // its worst point marked.
  EXPECT_EQ(Count(svg,
                  "\xC2\xB1"
                  "0.01 \xC2\xB0"
                  "C"),
            3u);
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 6u);
  EXPECT_EQ(Count(svg, "<path d=\"M "), 3u);
  for (std::size_t i = 0; i < result.pairs.size(); ++i)
    EXPECT_EQ(Count(svg, "pair " + std::to_string(i + 1) + ": type 2201 "), 1u) << i;
}

TEST(FitSvg, SaysWhenThereWereNoPoints) {
  calibration::FitRequest request;
  request.standard = 'T';
  request.ranges = {{0, 400}};
  const calibration::FitResult result = calibration::Fit(request);
  ASSERT_EQ(result.outcome, calibration::FitOutcome::kFitted) << result.problem;
  const std::string svg = FitSvg(request, result, "type T");
  EXPECT_EQ(Count(svg, "no points: the standard function itself"), 1u);
  EXPECT_EQ(Count(svg, "<circle "), 0u);
  // Every coordinate is a number.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace zendrik
