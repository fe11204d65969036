#pragma once

// Reads a coefficients file into the polynomial pairs of a loaded configuration.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "model/Configuration.h"

namespace zendrik {

// A polynomial may have at most this many coefficients; a larger count ends the read with 11.
inline constexpr std::uint32_t kMaxCoefficientCount = 1'000'000;

// All polynomials of one file together may have at most this many coefficients (32 MB). A short
// line repeats its last coefficient up to its count, so without a bound for the whole file a few
// hundred bytes of text could claim gigabytes; a file that asks for more ends the read with 11.
inline constexpr std::uint64_t kMaxCoefficientsPerFile = 4'000'000;

// The reason of a read that ran out of memory; the caller may say so instead of blaming the file.
inline constexpr char kOutOfMemoryReason[] = "out of memory";

// The fields of a coefficients file, as the record of slips names them.
enum class Field {
  kPairCount,  // the number of pairs on the count line
  kType,
  kLowerBound,
  kUpperBound,
  kCount,        // the number of coefficients
  kCoefficient,  // a0, a1, ...
};

// Fields of one line, next to each other, that took the same value: one field, or the
// coefficients a[first] to a[last].
struct FieldRun {
  Field field = Field::kType;
  std::uint32_t first = 0;  // coefficients only; 0 for the other fields
  std::uint32_t last = 0;
  double value = 0.0;  // the value stored; a type or a count is a whole number

  bool operator==(const FieldRun&) const = default;
};

// A data line that was not read as written. It starts at the first field whose text is not a
// number of the field's form, or only begins with one ("0,39" gives 0), or that the line ends
// before. From there on the line's fields take their working values, or numbers from text that
// was not meant for them ("3.5" as a type gives 3, then 0.5 for the lower bound), so the slip
// keeps the value that each of them took, to the last field the line was read for.
struct Slip {
  int line = 0;
  std::string found;           // the text where that field stands, up to the next white space;
                               // "" when the line had ended there
  std::vector<FieldRun> used;  // from that field on, in the line's order

  bool operator==(const Slip&) const = default;
};

// Where and why a read stopped, and where it did not read the file as written; for people, it
// never changes the result code.
struct ReadDiagnostics {
  int line = 0;        // 1-based line where the read stopped (0 when it did not stop early)
  std::string reason;  // short reason, e.g. "type 3 matches no probe"
  std::string text;    // that line's data, comment and outer white space removed; "" past the end
  // The lines read with a slip, at most one entry each. After a read with 0 they are what the
  // working-value rule made up; none means every number was read exactly as written.
  std::vector<Slip> slips;
};

// Replaces the configuration's polynomialPairs with those of the coefficients file at `path`.
// Returns a read_result code: 0, 10 (empty path, cannot open), 11 (ends early, too many
// coefficients or any failure while reading), 12 (forward type matches no probe) or 13 (a
// coefficient count of 0). Reads the probes' type codes and changes nothing but the pairs; on a
// nonzero result the pairs may be partly replaced.
int ReadCoefficientFile(Configuration& configuration, std::string path,
                        ReadDiagnostics* diagnostics = nullptr);

// The pairs of a coefficients file on their own, with no probes to match their forward types
// against: any type is taken, so the result is never 12. Otherwise as ReadCoefficientFile.
int ReadCoefficientPairs(std::vector<PolynomialPair>& pairs, const std::string& path,
                         ReadDiagnostics* diagnostics = nullptr);

// The same on text that is already at hand (never 10).
int ReadCoefficients(Configuration& configuration, std::istream& text,
                     ReadDiagnostics* diagnostics = nullptr);

}  // namespace zendrik
