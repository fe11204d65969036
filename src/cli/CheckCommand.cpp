// check: reads a coefficients file into a configuration as Convert would, and writes nothing.

#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "operations/CurveChecks.h"
#include "operations/DroppedPairs.h"
#include "operations/PairCoverage.h"

namespace zendrik {

// Loads the source, reads the coefficients into it in memory, and then reports. A failed load or
// read ends the command with that step's own result code; everything found after that is a
// warning.
int RunCheck(const std::string& coefficients, const std::string& source, double tolerance,
             const Streams& streams) {
  Configuration configuration;
  if (const int loaded = LoadReported(configuration, source, streams);
      loaded != load_result::kLoaded) {
    return loaded;
  }
  // Copied before the read, which changes the configuration's pairs. DroppedPairs needs both the
  // old and the new list to tell which pairs would be lost.
  const std::vector<PolynomialPair> sourcePairs = configuration.polynomialPairs;
  ReadDiagnostics diagnostics;
  if (const int read = ReadCoefficientsReported(configuration, coefficients, streams, &diagnostics);
      read != read_result::kRead) {
    return read;
  }
  // A reference, taken after the read, so it shows the pairs from the coefficients file.
  const auto& pairs = configuration.polynomialPairs;
  streams.out << fileio::EscapeControlCharacters(coefficients) << ": " << pairs.size()
              << " polynomial pair" << (pairs.size() == 1 ? "" : "s") << " read against "
              << fileio::EscapeControlCharacters(source) << '\n';
  WarnAboutSlips(coefficients, diagnostics, streams);
  for (const DroppedPair& dropped :
       DroppedPairs(configuration.probes, sourcePairs, configuration.polynomialPairs)) {
    streams.Warn(DroppedPairLine(dropped));
  }
  // Only a warning: the pairs are still checked below, although this source could not take them.
  if (!configuration.carriesPolynomials) {
    streams.Warn(source +
                 " carries no correction polynomials (no probe of major type 22 or 25), "
                 "so Convert would store none of these pairs");
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // The tolerance is the largest round-trip error allowed, and a pair that passes prints
    // nothing.
    const CurveFindings findings = CheckCurve(pairs[i], tolerance);
    // Pairs are numbered from 1 in the messages.
    if (!findings.passed)
      streams.Warn(FindingsLine(i + 1, pairs[i], findings, tolerance));
  }
  for (const std::string& warning : CoverageWarnings(pairs))
    streams.Warn(warning);
  // Warnings do not change the exit code, so a pair that fails its curve check still ends in
  // success here.
  return exit_code::kSuccess;
}

}  // namespace zendrik
