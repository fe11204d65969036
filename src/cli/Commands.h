#pragma once

// The commands of zendrik-cli, each returning its exit code. Arguments come already parsed;
// messages go to `err`, one line each, as "zendrik-cli: " + text.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "calibration/FitRequest.h"
#include "coeftext/CoefficientReader.h"
#include "model/Configuration.h"
#include "operations/CurveChecks.h"
#include "operations/FailureMessages.h"

namespace zendrik {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;

  // The file a command is reading or writing, for the message when something ends it that no
  // result code covers (memory that ran out, for one). Kept up by the commands as they go.
  mutable messages::Activity activity;

  // A message on standard error, its control characters escaped.
  void Report(const std::string& text) const;
  // A message, then each line of its details (operations/FailureDetails.h).
  void Report(const std::string& text, const std::string& details) const;
  void Warn(const std::string& text) const { Report("warning: " + text); }
  void Doing(const char* doing, const std::string& path) const { activity = {doing, path}; }
};

// "-" in place of a file name stands for standard input or output.
inline constexpr char kStandardStream[] = "-";

// `strict`: a coefficients file that was not read as written is refused (11) instead of
// converted with warnings.
int RunConvert(const std::string& source, const std::string& coefficients,
               const std::string& target, bool strict, const Streams& streams);
int RunPrint(const std::string& source, const std::string& listing, const Streams& streams);
int RunShow(const std::string& source, const Streams& streams);
int RunUnpack(const std::string& source, const std::string& json, const Streams& streams);
int RunPack(const std::string& json, const std::string& target, const Streams& streams);
int RunCheck(const std::string& coefficients, const std::string& source, double tolerance,
             const Streams& streams);

struct CurvesOptions {
  std::string source;
  std::optional<std::string> coefficients;
  std::optional<std::string> svg;
  double tolerance = kDefaultTolerance;
};
int RunCurves(const CurvesOptions& options, const Streams& streams);

struct FitOptions {
  std::string standard;
  std::vector<std::string> ranges;  // "LOW:HIGH"
  long long pairType = 0;
  std::optional<std::string> points;  // temperature and EMF
  std::optional<std::string> errors;  // temperature and the thermocouple's error
  std::optional<int> degree;
  double tolerance = calibration::kDefaultRoundTripTolerance;
  double forwardTolerance = calibration::kDefaultForwardTolerance;
  int maxCoefficients = calibration::kMaxCoefficients;
  std::optional<std::string> svg;
  // A configuration file or coefficients file whose pairs of other types than the fitted ones
  // follow the fitted pairs in the output.
  std::optional<std::string> keepPairsFrom;
  std::string output = kStandardStream;
};
int RunFit(const FitOptions& options, const Streams& streams);

// Loads a configuration file, reporting a failure with Convert's message for its code.
// Returns the load result.
int LoadReported(Configuration& configuration, const std::string& source, const Streams& streams);

// Reads a coefficients file into the configuration as Convert does. A failure is reported with
// Convert's message and its details: "FILE:LINE: reason", then the line. Returns the read result.
int ReadCoefficientsReported(Configuration& configuration, const std::string& coefficients,
                             const Streams& streams, ReadDiagnostics* diagnostics = nullptr);

// A warning for each line that a read with 0 did not read as written:
// "FILE: Line 9, a3: "0,3945O" is not a number; 0 was used".
void WarnAboutSlips(const std::string& coefficients, const ReadDiagnostics& diagnostics,
                    const Streams& streams);

}  // namespace zendrik
