/*
 * Turns a fit request into polynomial pairs or a refusal that says why not. Fit checks the
 * request, then the points, fits a deviation if there are points, and builds one curve from the
 * reference and that deviation. The curve must rise over every range before any range is fitted.
 * The first problem ends the work, so a result holds pairs for all ranges or for none. The order
 * of the checks matters: the points are judged against a standard that RequestProblem has already
 * found.
 */
#include "calibration/Calibration.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "calibration/Deviation.h"
#include "calibration/Measurements.h"
#include "calibration/Messages.h"
#include "calibration/RangeFit.h"
#include "calibration/ReferenceFunction.h"

namespace zendrik::calibration {
namespace {

// isfinite refuses infinity and NaN, which a tolerance parsed from text could hold.
bool PositiveNumber(double value) {
  return std::isfinite(value) && value > 0;
}

std::optional<std::string> RangeProblem(const TemperatureRange& range,
                                        const ReferenceStandard& standard) {
  // The negated comparison also catches NaN, which compares false with everything. A range from 0
  // to infinity is in order and needs the isfinite tests.
  if (!(range.low < range.high) || !std::isfinite(range.low) || !std::isfinite(range.high))
    return message::RangeNotInOrder(range);
  if (range.Span() < kNarrowestRange)
    return message::RangeTooNarrow(range);
  const TemperatureRange published = PublishedRange(standard);
  if (!range.Within(published))
    return message::RangeOutsideStandard(range, standard.letter, published);
  return std::nullopt;
}

// Where the curve stops rising over the range: the first turn, or (when it falls from the
// start) where it turns back up.
std::optional<Turn> TurnOver(const ThermocoupleCurve& curve, const TemperatureRange& range) {
  const MeasureGrid grid(curve, range);
  const auto fall = FirstFall(grid.temperatures, grid.emfs);
  if (!fall)
    return std::nullopt;
  if (*fall > range.low)
    return Turn{range, *fall, false};
  // The curve falls from the start, so the first rising step marks the turn: EMFs 5, 3, 4 at 0,
  // 10, 20 give 10, the temperature before the rise.
  for (std::size_t i = 1; i < grid.emfs.size(); ++i) {
    if (grid.emfs[i] > grid.emfs[i - 1])
      return Turn{range, grid.temperatures[i - 1], false};
  }
  // No step rises anywhere on the grid, so there is no turning point to name; the flag says so.
  return Turn{range, range.low, true};
}

FitResult Refused(FitOutcome outcome, std::string problem, int line = 0) {
  FitResult result;
  result.outcome = outcome;
  result.problem = std::move(problem);
  result.problemLine = line;
  return result;
}

FitSettings SettingsOf(const FitRequest& request) {
  return {request.tolerance, request.forwardTolerance, request.maxCoefficients, request.pairType};
}

}  // namespace

// Without a requested degree, one point gives 0 (a constant offset), two give 1, and three or more
// give 2. No points would give -1, which is raised to 0.
int DeviationDegree(const FitRequest& request) {
  if (request.degree)
    return *request.degree;
  const int points = static_cast<int>(request.points.size());
  return std::max(0, std::min(points - 1, kDefaultDeviationDegreeCap));
}

// Reports the first problem only. The standard is looked up before the ranges because each range
// is held against its published limits.
std::optional<std::string> RequestProblem(const FitRequest& request) {
  const ReferenceStandard* standard = FindStandard(request.standard);
  if (standard == nullptr)
    return message::UnknownStandard(std::string(1, request.standard));
  if (request.ranges.empty())
    return std::string(message::kNoRange);
  for (const TemperatureRange& range : request.ranges) {
    if (auto problem = RangeProblem(range, *standard))
      return problem;
  }
  // The type code has to fit in 16 unsigned bits, although the field is wider and signed.
  if (request.pairType < 0 || request.pairType > 65535)
    return message::NotATypeCode(request.pairType);
  if (!PositiveNumber(request.tolerance))
    return std::string(message::kBadTolerance);
  if (!PositiveNumber(request.forwardTolerance))
    return std::string(message::kBadForwardTolerance);
  if (request.maxCoefficients < 1 || request.maxCoefficients > kMaxCoefficients)
    return std::string(message::kBadMaxCoefficients);
  if (request.degree && (*request.degree < 0 || *request.degree > kMaxDeviationDegree))
    return std::string(message::kBadDegree);
  return std::nullopt;
}

std::optional<PointsProblem> ProblemWithPoints(const FitRequest& request) {
  // Dereferenced without a test: RequestProblem must have accepted the request first.
  const ReferenceStandard& standard = *FindStandard(request.standard);
  const TemperatureRange published = PublishedRange(standard);
  std::map<double, int> lines;  // of the points so far, by temperature
  for (const CalibrationPoint& point : request.points) {
    const double t = point.temperature;
    const bool inRange = std::any_of(request.ranges.begin(), request.ranges.end(),
                                     [&](const TemperatureRange& range) { return range.Holds(t); });
    if (!inRange)
      return PointsProblem{point.line, message::OutsideEveryRange(t), PointPart::kTemperature};
    // An error point is later turned into an EMF by evaluating the reference function at t +
    // error, so that temperature has to lie in the published range too: a point at 100 with error
    // 2 needs 102.
    if (request.pointForm == PointForm::kError && !published.Holds(t + point.value)) {
      return PointsProblem{
          point.line, message::ReadsOutsideStandard(t, t + point.value, standard.letter, published),
          PointPart::kValue};
    }
    // emplace leaves an existing entry alone, so on a duplicate first->second is still the line of
    // the earlier point. Temperatures match only when exactly equal.
    if (const auto [first, added] = lines.emplace(t, point.line); !added)
      return PointsProblem{point.line, message::SecondPointAt(t, first->second),
                           PointPart::kTemperature};
  }
  // A polynomial of degree 2 needs 3 points. The default degree never asks for more than there
  // are, so this refuses only a requested degree. An empty list passes, since it means the
  // standard function itself.
  const int degree = DeviationDegree(request);
  if (!request.points.empty() && request.points.size() < static_cast<std::size_t>(degree) + 1) {
    return PointsProblem{request.points.back().line,
                         message::TooFewPoints(request.points.size(), degree)};
  }
  return std::nullopt;
}

FitResult Fit(const FitRequest& request) {
  if (auto problem = RequestProblem(request))
    return Refused(FitOutcome::kBadRequest, std::move(*problem));
  // ProblemWithPoints lets an empty list through, so a degree with nothing to fit has to be caught
  // here.
  if (request.degree && request.points.empty())
    return Refused(FitOutcome::kBadRequest, message::kDegreeWithoutPoints);
  if (auto problem = ProblemWithPoints(request))
    return Refused(FitOutcome::kBadPoints, std::move(problem->reason), problem->line);

  const ReferenceStandard& standard = *FindStandard(request.standard);
  FitResult result;
  if (!request.points.empty()) {
    result.deviation =
        FitDeviation(standard, request.pointForm, request.points, DeviationDegree(request));
  }
  const ThermocoupleCurve curve(standard, result.deviation.coefficients);
  // An inverse needs one temperature for each EMF, so the curve must not turn. All ranges are
  // tested before the first fit, so a bad last range is reported without fitting the others.
  for (const TemperatureRange& range : request.ranges) {
    if (const auto turn = TurnOver(curve, range)) {
      FitResult refused = Refused(FitOutcome::kNoInverse, message::NoInverse(*turn));
      refused.turn = *turn;
      return refused;
    }
  }

  const FitSettings settings = SettingsOf(request);
  for (std::size_t index = 0; index < request.ranges.size(); ++index) {
    const TemperatureRange& range = request.ranges[index];
    RangeFit fit = FitRange(curve, range, settings);
    if (!fit.met) {
      // The failed result carries the shortfall and the deviation, but not the pairs already
      // fitted for earlier ranges.
      FitResult failed =
          Refused(FitOutcome::kToleranceNotMet,
                  message::CannotMeet(fit.shortfall, request.tolerance, request.forwardTolerance));
      failed.shortfall = fit.shortfall;
      failed.deviation = std::move(result.deviation);
      return failed;
    }
    for (FittedPair& pair : fit.pairs) {
      // Pairs of a split range share its index: a first range split in two and a second left whole
      // give 0, 0, 1.
      pair.rangeIndex = index;
      result.pairs.push_back(std::move(pair));
    }
    if (!fit.splits.empty()) {
      result.splits.push_back({index, fit.splits, fit.publishedSplits});
      result.notes.push_back(message::SplitNote(range, result.splits.back()));
    }
  }
  return result;
}

}  // namespace zendrik::calibration
