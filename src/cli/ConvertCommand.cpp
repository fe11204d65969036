// convert: the dialog's Convert without its dialogs, with the same messages in the same order.

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/Files.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"
#include "operations/SourceType.h"

namespace zendrik {

int RunConvert(const std::string& source, const std::string& coefficients,
               const std::string& target, const Streams& streams) {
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
  if (const int read = ReadCoefficientsReported(configuration, coefficients, streams);
      read != read_result::kRead) {
    streams.Report(messages::CannotWriteTarget(target));
    return read;
  }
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
