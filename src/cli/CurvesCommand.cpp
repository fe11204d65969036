// curves: checks the polynomial pairs of a configuration (or those Convert would store from a
// coefficients file) and draws them.

#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "coeftext/Results.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "fileio/Files.h"
#include "operations/CurveChecks.h"
#include "operations/CurvesSvg.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"
#include "operations/PairCoverage.h"

namespace zendrik {

// The configuration must be loaded first, since the coefficients are read into it and its own
// pairs are checked when no coefficients file is given. The findings go to standard output,
// warnings and failures to standard error.
int RunCurves(const CurvesOptions& options, const Streams& streams) {
  Configuration configuration;
  if (const int loaded = LoadReported(configuration, options.source, streams);
      loaded != load_result::kLoaded) {
    return loaded;
  }
  if (options.coefficients) {
    ReadDiagnostics diagnostics;
    if (const int read =
            ReadCoefficientsReported(configuration, *options.coefficients, streams, &diagnostics);
        read != read_result::kRead) {
      return read;
    }
    WarnAboutSlips(*options.coefficients, diagnostics, streams);
    // Only a warning: the pairs are still checked and drawn, and the exit code does not change.
    if (!configuration.carriesPolynomials) {
      streams.Warn(options.source +
                   " carries no correction polynomials, so Convert would store none of these");
    }
  }
  const auto& pairs = configuration.polynomialPairs;
  const std::string& origin = options.coefficients ? *options.coefficients : options.source;
  streams.out << fileio::EscapeControlCharacters(origin) << ": " << pairs.size()
              << " polynomial pair" << (pairs.size() == 1 ? "" : "s") << '\n';
  std::vector<CurveFindings> findings;
  bool allPassed = true;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // The check runs before the && below, so a failed pair does not stop later ones from being
    // checked, and findings[i] stays matched to pairs[i] for the drawing. With no pairs at all,
    // allPassed stays true and the command succeeds.
    findings.push_back(CheckCurve(pairs[i], options.tolerance));
    allPassed = allPassed && findings.back().passed;
    streams.out << FindingsLine(i + 1, pairs[i], findings.back(), options.tolerance) << '\n';
  }
  for (const std::string& warning : CoverageWarnings(pairs))
    streams.Warn(warning);
  if (options.svg) {
    streams.Doing(messages::Activity::kWriting, *options.svg);
    const std::string svg = CurvesSvg(origin, pairs, findings, options.tolerance);
    const auto* data = reinterpret_cast<const std::uint8_t*>(svg.data());
    // The drawing is written even when a curve failed its check. If the writing fails, its code 4
    // is returned in place of 30, though the findings are already on standard output.
    if (!fileio::ReplaceFile(*options.svg, {data, svg.size()}, fileio::Permissions::kKeep)) {
      streams.Report(messages::ListingWriteProblem(*options.svg),
                     details::WriteFailure(*options.svg, fileio::Permissions::kKeep));
      return exit_code::kWriteFailure;
    }
  }
  return allPassed ? exit_code::kSuccess : exit_code::kCurvesFailed;
}

}  // namespace zendrik
