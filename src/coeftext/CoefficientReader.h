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

// Where and why a read stopped, for people; it never changes the result code.
struct ReadDiagnostics {
  int line = 0;        // 1-based line where the read stopped (0 when it did not stop early)
  std::string reason;  // short reason, e.g. "type 3 matches no probe"
  std::string text;    // that line's data, comment and outer white space removed; "" past the end
  std::vector<int> shortLines;  // lines with fewer coefficients than their count
};

// Replaces the configuration's polynomialPairs with those of the coefficients file at `path`.
// Returns a read_result code: 0, 10 (empty path, cannot open), 11 (ends early, too many
// coefficients or any failure while reading), 12 (forward type matches no probe) or 13 (a
// coefficient count of 0). Reads the probes' type codes and changes nothing but the pairs; on a
// nonzero result the pairs may be partly replaced.
int ReadCoefficientFile(Configuration& configuration, std::string path,
                        ReadDiagnostics* diagnostics = nullptr);

// The same on text that is already at hand (never 10).
int ReadCoefficients(Configuration& configuration, std::istream& text,
                     ReadDiagnostics* diagnostics = nullptr);

}  // namespace zendrik
