// Check Coefficients: reads the files as Convert would and shows the curve checks of the pairs;
// nothing is written.

#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "fileio/EscapedText.h"
#include "model/Configuration.h"
#include "operations/CoefficientCheck.h"
#include "operations/DroppedPairs.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"

namespace zendrik {

void MainDialogCommands::OnCheckCoefficients() {
  messages::Activity activity{messages::Activity::kReading, m_sourcePath};
  try {
    Configuration configuration;
    if (!LoadSource(configuration))
      return;
    const std::vector<PolynomialPair> sourcePairs = configuration.polynomialPairs;
    ReadDiagnostics diagnostics;
    if (!m_coefficientsPath.empty()) {
      activity.path = m_coefficientsPath;
      const int read = ReadCoefficientFile(configuration, m_coefficientsPath, &diagnostics);
      messages::ThrowIfOutOfMemory(diagnostics);
      if (read != read_result::kRead) {
        m_services.ShowMessage(
            messages::CoefficientReadFailure(read),
            details::CoefficientReadFailure(read, m_coefficientsPath, diagnostics));
        return;
      }
    }
    const std::string& origin = m_coefficientsPath.empty() ? m_sourcePath : m_coefficientsPath;
    CoefficientCheck check = CheckPairs(configuration, origin, kDefaultTolerance);
    // Where Convert would not read the file as written, and would ask first.
    for (const Slip& slip : diagnostics.slips)
      check.warnings.push_back(details::SlipWarning(m_coefficientsPath, slip));
    // Where Convert would drop a probe's pairs, and would ask first.
    for (const DroppedPair& dropped :
         DroppedPairs(configuration.probes, sourcePairs, configuration.polynomialPairs)) {
      check.warnings.push_back(DroppedPairLine(dropped));
    }
    if (!configuration.carriesPolynomials) {
      check.warnings.push_back(fileio::EscapeControlCharacters(m_sourcePath) +
                               " carries no correction polynomials (no probe of major type 22 or "
                               "25), so Convert would store none of these pairs");
    }
    m_services.ShowCoefficientCheck(check);
  } catch (...) {
    // Like Convert: whatever ends the check, the dialog stays usable and says why.
    m_services.ShowMessage(messages::CurrentFailure(activity));
  }
}

}  // namespace zendrik
