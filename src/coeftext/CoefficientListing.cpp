#include "coeftext/CoefficientListing.h"

#include <cstdint>
#include <locale>
#include <span>
#include <sstream>

#include "coeftext/Results.h"
#include "fileio/FileError.h"
#include "fileio/Files.h"

namespace zendrik {

namespace {

// The header, as the instrument's users know it (the typo in the inverse comment included).
constexpr const char* kHeaderIntro =
    ";Note that lines preceded by a semicolon are comment lines and are not\n"
    ";read by Zendrik. You can use these lines for your own comments\n"
    ";Number of thermocouple correction polynomial pairs\n";
constexpr const char* kHeaderFields =
    "\n\n;Polynomial information gives thermocouple type, lower bound on temperature\n"
    ";followed by upper bound on temperature, # of coefficients, then coefficients a0,a1,a2..\n\n"
    ";Forward Polynomial Coefficients give Temperature to EMF conversion\n";
constexpr const char* kInverseComment =
    "\n;Inverse polynomial coefficieints give EMF to Temperature conversion\n";

// Type, tab, bounds, tab, count and the coefficients, each followed by a blank.
void WritePolynomial(std::ostream& out, const Polynomial& polynomial) {
  out << polynomial.thermocoupleType << '\t' << polynomial.lowerBound << ' '
      << polynomial.upperBound << '\t' << polynomial.coefficients.size() << ' ';
  for (double coefficient : polynomial.coefficients)
    out << coefficient << ' ';
}

}  // namespace

std::string CoefficientListingText(const Configuration& configuration, std::string_view lineEnd) {
  if (!configuration.carriesPolynomials)
    return {};
  std::ostringstream out;
  // Whatever the user's locale: "0.5", never "0,5", and no digit grouping.
  out.imbue(std::locale::classic());
  out << kHeaderIntro << configuration.polynomialPairs.size() << kHeaderFields;
  // General notation with 15 significant digits: 1372, 0.333333333333333, 1e-05, 1e+15.
  out.precision(15);
  for (const PolynomialPair& pair : configuration.polynomialPairs) {
    WritePolynomial(out, pair.forward);
    out << "\t\n" << kInverseComment;
    WritePolynomial(out, pair.inverse);
    out << '\n';
  }
  return WithLineEnds(std::move(out).str(), lineEnd);
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  if (lineEnd == "\n")
    return std::string(text);
  std::string result;
  result.reserve(text.size() + text.size() / 16 * lineEnd.size());
  for (char c : text) {
    if (c == '\n')
      result += lineEnd;
    else
      result += c;
  }
  return result;
}

int WriteCoefficientListing(const Configuration& configuration, std::string path) {
  if (path.empty())
    return listing_result::kCannotWrite;
  const std::string text = CoefficientListingText(configuration, fileio::kTextLineEnd);
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(text.data()),
                                           text.size());
  try {
    // A listing that could not be written completely is reported, and not left behind unless it
    // had to be written in place.
    if (!fileio::ReplaceFile(path, data, fileio::Permissions::kKeep)) {
      return listing_result::kCannotWrite;
    }
  } catch (const fileio::FileError&) {
    return listing_result::kCannotWrite;
  }
  return listing_result::kWritten;
}

}  // namespace zendrik
