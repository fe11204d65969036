#pragma once

// The points of a calibration as text: one point a line, the temperature (degC) and then the
// EMF (mV) or the error (degC). Fields are separated by white space, "," , ";" or tabs. "#"
// starts a comment anywhere; a line whose first character other than white space is ";" is a
// comment line, as in coefficients files. Where a line's fields are separated by ";" or tabs, a
// decimal comma reads as a decimal point ("100;4,096", as spreadsheets in a German locale write).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/FitRequest.h"

namespace zendrik::calibration {

// Which part of a point a problem lies in, so that a table of points can mark its cell.
enum class PointPart {
  kLine,         // the point as a whole, or what the points lack
  kTemperature,  // its first number
  kValue,        // its second: the EMF or the error
};

// A line that cannot be used, and why.
struct PointsProblem {
  int line = 0;  // 1-based
  std::string reason;
  PointPart part = PointPart::kLine;
};

struct PointsRead {
  std::vector<CalibrationPoint> points;  // in the order of their lines
  int lines = 0;                         // lines in the text
  std::optional<PointsProblem> problem;  // the first line that is not a point, comment or blank
};

PointsRead ReadPoints(std::string_view text);

// The text without the blanks (space, tab, CR, VT, FF) at either end.
std::string_view Trimmed(std::string_view text);

// Reads a number as the points text writes it: an optional sign, digits with an optional fraction
// (a decimal comma when `decimalComma`), an optional exponent. Nothing else, and only finite.
std::optional<double> ReadPointNumber(std::string_view field, bool decimalComma);

}  // namespace zendrik::calibration
