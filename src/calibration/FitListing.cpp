/*
 * Writes a fit as text: the pairs through the listing writer, then a block of lines starting with
 * ";" that records how they were made. The block gives the request's settings, the deviation with
 * its table of points if there are any, the notes, and the figures each pair achieves. The helpers
 * append to one string with plain newlines, and the caller's line end is put in once, at the end.
 */
#include "calibration/FitListing.h"

#include <cctype>

#include "calibration/Messages.h"
#include "coeftext/CoefficientListing.h"
#include "coeftext/NumberText.h"

namespace zendrik::calibration {
namespace {

// The comment lines stay ASCII, like the rest of a coefficients file: degrees are "degC".
constexpr char kDegC[] = "degC";

std::string Number(double value) {
  return RoundedText(value, 6);
}

// Right-aligned in a column of its own, so that the points read as a table.
std::string Column(const std::string& text) {
  constexpr std::size_t kWidth = 12;
  // A text of 5 characters gets 7 spaces in front. One of 12 or more still gets a single space, so
  // that neighbouring numbers never run together.
  return std::string(text.size() < kWidth ? kWidth - text.size() : 1, ' ') + text;
}

std::string Ranges(const FitRequest& request) {
  std::string text;
  for (const TemperatureRange& range : request.ranges)
    text += (text.empty() ? "" : ", ") + message::RangeText(range);
  return text;
}

void AddDeviation(std::string& text, const FitRequest& request, const DeviationFit& deviation) {
  // The second column holds whatever the request's points held, so its heading has to follow the
  // point form.
  const bool errors = request.pointForm == PointForm::kError;
  text += "; deviation function E - E_reference (mV, t in degC), degree " +
          std::to_string(deviation.degree) + ":";
  for (const double c : deviation.coefficients)
    text += " " + RoundedText(c, 15);
  text += "\n; points: temperature (degC), " + std::string(errors ? "error (degC)" : "EMF (mV)") +
          ", deviation (mV), residual (mV) and the residual in degC\n";
  for (const PointResidual& residual : deviation.residuals) {
    text += ";" + Column(Number(residual.point.temperature)) +
            Column(Number(residual.point.value)) + Column(Number(residual.measured)) +
            Column(RoundedText(residual.residual, 3)) +
            Column(RoundedText(residual.residualDegrees, 3)) + "\n";
  }
}

void AddPair(std::string& text, const FitRequest& request, std::size_t number,
             const FittedPair& pair) {
  const PairFigures& figures = pair.figures;
  // The forward polynomial is described by its origin: fitted, published as it stands, or
  // published with the deviation's coefficients added. The last applies only when the request has
  // points. A degree is one less than the number of coefficients, 14 for 15 of them; neither list
  // may be empty, because size() is unsigned and 0 - 1 would wrap.
  text +=
      "; pair " + std::to_string(number) + ", " + message::RangeText(pair.range) + " " + kDegC +
      ": " +
      (!pair.published          ? "forward fitted, "
       : request.points.empty() ? "forward: the published coefficients, "
                                : "forward: the published coefficients plus the deviation's, ") +
      "degree " + std::to_string(pair.pair.forward.coefficients.size() - 1) +
      "; inverse fitted, degree " + std::to_string(pair.pair.inverse.coefficients.size() - 1) +
      "\n;   reading max " + RoundedText(figures.readingMax, 2) + " " + kDegC + " at " +
      Number(figures.readingAt) + " " + kDegC + "\n;   forward max " +
      RoundedText(figures.forwardMax, 2) + " mV at " + Number(figures.forwardAt) + " " + kDegC +
      " (" + RoundedText(figures.forwardDegreesMax, 2) + " " + kDegC + " at " +
      Number(figures.forwardDegreesAt) + " " + kDegC + "), round trip max " +
      RoundedText(figures.roundTripMax, 2) + " " + kDegC + " at " + Number(figures.roundTripAt) +
      " " + kDegC + "\n";
}

// The comment block after the pairs.
std::string Comments(const FitRequest& request, const FitResult& result) {
  // The request takes the letter in either case, and the text shows "k" as "K". The cast to
  // unsigned char is needed because toupper is undefined for negative values other than EOF.
  const char standard =
      static_cast<char>(std::toupper(static_cast<unsigned char>(request.standard)));
  // The leading newline sets the block apart from the pairs written before it.
  std::string text = "\n; Fitted by Zendrik: type " + std::string(1, standard) +
                     " thermocouple, ITS-90 reference function" +
                     (request.points.empty() ? "" : " plus a deviation function") + "\n";
  text += "; ranges (" + std::string(kDegC) + "): " + Ranges(request) + "\n";
  text += "; pair type " + std::to_string(request.pairType) +
          "; tolerances: reading and round trip " + Number(request.tolerance) + " " + kDegC +
          ", forward " + Number(request.forwardTolerance) + " mV; at most " +
          std::to_string(request.maxCoefficients) + " coefficients a polynomial\n";
  // Without points no deviation was fitted, so there is no degree or residual to show.
  if (!request.points.empty())
    AddDeviation(text, request, result.deviation);
  for (const std::string& note : result.notes)
    text += "; " + note + "\n";
  text +=
      std::string("; reading: ") + message::kReadingMeaning + ", against the true temperature\n";
  // Numbered from 1 in the order of result.pairs, the same order in which FitListingText hands the
  // pairs to the listing writer. Changing one order without the other would attach the figures to
  // the wrong pairs.
  for (std::size_t i = 0; i < result.pairs.size(); ++i)
    AddPair(text, request, i + 1, result.pairs[i]);
  return text;
}

}  // namespace

std::string FitListingText(const FitRequest& request, const FitResult& result,
                           std::string_view lineEnd) {
  Configuration configuration;
  configuration.carriesPolynomials = true;
  // Only the polynomials go into the configuration; ranges and figures reach the file through the
  // comment block alone.
  for (const FittedPair& pair : result.pairs)
    configuration.polynomialPairs.push_back(pair.pair);
  return CoefficientListingText(configuration, lineEnd) +
         FitCommentText(request, result, lineEnd);
}

std::string FitCommentText(const FitRequest& request, const FitResult& result,
                           std::string_view lineEnd) {
  // The one place where the block's newlines become lineEnd, so the helpers above must keep
  // writing plain ones.
  return WithLineEnds(Comments(request, result), lineEnd);
}

}  // namespace zendrik::calibration
