/*
 * Turns typed text into a fit request and a list of points. ReadFitInputs fills the request one
 * input at a time and stops at the first problem, while ReadPointRows goes on through the whole
 * table and collects a problem for each bad cell. Both read decimal numbers through Number.
 * PastedCells cuts a pasted line into cells and shares the splitting in Pieces with the ranges
 * input.
 */
#include "operations/FitInputs.h"

#include <algorithm>
#include <charconv>

#include "calibration/Calibration.h"
#include "calibration/Messages.h"
#include "calibration/PointsText.h"
#include "calibration/ReferenceData.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using calibration::Trimmed;

// The pieces of `text` between any of `separators`, trimmed; empty ones kept when asked.
std::vector<std::string> Pieces(std::string_view text, std::string_view separators,
                                bool keepEmpty) {
  std::vector<std::string> pieces;
  // The loop also runs with start equal to the size, so "a;" gives "a" and an empty last piece
  // when empty ones are kept. When no separator is left, std::min turns npos into the size; start
  // then becomes size + 1 and the loop ends.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    const std::string_view piece = Trimmed(text.substr(start, end - start));
    if (keepEmpty || !piece.empty())
      pieces.emplace_back(piece);
    start = end + 1;
  }
  return pieces;
}

std::optional<double> Number(std::string_view text) {
  return calibration::ReadPointNumber(Trimmed(text), true);
}

// "-50:100" splits at index 3 into -50 and 100. Whether low lies below high is not checked here.
std::optional<calibration::TemperatureRange> Range(std::string_view text) {
  const auto colon = text.find(':', 1);  // the first character may be a minus sign
  if (colon == std::string_view::npos)
    return std::nullopt;
  const auto low = Number(text.substr(0, colon));
  const auto high = Number(text.substr(colon + 1));
  if (!low || !high)
    return std::nullopt;
  return calibration::TemperatureRange{*low, *high};
}

// A whole number as typed, or nothing.
std::optional<long long> Whole(std::string_view text) {
  long long value = 0;
  // The number has to use up the whole text, so "12a" is refused, as is a value too large for long
  // long. Nothing is trimmed here: callers pass text without blanks around it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// A pair type as the field shows it: the number, maybe followed by the probes' names.
std::string_view PairTypeNumber(std::string_view text) {
  // "2502 (Flue gas)" gives "2502": the number ends at the first blank, tab or opening
  // parenthesis.
  text = Trimmed(text);
  return text.substr(0, std::min(text.find_first_of(" \t("), text.size()));
}

InputProblem Problem(FitInput input, const char* label, const std::string& reason) {
  return {input, messages::InputProblem(label, reason)};
}

}  // namespace

ReadInputs ReadFitInputs(const FitSettings& inputs) {
  ReadInputs read;
  calibration::FitRequest& request = read.request;
  // Returns a copy of what was read so far, so a result with a problem holds a request that is
  // only partly filled. Look at the problem before using the request.
  const auto refuse = [&](FitInput input, const char* label, const std::string& reason) {
    read.problem = Problem(input, label, reason);
    return read;
  };
  // Each input is added to a request whose other inputs are valid, so that the core's checks
  // say which of them is not.
  const std::string_view standard = Trimmed(inputs.standard);
  // The size is tested first, so that standard[0] is not read from an empty text.
  if (standard.size() != 1 || calibration::FindStandard(standard[0]) == nullptr) {
    return refuse(FitInput::kStandard, messages::kStandardInput,
                  calibration::message::UnknownStandard(standard));
  }
  request.standard = standard[0];

  // Blanks separate ranges, so none may stand around the colon: "0 : 100" falls into three pieces
  // and is refused at "0". A comma does not separate.
  for (const std::string& text : Pieces(inputs.ranges, " \t\r\n\v\f;", false)) {
    const auto range = Range(text);
    if (!range)
      return refuse(FitInput::kRanges, messages::kRangesInput, messages::NotARange(text));
    request.ranges.push_back(*range);
  }
  // Asked once, after the loop, so an input without any range reaches this check too.
  if (auto problem = calibration::RequestProblem(request))
    return refuse(FitInput::kRanges, messages::kRangesInput, *problem);

  const std::string_view pairType = PairTypeNumber(inputs.pairType);
  if (pairType.empty())
    return refuse(FitInput::kPairType, messages::kPairTypeInput, messages::kNoPairType);
  const auto code = Whole(pairType);
  if (!code)
    return refuse(FitInput::kPairType, messages::kPairTypeInput,
                  calibration::message::NotANumber(pairType));
  // Checked while still a long long: narrowed first, 4294967296 would wrap to 0 and pass as a type
  // code.
  if (*code < 0 || *code > 65535) {
    return refuse(FitInput::kPairType, messages::kPairTypeInput,
                  calibration::message::NotATypeCode(*code));
  }
  request.pairType = static_cast<std::int32_t>(*code);

  const std::string_view degree = Trimmed(inputs.degree);
  // An empty input and the automatic choice both leave the request's degree at its default.
  if (!degree.empty() && degree != messages::kAutomaticDegree) {
    const auto whole = Whole(degree);
    if (!whole)
      return refuse(FitInput::kDegree, messages::kDegreeInput,
                    calibration::message::NotANumber(degree));
    // Kept within reach of int; the core says which degrees it takes.
    request.degree = static_cast<int>(std::clamp<long long>(*whole, -1, 4));
    // By now a typed 99 has become 4 and a typed -7 has become -1, so any message here is about
    // the limited value, not the typed one.
    if (auto problem = calibration::RequestProblem(request))
      return refuse(FitInput::kDegree, messages::kDegreeInput, *problem);
  }

  const auto tolerance = Number(inputs.tolerance);
  if (!tolerance)
    return refuse(FitInput::kTolerance, messages::kToleranceInput,
                  calibration::message::NotANumber(Trimmed(inputs.tolerance)));
  request.tolerance = *tolerance;
  if (auto problem = calibration::RequestProblem(request))
    return refuse(FitInput::kTolerance, messages::kToleranceInput, *problem);

  const auto forward = Number(inputs.forwardTolerance);
  if (!forward)
    return refuse(FitInput::kForwardTolerance, messages::kForwardToleranceInput,
                  calibration::message::NotANumber(Trimmed(inputs.forwardTolerance)));
  request.forwardTolerance = *forward;
  if (auto problem = calibration::RequestProblem(request))
    return refuse(FitInput::kForwardTolerance, messages::kForwardToleranceInput, *problem);
  return read;
}

const char* ValueColumnName(calibration::PointForm form) {
  return form == calibration::PointForm::kError ? messages::kErrorColumn : messages::kEmfColumn;
}

ReadTable ReadPointRows(const std::vector<PointRow>& rows, calibration::PointForm form) {
  ReadTable read;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view texts[] = {Trimmed(rows[r].temperature), Trimmed(rows[r].value)};
    // A skipped row still counts: the points and problems after it keep their own row numbers.
    if (texts[0].empty() && texts[1].empty())
      continue;
    double numbers[2] = {};
    bool whole = true;
    // The loop does not stop at a bad cell, so a row with two of them reports both.
    for (int c = 0; c < 2; ++c) {
      const PointColumn column = c == 0 ? PointColumn::kTemperature : PointColumn::kValue;
      const char* name = c == 0 ? messages::kTemperatureColumn : ValueColumnName(form);
      const auto number = Number(texts[c]);
      if (number) {
        numbers[c] = *number;
        continue;
      }
      whole = false;
      // An empty cell here has a filled neighbour, as rows with both empty were skipped above.
      const std::string reason = texts[c].empty() ? std::string(messages::kHalfAPoint)
                                                  : calibration::message::NotANumber(texts[c]);
      // The problem keeps the row counted from 0 for the program, while its message counts from 1
      // for the reader.
      read.problems.push_back({r, column, messages::CellProblem(r + 1, name, reason)});
    }
    if (whole)
      read.points.push_back({numbers[0], numbers[1], static_cast<int>(r + 1)});
  }
  return read;
}

std::vector<std::string> PastedCells(std::string_view line) {
  // The order of the tests matters: in a line with tabs, semicolons and blanks belong to the
  // cells. Empty cells are kept so that columns stay in place: a tab followed by 5 gives an empty
  // cell and "5".
  if (line.find('\t') != std::string_view::npos)
    return Pieces(line, "\t", true);
  if (line.find(';') != std::string_view::npos)
    return Pieces(line, ";", true);
  // Blanks may come in runs, so empty pieces are dropped; an empty line gives no cells.
  return Pieces(line, " \r\v\f", false);
}

}  // namespace zendrik
