// convert: the dialog's Convert without its dialogs, with the same messages in the same order.

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/Messages.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/Files.h"
#include "operations/DroppedPairs.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"
#include "operations/SourceType.h"

namespace zendrik {
namespace {

// The details of a refusal under --strict: the warnings convert would give, one line each.
std::string SlipWarnings(const std::string& coefficients, const ReadDiagnostics& diagnostics) {
  std::string lines;
  for (const Slip& slip : diagnostics.slips)
    lines += (lines.empty() ? "" : "\n") + details::SlipWarning(coefficients, slip);
  return lines;
}

}  // namespace

int RunConvert(const std::string& source, const std::string& coefficients,
               const std::string& target, bool strict, const Streams& streams) {
  if (fileio::PathExists(target)) {
    streams.Report(messages::kTargetExists);
    return exit_code::kTargetExists;
  }
  if (!IsConfigurationExtension(SourceExtension(source))) {
    streams.Report(messages::kUnknownFileType, details::TypeRefusal(source));
    return exit_code::kTypeRefused;
  }
  Configuration configuration;
  if (const int loaded = LoadReported(configuration, source, streams);
      loaded != load_result::kLoaded) {
    return loaded;
  }
  const std::vector<PolynomialPair> sourcePairs = configuration.polynomialPairs;
  ReadDiagnostics diagnostics;
  if (const int read = ReadCoefficientsReported(configuration, coefficients, streams, &diagnostics);
      read != read_result::kRead) {
    streams.Report(messages::CannotWriteTarget(target));
    return read;
  }
  // Where the dialog asks, a script either hears of it and goes on, or asked to be strict.
  if (strict && !diagnostics.slips.empty()) {
    streams.Report(messages::CoefficientReadFailure(read_result::kBadFormat),
                   SlipWarnings(coefficients, diagnostics));
    streams.Report(messages::CannotWriteTarget(target));
    return read_result::kBadFormat;
  }
  const std::vector<DroppedPair> dropped =
      DroppedPairs(configuration.probes, sourcePairs, configuration.polynomialPairs);
  if (strict && !dropped.empty()) {
    streams.Report(cli_message::kStrictDropsPairs, DroppedPairLines(dropped));
    streams.Report(messages::CannotWriteTarget(target));
    return read_result::kBadFormat;
  }
  WarnAboutSlips(coefficients, diagnostics, streams);
  for (const DroppedPair& pair : dropped)
    streams.Warn(DroppedPairLine(pair));
  // Where the dialog would ask before replacing a file that appeared meanwhile, a script
  // cannot answer: the file stays.
  if (fileio::PathExists(target)) {
    streams.Report(messages::kTargetExists);
    return exit_code::kTargetExists;
  }
  streams.Doing(messages::Activity::kWriting, target);
  if (const int saved = SaveConfigurationFile(configuration, target);
      saved != save_result::kSaved) {
    streams.Report(messages::kWriteFailure,
                   details::WriteFailure(target, fileio::Permissions::kReadOnly));
    streams.Report(messages::CannotWriteTarget(target));
    return saved;
  }
  return exit_code::kSuccess;
}

}  // namespace zendrik
