// Check Coefficients: reads the files as Convert would and shows the curve checks of the pairs;
// nothing is written.

#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "model/Configuration.h"
#include "operations/CoefficientCheck.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"

namespace zendrik {

namespace {

// Lines of the coefficients file that Convert would read with a repeated coefficient.
void AddShortLineWarnings(CoefficientCheck& check, const ReadDiagnostics& diagnostics) {
  for (const int line : diagnostics.shortLines) {
    check.warnings.push_back(check.origin + ":" + std::to_string(line) +
                             ": fewer coefficients than the count; the last one is repeated");
  }
}

}  // namespace

void MainDialogCommands::OnCheckCoefficients() {
  messages::Activity activity{messages::Activity::kReading, m_sourcePath};
  try {
    Configuration configuration;
    if (!LoadSource(configuration))
      return;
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
    AddShortLineWarnings(check, diagnostics);
    if (!configuration.carriesPolynomials) {
      check.warnings.push_back(m_sourcePath +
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
