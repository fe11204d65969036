#include <ostream>

#include "cli/Commands.h"
#include "cli/Messages.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"

namespace zendrik {

void Streams::Report(const std::string& text) const {
  err << cli_message::kPrefix << text << '\n';
}

int LoadReported(Configuration& configuration, const std::string& source, const Streams& streams) {
  const int result = LoadConfigurationFile(configuration, source);
  if (result != load_result::kLoaded)
    streams.Report(messages::LoadFailure(result, source));
  return result;
}

int ReadCoefficientsReported(Configuration& configuration, const std::string& coefficients,
                             const Streams& streams, ReadDiagnostics* diagnostics) {
  ReadDiagnostics local;
  if (diagnostics == nullptr)
    diagnostics = &local;
  const int result = ReadCoefficientFile(configuration, coefficients, diagnostics);
  if (result == read_result::kRead)
    return result;
  streams.Report(messages::CoefficientReadFailure(result));
  if (!diagnostics->reason.empty()) {
    const std::string line = diagnostics->line > 0 ? std::to_string(diagnostics->line) + ":" : "";
    streams.Report(coefficients + ":" + line + " " + diagnostics->reason);
  }
  return result;
}

}  // namespace zendrik
