/*
 * Turns typed fit inputs and a table of points into fitted polynomial pairs and writes them as a
 * coefficients file. The constructor fills the inputs from remembered settings and Paste fills the
 * table. Evaluate reads both afresh, stops at the first stage that finds a problem, and otherwise
 * fits and describes the result in m_outcome. m_request and m_result keep what that run used; Save
 * evaluates again and writes from them, so the file matches the inputs of that moment.
 */
#include "operations/CoefficientMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calibration/Calibration.h"
#include "calibration/FitListing.h"
#include "calibration/Messages.h"
#include "coeftext/NumberText.h"
#include "fileio/Files.h"
#include "fileio/TextLineEnd.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/FitInputs.h"
#include "operations/FitPlot.h"
#include "operations/ListingName.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using calibration::FitOutcome;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

FitSettings Defaults() {
  FitSettings defaults;
  defaults.standard = "K";
  defaults.tolerance = RoundedText(calibration::kDefaultRoundTripTolerance, 6);
  defaults.forwardTolerance = RoundedText(calibration::kDefaultForwardTolerance, 6);
  defaults.pointForm = kEmfPointForm;
  return defaults;
}

std::string Degrees(double t) {
  return RoundedText(t, 6) + " " + calibration::message::kDegrees;
}

FitRow PairRow(std::size_t number, const calibration::FittedPair& pair,
               const calibration::FitRequest& request) {
  const calibration::PairFigures& figures = pair.figures;
  // All four maxima must stay within their limits, equality included: the forward EMF error is
  // held to forwardTolerance, the three errors in degrees to tolerance. A NaN compares false and
  // so fails the pair.
  const bool met = figures.forwardMax <= request.forwardTolerance &&
                   figures.forwardDegreesMax <= request.tolerance &&
                   figures.readingMax <= request.tolerance &&
                   figures.roundTripMax <= request.tolerance;
  return {
      std::to_string(number),
      calibration::message::RangeText(pair.range),
      std::to_string(pair.pair.forward.coefficients.size()) + " + " +
          std::to_string(pair.pair.inverse.coefficients.size()),
      "max " + RoundedText(figures.readingMax, 2) + " at " + RoundedText(figures.readingAt, 6),
      "max " + RoundedText(figures.forwardMax, 2) + " at " + RoundedText(figures.forwardAt, 6) +
          "; " + RoundedText(figures.forwardDegreesMax, 2) + " at " +
          RoundedText(figures.forwardDegreesAt, 6),
      "max " + RoundedText(figures.roundTripMax, 2) + " at " + RoundedText(figures.roundTripAt, 6),
      met};
}

// The best that a range came to, in the row of a pair that could not be made.
FitRow ShortfallRow(const calibration::Shortfall& shortfall) {
  const calibration::PairFigures& best = shortfall.best;
  // A reading that is not finite is taken to mean that no inverse was made, so both figures that
  // depend on one say so and only the forward figures are quoted.
  const bool inverse = std::isfinite(best.readingMax);
  return {
      "-",
      calibration::message::RangeText(shortfall.piece),
      "",
      inverse ? "best max " + RoundedText(best.readingMax, 2) : "no inverse",
      "best max " + RoundedText(best.forwardMax, 2) + "; " + RoundedText(best.forwardDegreesMax, 2),
      inverse ? "best max " + RoundedText(best.roundTripMax, 2) : "no inverse",
      false};
}

FitRow TurnRow(const calibration::Turn& turn) {
  return {"-",
          calibration::message::RangeText(turn.range),
          "",
          "",
          "",
          turn.fallsThroughout ? "no inverse: falls throughout"
                               : "no inverse: turns at " + RoundedText(turn.at, 6),
          false};
}

// What would help a fit that failed: a split or a range that leaves out what cannot be held, a
// deviation function of lower degree where the points' function may be what bends the curve.
std::string Help(const calibration::FitRequest& request, const calibration::FitResult& result) {
  std::vector<std::string> parts;
  if (result.outcome == FitOutcome::kNoInverse) {
    parts.push_back(result.turn.fallsThroughout
                        ? messages::LeaveOutHelp(calibration::message::RangeText(result.turn.range))
                        : messages::OneSideHelp(Degrees(result.turn.at)));
  } else if (result.shortfall.tooMany > 0) {
    // With tooMany above zero the advice is to split the whole range; otherwise it is to leave out
    // just the piece that fell short.
    parts.push_back(messages::SplitHelp(calibration::message::RangeText(result.shortfall.range)));
  } else {
    parts.push_back(
        messages::LeaveOutHelp(calibration::message::RangeText(result.shortfall.piece)));
  }
  const int degree = calibration::DeviationDegree(request);
  // Degree 0 cannot be lowered, and without points there is no deviation function to blame.
  if (!request.points.empty() && degree > 0)
    parts.push_back(messages::LowerDegreeHelp(degree));
  // A larger tolerance cannot give an inverse to a curve that turns, so it is suggested only where
  // the tolerance was missed.
  if (result.outcome == FitOutcome::kToleranceNotMet)
    parts.push_back(messages::kLargerToleranceHelp);
  return messages::WhatWouldHelp(parts);
}

std::string FigureTitle(const calibration::FitRequest& request) {
  const std::string type = std::string("type ") + request.standard;
  if (request.points.empty())
    return type + ": the standard function";
  return type + ": " + std::to_string(request.points.size()) +
         (request.points.size() == 1 ? " point" : " points");
}

}  // namespace

std::vector<std::string> DegreeChoices() {
  std::vector<std::string> choices{messages::kAutomaticDegree};
  for (int degree = 0; degree <= calibration::kMaxDeviationDegree; ++degree)
    choices.push_back(std::to_string(degree));
  return choices;
}

std::vector<std::string> FitRowCells(const FitRow& row) {
  return {row.pair,    row.range,     row.coefficients, row.reading,
          row.forward, row.roundTrip, messages::ResultText(row.passed)};
}

// The services are kept by reference and used again in Save, so they must outlive this object.
CoefficientMaker::CoefficientMaker(DialogServices& services, std::vector<PairTypeOffer> offers,
                                   std::string proposedName)
    : m_services(services), m_offers(std::move(offers)), m_proposedName(std::move(proposedName)) {
  const FitSettings remembered = m_services.ReadFitSettings();
  inputs = Defaults();
  // Only texts that are not empty replace the defaults, so a setting that was never stored keeps
  // its default.
  for (const FitSettingField& field : kFitSettingFields) {
    if (!(remembered.*field.field).empty())
      inputs.*field.field = remembered.*field.field;
  }
  // Convert stores pairs only for a type code of the source's probes: a remembered type that
  // none of them has gives way to theirs.
  const auto offered = [&](const std::string& text) {
    // Compares the decimal text exactly: "2201" matches the code 2201, but "02201" does not.
    return std::any_of(m_offers.begin(), m_offers.end(), [&](const PairTypeOffer& offer) {
      return std::to_string(offer.typeCode) == text;
    });
  };
  // Without offers there is nothing to fall back to, and a remembered type stays. The note is set
  // only when a remembered type is replaced, not when the field was simply empty.
  if (!m_offers.empty() && !offered(inputs.pairType)) {
    if (!remembered.pairType.empty())
      m_pairTypeNote = messages::PairTypeFallback(remembered.pairType, OfferText(m_offers.front()));
    inputs.pairType = std::to_string(m_offers.front().typeCode);
  }
  pointForm = inputs.pointForm == kErrorPointForm ? calibration::PointForm::kError
                                                  : calibration::PointForm::kEmf;
  // A remembered degree that the list does not hold is automatic from now on.
  const std::vector<std::string> degrees = DegreeChoices();
  // The search starts after the first entry, which is the label for automatic and not a degree. An
  // empty text is what stands for automatic in the inputs.
  if (std::find(degrees.begin() + 1, degrees.end(), inputs.degree) == degrees.end())
    inputs.degree.clear();
}

std::size_t CoefficientMaker::Paste(std::size_t row, PointColumn column, std::string_view text) {
  // Left in place, the mark would become part of the first cell's text.
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  std::size_t filled = 0;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack a line end: find then gives npos, min cuts that to the text's size,
    // and start moves past the end, which stops the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    // Skipped lines do not count in filled, so they take up no table row and the points around
    // them land in adjacent rows.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
      continue;
    // Grows only when a line is really stored. Pasting at row 3 with 2 lines already filled writes
    // rows[5], which needs a size of 6.
    if (rows.size() <= row + filled)
      rows.resize(row + filled + 1);
    PointRow& target = rows[row + filled];
    // A paste into the value column starts at 1, so only the first cell of each line is used. A
    // cell that the line does not have leaves the table's old text standing.
    std::size_t c = column == PointColumn::kTemperature ? 0 : 1;
    for (const std::string& cell : PastedCells(line)) {
      if (c > 1)
        break;
      (c == 0 ? target.temperature : target.value) = cell;
      ++c;
    }
    ++filled;
  }
  return filled;
}

const MakerOutcome& CoefficientMaker::Evaluate() {
  // This resets m_outcome, so the pair type's note can be put in front only afterwards. That note
  // is set only when there are offers, so front() has an element to return.
  EvaluateInputs();
  // Said for as long as the pair type is the one taken in place of the remembered one.
  if (!m_pairTypeNote.empty() && inputs.pairType == std::to_string(m_offers.front().typeCode)) {
    m_outcome.note = m_pairTypeNote + (m_outcome.note.empty() ? "" : "\n") + m_outcome.note;
  }
  return m_outcome;
}

void CoefficientMaker::EvaluateInputs() {
  // Clearing everything first means that an early return below leaves no rows, figure or
  // permission to save from the previous fit.
  m_outcome = MakerOutcome();
  m_outcome.residuals.assign(rows.size(), {});
  m_result = calibration::FitResult();

  ReadInputs read = ReadFitInputs(inputs);
  // The table is read before any input problem is returned, so bad cells are marked even when the
  // status line speaks of an input.
  const ReadTable table = ReadPointRows(rows, pointForm);
  m_outcome.cellProblems = table.problems;
  m_request = std::move(read.request);
  // Has to follow the move, which replaces the whole request, or the point form and the points
  // would be lost.
  m_request.pointForm = pointForm;
  m_request.points = table.points;
  if (read.problem) {
    m_outcome.inputProblem = read.problem;
    m_outcome.status = read.problem->reason;
    return;
  }
  if (!table.problems.empty()) {
    m_outcome.status = table.problems.front().reason;
    return;
  }
  if (m_request.degree && m_request.points.empty()) {
    m_outcome.inputProblem = InputProblem{
        FitInput::kDegree,
        messages::InputProblem(messages::kDegreeInput, calibration::message::kDegreeWithoutPoints)};
    m_outcome.status = m_outcome.inputProblem->reason;
    return;
  }
  if (const auto problem = calibration::ProblemWithPoints(m_request)) {
    const auto row = static_cast<std::size_t>(problem->line - 1);
    // A problem with the line as a whole belongs to neither column, so it goes to the status alone
    // and marks no cell.
    if (problem->part == calibration::PointPart::kLine) {
      m_outcome.status = problem->reason;
      return;
    }
    const bool temperature = problem->part == calibration::PointPart::kTemperature;
    m_outcome.status = messages::CellProblem(
        row + 1, temperature ? messages::kTemperatureColumn : ValueColumnName(pointForm),
        problem->reason);
    m_outcome.cellProblems.push_back(
        {row, temperature ? PointColumn::kTemperature : PointColumn::kValue, m_outcome.status});
    return;
  }

  m_result = calibration::Fit(m_request);
  // Set before the switch so that the failing outcomes return with the fit's own reason; a
  // successful fit replaces it further down.
  m_outcome.status = m_result.problem;
  switch (m_result.outcome) {
    case FitOutcome::kFitted:
      break;
    case FitOutcome::kNoInverse:
      m_outcome.rows.push_back(TurnRow(m_result.turn));
      m_outcome.note = Help(m_request, m_result);
      return;
    case FitOutcome::kToleranceNotMet:
      m_outcome.rows.push_back(ShortfallRow(m_result.shortfall));
      m_outcome.note = Help(m_request, m_result);
      return;
    case FitOutcome::kBadRequest:
    case FitOutcome::kBadPoints:
      return;  // the checks above leave nothing else for the fit to refuse
  }
  for (std::size_t i = 0; i < m_result.pairs.size(); ++i)
    m_outcome.rows.push_back(PairRow(i + 1, m_result.pairs[i], m_request));
  // Residuals are placed by the point's line, not by their order in the list, so a table row that
  // is no point keeps its empty texts.
  for (const calibration::PointResidual& residual : m_result.deviation.residuals) {
    const auto row = static_cast<std::size_t>(residual.point.line - 1);
    if (row < m_outcome.residuals.size()) {
      m_outcome.residuals[row] = {RoundedText(residual.residual, 3),
                                  RoundedText(residual.residualDegrees, 3)};
    }
  }
  m_outcome.status = messages::Fitted(m_result.pairs.size(), m_request.points.size());
  for (const std::string& note : m_result.notes)
    m_outcome.note += (m_outcome.note.empty() ? "" : "\n") + note;
  m_outcome.figure = FitFigure(m_request, m_result, FigureTitle(m_request));
  // One row over its limits is enough to block saving, even though the fit itself succeeded.
  m_outcome.canSave = std::all_of(m_outcome.rows.begin(), m_outcome.rows.end(),
                                  [](const FitRow& row) { return row.passed; });
}

std::optional<std::string> CoefficientMaker::Save() {
  // Evaluating again brings m_request and m_result up to date with the inputs, since the file's
  // text is built from those two.
  if (!Evaluate().canSave)
    return std::nullopt;
  const auto path = AskListingName(m_services, m_proposedName);
  if (!path)
    return std::nullopt;
  // Declared outside the try block so that the handler can still name the file being written.
  const messages::Activity activity{messages::Activity::kWriting, *path};
  try {
    const std::string text = calibration::FitListingText(m_request, m_result, fileio::kTextLineEnd);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // A write can fail in two ways, by returning false or by throwing. Both show a message and
    // return before the settings, the proposed name or the saved path change.
    if (!fileio::ReplaceFile(*path, {data, text.size()}, fileio::Permissions::kKeep)) {
      m_services.ShowMessage(messages::ListingWriteProblem(*path),
                             details::WriteFailure(*path, fileio::Permissions::kKeep));
      return std::nullopt;
    }
  } catch (...) {
    m_services.ShowMessage(messages::CurrentFailure(activity));
    return std::nullopt;
  }
  // The pair type as its number: the probes' names that an offer shows are the source's.
  FitSettings remembered = inputs;
  remembered.pairType = std::to_string(m_request.pairType);
  // The choice in use lives in the pointForm member; the text in inputs is read only by the
  // constructor, so it is brought up to date here.
  remembered.pointForm =
      pointForm == calibration::PointForm::kError ? kErrorPointForm : kEmfPointForm;
  // Not remembering them would cost a retyping at most, so a store that fails is not reported.
  m_services.StoreFitSettings(remembered);
  // The next Save dialog starts from the file just written.
  m_proposedName = *path;
  m_saved = *path;
  return m_saved;
}

}  // namespace zendrik
