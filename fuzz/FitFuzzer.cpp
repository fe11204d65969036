// The points reader and the fit on arbitrary bytes: the first eight choose the standard, up to
// two ranges inside it, the form of the points, the deviation's degree, both tolerances and the
// coefficients allowed; the rest is the points text. Besides holding up and ending in time, the
// reader names only lines it has, and every pair that a fit gives reads back from its file as
// the same pair, covers its range, and meets the tolerances as measured here once more (the
// reading, the inverse applied to the thermocouple's EMF, among them); and every EMF from the
// file's lowest inverse bound to its highest is held by some inverse.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calibration/Calibration.h"
#include "calibration/FitListing.h"
#include "calibration/PowerSeries.h"
#include "calibration/ReferenceFunction.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "fuzz/FuzzCheck.h"

namespace zendrik::fuzz {
namespace {

using namespace calibration;

constexpr std::size_t kSettingsBytes = 8;
constexpr std::int32_t kPairType = 2201;

// A temperature of the standard's range, in 256 steps.
double Within(const TemperatureRange& range, std::uint8_t byte) {
  return range.low + range.Span() * byte / 255.0;
}

FitRequest RequestOf(const std::uint8_t* settings) {
  FitRequest request;
  const auto standards = ReferenceStandards();
  const ReferenceStandard& standard = standards[settings[0] % standards.size()];
  request.standard = standard.letter;
  request.pairType = kPairType;
  request.pointForm = settings[1] & 1 ? PointForm::kError : PointForm::kEmf;
  const TemperatureRange published = PublishedRange(standard);
  const double a = Within(published, settings[2]), b = Within(published, settings[3]);
  request.ranges.push_back({std::min(a, b), std::max(a, b)});
  if (settings[1] & 2) {  // a second range above the first
    request.ranges.push_back({request.ranges[0].high, Within(published, settings[4])});
  }
  if (settings[5] % 5 < 4)
    request.degree = settings[5] % 5;
  request.tolerance = std::pow(10.0, -1 - settings[6] % 5);              // 0.1 to 1e-5 degC
  request.forwardTolerance = 5 * std::pow(10.0, -3 - settings[6] / 64);  // 5e-3 to 5e-6 mV
  request.maxCoefficients = 1 + settings[7] % kMaxCoefficients;
  return request;
}

// The pair's figures once more, on its own grid: the forward polynomial against the curve, the
// round trip and the reading, at the steps the fit measures at.
PairFigures Remeasured(const FitRequest& request, const FitResult& result,
                       const PolynomialPair& pair) {
  const ReferenceStandard& standard = *FindStandard(request.standard);
  PairFigures figures;
  const double low = pair.forward.lowerBound, high = pair.forward.upperBound;
  constexpr int kSteps = 10000;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = i == kSteps ? high : low + (high - low) * i / kSteps;
    const double curve =
        ReferenceEmf(standard, t) + PowerSeriesValue(result.deviation.coefficients, t);
    const double emf = PowerSeriesValue(pair.forward.coefficients, t);
    figures.forwardMax = std::max(figures.forwardMax, std::fabs(emf - curve));
    figures.roundTripMax = std::max(
        figures.roundTripMax, std::fabs(PowerSeriesValue(pair.inverse.coefficients, emf) - t));
    figures.readingMax = std::max(
        figures.readingMax, std::fabs(PowerSeriesValue(pair.inverse.coefficients, curve) - t));
  }
  return figures;
}

// No EMF between the lowest inverse bound and the highest without an inverse: the pairs' ranges
// meet end to end, and so must their inverses' bounds.
void CheckEveryEmfHeld(const std::vector<PolynomialPair>& pairs) {
  std::vector<std::pair<double, double>> bounds;
  for (const PolynomialPair& pair : pairs)
    bounds.emplace_back(pair.inverse.lowerBound, pair.inverse.upperBound);
  std::sort(bounds.begin(), bounds.end());
  double reach = bounds.front().second;
  for (const auto& [low, high] : bounds) {
    FUZZ_CHECK(low <= reach);
    reach = std::max(reach, high);
  }
}

void CheckFitted(const FitRequest& request, const FitResult& result) {
  FUZZ_CHECK(!result.pairs.empty());
  // Each requested range is covered by its pairs, end to end.
  for (std::size_t index = 0; index < request.ranges.size(); ++index) {
    double reached = request.ranges[index].low;
    for (const FittedPair& pair : result.pairs) {
      if (pair.rangeIndex != index)
        continue;
      FUZZ_CHECK(pair.range.low == reached ||
                 std::fabs(pair.range.low - reached) <= std::fabs(reached) * 1e-14);
      reached = pair.range.high;
    }
    FUZZ_CHECK(std::fabs(reached - request.ranges[index].high) <= std::fabs(reached) * 1e-14);
  }
  // The file reads back as the pairs, and they keep to the tolerances they state.
  Configuration configuration;
  ProbeRecord probe;
  probe.typeCode = kPairType;
  configuration.probes = {probe};
  std::istringstream text(FitListingText(request, result, "\n"));
  FUZZ_CHECK(ReadCoefficients(configuration, text) == read_result::kRead);
  FUZZ_CHECK(configuration.polynomialPairs.size() == result.pairs.size());
  for (std::size_t i = 0; i < result.pairs.size(); ++i) {
    const FittedPair& fitted = result.pairs[i];
    const PolynomialPair& read = configuration.polynomialPairs[i];
    FUZZ_CHECK(read == fitted.pair);
    FUZZ_CHECK(static_cast<int>(read.forward.coefficients.size()) <= request.maxCoefficients);
    FUZZ_CHECK(static_cast<int>(read.inverse.coefficients.size()) <= request.maxCoefficients);
    FUZZ_CHECK(fitted.figures.forwardMax <= request.forwardTolerance);
    FUZZ_CHECK(fitted.figures.forwardDegreesMax <= request.tolerance);
    FUZZ_CHECK(fitted.figures.roundTripMax <= request.tolerance);
    FUZZ_CHECK(fitted.figures.readingMax <= request.tolerance);
    const PairFigures again = Remeasured(request, result, read);
    FUZZ_CHECK(again.forwardMax <= request.forwardTolerance);
    FUZZ_CHECK(again.roundTripMax <= request.tolerance);
    FUZZ_CHECK(again.readingMax <= request.tolerance);
  }
  CheckEveryEmfHeld(configuration.polynomialPairs);
}

}  // namespace
}  // namespace zendrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zendrik::fuzz;
  using namespace zendrik::calibration;
  if (size < kSettingsBytes)
    return 0;
  FitRequest request = RequestOf(data);
  const std::string text(reinterpret_cast<const char*>(data) + kSettingsBytes,
                         size - kSettingsBytes);

  const PointsRead read = ReadPoints(text);
  FUZZ_CHECK(read.lines >= 0 && static_cast<std::size_t>(read.lines) <= text.size() + 1);
  int previous = 0;
  for (const CalibrationPoint& point : read.points) {
    FUZZ_CHECK(point.line > previous && point.line <= read.lines);
    FUZZ_CHECK(std::isfinite(point.temperature) && std::isfinite(point.value));
    previous = point.line;
  }
  if (read.problem) {
    FUZZ_CHECK(read.problem->line > previous && read.problem->line <= read.lines);
    FUZZ_CHECK(!read.problem->reason.empty());
    return 0;
  }
  request.points = read.points;
  if (request.points.empty())
    request.degree.reset();  // the standard function itself

  const FitResult result = Fit(request);
  switch (result.outcome) {
    case FitOutcome::kFitted:
      CheckFitted(request, result);
      break;
    case FitOutcome::kBadPoints: {
      const bool named = std::any_of(request.points.begin(), request.points.end(),
                                     [&](const auto& p) { return p.line == result.problemLine; });
      FUZZ_CHECK(named);
      FUZZ_CHECK(result.pairs.empty());
      break;
    }
    case FitOutcome::kToleranceNotMet:
      FUZZ_CHECK(result.pairs.empty());
      FUZZ_CHECK(!(result.shortfall.best.forwardMax <= request.forwardTolerance) ||
                 !(result.shortfall.best.forwardDegreesMax <= request.tolerance) ||
                 !(result.shortfall.best.readingMax <= request.tolerance) ||
                 !(result.shortfall.best.roundTripMax <= request.tolerance));
      break;
    case FitOutcome::kNoInverse:
    case FitOutcome::kBadRequest:  // a range of one temperature
      FUZZ_CHECK(result.pairs.empty() && !result.problem.empty());
      break;
  }
  return 0;
}
