/*
 * Puts messages on standard error and wraps the two reads that commands share. Both wrappers note
 * the path in the streams' activity first, then report any result but success and hand the code
 * back, so a command can return it as it stands. Slips in a successful read are not reported here:
 * the caller passes its own diagnostics and calls WarnAboutSlips afterwards.
 */
#include <algorithm>
#include <ostream>

#include "cli/Commands.h"
#include "cli/Messages.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"

namespace zendrik {

// A terminal shows what it is sent: a file name or a quoted line holding control characters
// could clear the screen or set the window's title. Escaped, it shows them; the details come
// escaped already, and escaping twice changes nothing.
void Streams::Report(const std::string& text) const {
  err << cli_message::kPrefix << fileio::EscapeControlCharacters(text) << '\n';
}

void Streams::Report(const std::string& text, const std::string& details) const {
  Report(text);
  // With "a\nb" the first pass reports "a" and sets start to 2; the next find gives npos, which
  // min cuts to 3, so "b" is reported and start becomes 4. Empty details add no line, nor does a
  // final newline.
  std::size_t start = 0;
  while (start < details.size()) {
    const std::size_t end = std::min(details.find('\n', start), details.size());
    Report(details.substr(start, end - start));
    start = end + 1;
  }
}

int LoadReported(Configuration& configuration, const std::string& source, const Streams& streams) {
  streams.Doing(messages::Activity::kReading, source);
  const int result = LoadConfigurationFile(configuration, source);
  if (result != load_result::kLoaded)
    streams.Report(messages::LoadFailure(result, source), details::LoadFailure(result, source));
  return result;
}

int ReadCoefficientsReported(Configuration& configuration, const std::string& coefficients,
                             const Streams& streams, ReadDiagnostics* diagnostics) {
  ReadDiagnostics local;
  if (diagnostics == nullptr)
    diagnostics = &local;
  streams.Doing(messages::Activity::kReading, coefficients);
  const int result = ReadCoefficientFile(configuration, coefficients, diagnostics);
  // Comes before the result is looked at: when this throws, no read failure is reported and no
  // result code returned.
  messages::ThrowIfOutOfMemory(*diagnostics);
  if (result != read_result::kRead) {
    streams.Report(messages::CoefficientReadFailure(result),
                   details::CoefficientReadFailure(result, coefficients, *diagnostics));
  }
  return result;
}

void WarnAboutSlips(const std::string& coefficients, const ReadDiagnostics& diagnostics,
                    const Streams& streams) {
  for (const Slip& slip : diagnostics.slips)
    streams.Warn(details::SlipWarning(coefficients, slip));
}

}  // namespace zendrik
