#pragma once

// The inputs and the points table of Make Coefficients read into a fit's request, with the first
// input that is not whole and every cell that is not. Numbers may have a decimal comma, as the
// spreadsheets of German users write them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/FitRequest.h"
#include "operations/CoefficientMaker.h"

namespace zendrik {

struct ReadInputs {
  calibration::FitRequest request;  // without points
  std::optional<InputProblem> problem;
};

// The inputs in the window's order; the first that is not whole stops the reading.
ReadInputs ReadFitInputs(const FitSettings& inputs);

struct ReadTable {
  std::vector<calibration::CalibrationPoint> points;  // each with its row (from 1) as its line
  std::vector<CellProblem> problems;
};

// Every row with a number in it is a point; a row left empty is skipped.
ReadTable ReadPointRows(const std::vector<PointRow>& rows, calibration::PointForm form);

// The heading of the points' second column.
const char* ValueColumnName(calibration::PointForm form);

// One pasted line as cells: split at tabs, else at semicolons, else at runs of blanks.
std::vector<std::string> PastedCells(std::string_view line);

}  // namespace zendrik
