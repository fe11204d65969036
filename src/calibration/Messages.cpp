/*
 * Builds the sentences that tell people why points, a request or a range cannot be fitted, and
 * what a fit achieved. Each function only turns its arguments into text; the checks behind a
 * message are made by the caller. Small helpers give temperatures, ranges and counted nouns one
 * form throughout, and the longer reports on splits, shortfalls and pairs are put together from
 * them.
 */
#include "calibration/Messages.h"

#include <cmath>

#include "coeftext/NumberText.h"

namespace zendrik::calibration::message {
namespace {

std::string Degrees(double t) {
  return RoundedText(t, 6) + " " + kDegrees;
}

// Adds a plain "s" for every count but 1, so 0 gives "0 fields"; a noun with another plural, such
// as "boundary", has to be handled by its user.
std::string Plural(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

// The ends are not rounded, unlike the temperatures that go through Degrees, so a range reads
// exactly as it was given.
std::string RangeText(const TemperatureRange& range) {
  return "[" + ShortestText(range.low) + ", " + ShortestText(range.high) + "]";
}

std::string FieldCount(std::size_t fields) {
  return "a point is a temperature and a value, but this line has " + Plural(fields, "field");
}

// ReadPoints passes the field as it stands in the line, with any decimal comma still in it, so
// people can find the quoted text in their file.
std::string NotANumber(std::string_view field) {
  return "\"" + std::string(field) + "\" is not a number";
}

std::string OutsideEveryRange(double temperature) {
  return "the point at " + Degrees(temperature) + " lies outside every range";
}

std::string ReadsOutsideStandard(double temperature, double reading, char standard,
                                 const TemperatureRange& published) {
  // The chain starts as a std::string, so adding the char `standard` appends its letter.
  return "the point at " + Degrees(temperature) + " reads " + Degrees(reading) + ", outside type " +
         standard + "'s range " + RangeText(published);
}

// For points from ReadPoints, `firstLine` counts from 1 and includes blank and comment lines, as
// an editor numbers them.
std::string SecondPointAt(double temperature, int firstLine) {
  return "a second point at " + Degrees(temperature) + " (the first is on line " +
         std::to_string(firstLine) + ")";
}

// A polynomial of degree n has n + 1 coefficients and needs as many points: 2 points for degree 2
// give "2 points are too few ... (3 needed)".
std::string TooFewPoints(std::size_t points, int degree) {
  return Plural(points, "point") + (points == 1 ? " is" : " are") +
         " too few for a deviation function of degree " + std::to_string(degree) + " (" +
         std::to_string(degree + 1) + " needed)";
}

// The letters are spelled out here, so a change in the supported types has to be made in this text
// too.
std::string UnknownStandard(std::string_view standard) {
  return "unknown standard \"" + std::string(standard) + "\": B, E, J, K, N, R, S or T";
}

std::string RangeNotInOrder(const TemperatureRange& range) {
  return "range " + RangeText(range) + ": its lower end must lie below its upper end";
}

std::string RangeTooNarrow(const TemperatureRange& range) {
  return "range " + RangeText(range) + " is narrower than " + Degrees(kNarrowestRange);
}

std::string RangeOutsideStandard(const TemperatureRange& range, char standard,
                                 const TemperatureRange& published) {
  return "range " + RangeText(range) + " is not inside type " + standard + "'s range " +
         RangeText(published);
}

// The parameter is wider than the 32-bit pair type of FitSettings, so a number too large for that
// can still be shown as entered.
std::string NotATypeCode(long long pairType) {
  return "pair type " + std::to_string(pairType) + " is not a probe's type code (0 to 65535)";
}

std::string NoInverse(const Turn& turn) {
  // `turn.at` is shown only for a curve that rises somewhere; one that falls throughout has no
  // turn to name.
  return "range " + RangeText(turn.range) + ": the forward curve does not rise throughout (" +
         (turn.fallsThroughout ? std::string("it falls throughout")
                               : "it turns at " + Degrees(turn.at)) +
         "), so it has no inverse";
}

std::string CannotMeet(const Shortfall& shortfall, double tolerance, double forwardTolerance) {
  const PairFigures& best = shortfall.best;
  // A `tooMany` above 0 means the limit on pairs was reached, and the figures belong to one pair
  // over the whole range; at 0 they belong to `piece`, which is then named. The forward error is
  // given in mV and again in degrees, and the degrees are held to `tolerance`, printed at the end.
  std::string text =
      "range " + RangeText(shortfall.range) + ": the tolerances cannot be met, " +
      (shortfall.tooMany > 0
           ? "not even split into " + std::to_string(shortfall.tooMany) +
                 " pairs; best reached by one pair: "
           : "not even split; best reached over " + RangeText(shortfall.piece) + ": ") +
      "forward max " + RoundedText(best.forwardMax, 3) + " mV (tolerance " +
      RoundedText(forwardTolerance, 6) + " mV) or " + RoundedText(best.forwardDegreesMax, 3) + " " +
      kDegrees + ", ";
  // FitPiece leaves the reading at infinity when it goes no further than the forward polynomial.
  // Infinity and NaN both end here, so neither is printed as a figure.
  if (!std::isfinite(best.readingMax))
    return text + "no inverse (tolerance " + RoundedText(tolerance, 6) + " " + kDegrees + ")";
  return text + "reading max " + RoundedText(best.readingMax, 3) + " " + kDegrees +
         ", round trip max " + RoundedText(best.roundTripMax, 3) + " " + kDegrees + " (tolerance " +
         RoundedText(tolerance, 6) + " " + kDegrees + ")";
}

std::string SplitNote(const TemperatureRange& range, const RangeSplit& split) {
  const auto list = [](const std::vector<double>& ts) {
    std::string text;
    for (const double t : ts)
      text += (text.empty() ? "" : ", ") + ShortestText(t);
    return text;
  };
  // Cuts at n temperatures leave n + 1 pairs: cuts at 100 and 200 read "split at 100, 200 into 3
  // pairs".
  std::string note = "range " + RangeText(range) +
                     ": one pair cannot meet the tolerances; split at " + list(split.at) +
                     " into " + Plural(split.at.size() + 1, "pair");
  if (split.published.empty())
    return note;
  return note + " (published " + (split.published.size() == 1 ? "boundary" : "boundaries") + ": " +
         list(split.published) + ")";
}

std::string ReadingText(const PairFigures& figures) {
  return "reading max " + RoundedText(figures.readingMax, 2) + " " + kDegrees + " at " +
         RoundedText(figures.readingAt, 6);
}

std::string PairLine(std::size_t number, const FittedPair& pair) {
  const PairFigures& figures = pair.figures;
  // The type is read from the forward polynomial alone, since FitPiece writes the same type into
  // both. The closing sum counts the forward coefficients first, then the inverse's.
  return "pair " + std::to_string(number) + ": type " +
         std::to_string(pair.pair.forward.thermocoupleType) + " " + RangeText(pair.range) + ": " +
         ReadingText(figures) + ", forward max " + RoundedText(figures.forwardMax, 2) + " mV at " +
         RoundedText(figures.forwardAt, 6) + " (" + RoundedText(figures.forwardDegreesMax, 2) +
         " " + kDegrees + " at " + RoundedText(figures.forwardDegreesAt, 6) + "), round trip max " +
         RoundedText(figures.roundTripMax, 2) + " " + kDegrees + " at " +
         RoundedText(figures.roundTripAt, 6) + ", " +
         std::to_string(pair.pair.forward.coefficients.size()) + " + " +
         std::to_string(pair.pair.inverse.coefficients.size()) + " coefficients";
}

}  // namespace zendrik::calibration::message
