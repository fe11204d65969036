#pragma once

// The texts of the fitting core, for people: why a request, a point or a range cannot be
// fitted, and what a fit did. One place, so that tests and front ends compare against them.

#include <cstddef>
#include <string>
#include <string_view>

#include "calibration/FitResult.h"
#include "calibration/TemperatureRange.h"

namespace zendrik::calibration::message {

inline constexpr char kDegrees[] =
    "\xC2\xB0"
    "C";  // in UTF-8

// "[-200, 0]": a range as people read it, each end in its shortest exact form.
std::string RangeText(const TemperatureRange& range);

// The points.
std::string FieldCount(std::size_t fields);
std::string NotANumber(std::string_view field);
std::string OutsideEveryRange(double temperature);
std::string ReadsOutsideStandard(double temperature, double reading, char standard,
                                 const TemperatureRange& published);
std::string SecondPointAt(double temperature, int firstLine);
std::string TooFewPoints(std::size_t points, int degree);

// The request.
std::string UnknownStandard(std::string_view standard);
inline constexpr char kNoRange[] = "no range to fit";
std::string RangeNotInOrder(const TemperatureRange& range);
std::string RangeTooNarrow(const TemperatureRange& range);
std::string RangeOutsideStandard(const TemperatureRange& range, char standard,
                                 const TemperatureRange& published);
std::string NotATypeCode(long long pairType);
inline constexpr char kBadTolerance[] = "the tolerance must be a number above 0";
inline constexpr char kBadForwardTolerance[] = "the forward tolerance must be a number above 0";
inline constexpr char kBadMaxCoefficients[] = "a polynomial may have 1 to 15 coefficients";
inline constexpr char kBadDegree[] = "the deviation function's degree must be 0 to 3";
inline constexpr char kDegreeWithoutPoints[] = "a deviation function's degree needs points";

// The curve and the fit.
std::string NoInverse(const Turn& turn);
std::string CannotMeet(const Shortfall& shortfall, double tolerance, double forwardTolerance);
std::string SplitNote(const TemperatureRange& range, const RangeSplit& split);

// What the reading figure is, where a front end explains it.
inline constexpr char kReadingMeaning[] = "the inverse applied to the thermocouple's EMF";

// "reading max 0.0046 °C at 1046.3": the headline figure of a pair.
std::string ReadingText(const PairFigures& figures);

// "pair N: type T [LOW, HIGH]: reading max R °C at t, forward max E mV at t (D °C at t), round
// trip max C °C at t, X + Y coefficients"
std::string PairLine(std::size_t number, const FittedPair& pair);

}  // namespace zendrik::calibration::message
