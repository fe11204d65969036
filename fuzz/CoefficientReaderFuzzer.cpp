// The coefficient reader on arbitrary text, over one fixed loaded configuration. Besides holding
// up, the reader changes nothing but the pairs, reads the same with and without diagnostics, and
// what it accepts is listed and read back as the same listing (numbers keep 15 digits), with no
// slip.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "fuzz/FuzzCheck.h"

namespace zendrik::fuzz {
namespace {

ProbeRecord Probe(std::uint16_t typeCode, std::uint16_t orderKey) {
  ProbeRecord probe;
  probe.name = "probe " + std::to_string(orderKey);
  probe.typeCode = typeCode;
  probe.orderKey = orderKey;
  probe.needsPolynomials = NeedsPolynomials(typeCode);
  return probe;
}

Polynomial Poly(std::int32_t type, double lower, double upper, std::vector<double> coefficients) {
  return Polynomial{lower, upper, std::move(coefficients), type};
}

// Probes of both thermocouple major types and of others, with two pairs already in place.
const Configuration& Loaded() {
  static const Configuration loaded = [] {
    Configuration model;
    model.probes = {Probe(2201, 3), Probe(2502, 1), Probe(2599, 7), Probe(9, 2), Probe(1234, 5)};
    model.polynomialPairs = {
        {Poly(2201, -270, 1372, {0, 39.45, -0.0012}), Poly(2201, -6.458, 54.886, {25.1})},
        {Poly(2502, 0, 500, {1, 2}), Poly(2502, 0, 20, {3, 4, 5})}};
    model.RefreshCarriesPolynomials();
    return model;
  }();
  return loaded;
}

int Read(Configuration& model, const std::string& text, ReadDiagnostics* diagnostics) {
  std::istringstream in(text);
  return ReadCoefficients(model, in, diagnostics);
}

bool MatchesAProbe(std::int32_t type) {
  const auto& probes = Loaded().probes;
  return std::any_of(probes.begin(), probes.end(), [&](const ProbeRecord& probe) {
    return static_cast<std::uint32_t>(type) == probe.typeCode;
  });
}

std::size_t CoefficientCount(const Configuration& model) {
  std::size_t count = 0;
  for (const PolynomialPair& pair : model.polynomialPairs) {
    count += pair.forward.coefficients.size() + pair.inverse.coefficients.size();
  }
  return count;
}

// The second read and the listing round trip hold a second model and its text (some 25 bytes a
// coefficient) and cost about 5 microseconds a coefficient under the sanitizers. A real
// coefficients file holds tens to hundreds of coefficients; a larger model comes from counts that
// the repeat rule fills or from pages of numbers, and its round trip takes no path that a smaller
// one does not. Those get the checks of the read alone, so that their cost and the memory
// measured stay the reader's.
constexpr std::size_t kMaxCheckedCoefficients = 4096;

bool Readable(const Polynomial& polynomial) {
  return !polynomial.coefficients.empty() && polynomial.coefficients.size() <= kMaxCoefficientCount;
}

}  // namespace
}  // namespace zendrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zendrik;
  using namespace zendrik::fuzz;

  const std::string text(reinterpret_cast<const char*>(data), size);
  Configuration model = Loaded();
  ReadDiagnostics diagnostics;
  const int result = Read(model, text, &diagnostics);
  FUZZ_CHECK(result == read_result::kRead || result == read_result::kBadFormat ||
             result == read_result::kUnknownType || result == read_result::kNoCoefficients);
  FUZZ_CHECK(model.probes == Loaded().probes);
  FUZZ_CHECK(model.carriesPolynomials == Loaded().carriesPolynomials);

  if (result == read_result::kRead) {
    for (const PolynomialPair& pair : model.polynomialPairs) {
      FUZZ_CHECK(MatchesAProbe(pair.forward.thermocoupleType));
      FUZZ_CHECK(Readable(pair.forward) && Readable(pair.inverse));
    }
  }
  if (CoefficientCount(model) > kMaxCheckedCoefficients)
    return 0;

  Configuration plain = Loaded();
  FUZZ_CHECK(Read(plain, text, nullptr) == result);
  FUZZ_CHECK(plain == model);
  // A listing without pairs does not read back.
  if (result != read_result::kRead || model.polynomialPairs.empty())
    return 0;

  // A listing the tool printed is read exactly as written: Convert asks nothing.
  const std::string listing = CoefficientListingText(model);
  Configuration back = Loaded();
  ReadDiagnostics backDiagnostics;
  FUZZ_CHECK(Read(back, listing, &backDiagnostics) == read_result::kRead);
  FUZZ_CHECK(backDiagnostics.slips.empty());
  FUZZ_CHECK(CoefficientListingText(back) == listing);
  return 0;
}
