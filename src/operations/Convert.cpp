// Convert: the source configuration with the polynomial pairs of the coefficients file, written
// under a new name.

#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "model/Configuration.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "operations/SourceType.h"

namespace zendrik {

void MainDialogCommands::OnOK() {
  // The path is remembered before anything is asked, so it stays even when Convert is cancelled.
  SaveLastPath();
  ChooseTargetFile();
}

void MainDialogCommands::SaveLastPath() {
  // A cut-off path would name another file; the previous one stays instead.
  if (LastPathLength(m_sourcePath) > kMaxLastPathLength)
    return;
  if (m_services.StoreLastPath(m_sourcePath) == StoreResult::kValueNotStored) {
    m_services.ShowMessage(messages::kRegistryError);
  }
}

void MainDialogCommands::ChooseTargetFile() {
  FileDialogRequest request;
  request.mode = FileDialogMode::kSave;
  request.filter = messages::kConfigFilesFilter;
  request.defaultExtension = messages::kConfigExtension;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  for (;;) {
    request.initialName = m_targetPath;  // after a refusal, the refused name
    const auto chosen = m_services.ChooseFile(request);
    if (!chosen)
      return;
    m_targetPath = *chosen;
    if (!m_services.PathExists(m_targetPath))
      break;
    m_services.ShowMessage(messages::kTargetExists);
  }
  ConvertToTarget();
}

bool MainDialogCommands::LoadSource(Configuration& configuration) {
  const int loaded = LoadConfigurationFile(configuration, m_sourcePath);
  if (loaded == load_result::kLoaded)
    return true;
  m_services.ShowMessage(messages::LoadFailure(loaded, m_sourcePath),
                         details::LoadFailure(loaded, m_sourcePath));
  return false;
}

void MainDialogCommands::ConvertToTarget() {
  // Only an entry that appeared after the name was chosen gets here.
  const bool replaceAgreed = m_services.PathExists(m_targetPath);
  if (replaceAgreed && !m_services.AskYesNo(messages::kOverwriteTarget))
    return;

  m_sourceExtension = SourceExtension(m_sourcePath);
  if (!IsConfigurationExtension(m_sourceExtension)) {
    m_services.ShowMessage(messages::kUnknownFileType, details::TypeRefusal(m_sourcePath));
    return;
  }

  messages::Activity activity{messages::Activity::kReading, m_sourcePath};
  try {
    Configuration configuration;
    if (!LoadSource(configuration))
      return;
    activity.path = m_coefficientsPath;
    const std::vector<PolynomialPair> sourcePairs = configuration.polynomialPairs;
    ReadDiagnostics diagnostics;
    const int read = ReadCoefficientFile(configuration, m_coefficientsPath, &diagnostics);
    messages::ThrowIfOutOfMemory(diagnostics);
    activity = {messages::Activity::kWriting, m_targetPath};
    if (read != read_result::kRead) {
      m_services.ShowMessage(
          messages::CoefficientReadFailure(read),
          details::CoefficientReadFailure(read, m_coefficientsPath, diagnostics));
    } else if (!MayWrite(
                   diagnostics.slips,
                   DroppedPairs(configuration.probes, sourcePairs, configuration.polynomialPairs),
                   replaceAgreed)) {
      return;  // nothing written, nothing more to say
    } else if (SaveConfigurationFile(configuration, m_targetPath) == save_result::kSaved) {
      return;  // success shows nothing
    } else {
      m_services.ShowMessage(messages::kWriteFailure,
                             details::WriteFailure(m_targetPath, fileio::Permissions::kReadOnly));
    }
    m_services.ShowMessage(messages::CannotWriteTarget(m_targetPath));
  } catch (...) {
    // Whatever ends this command, the dialog stays usable: a file that failed after it was
    // opened, memory that ran out, or a fault of the program.
    m_services.ShowMessage(messages::CurrentFailure(activity));
  }
}

bool MainDialogCommands::MayWrite(const std::vector<Slip>& slips,
                                  const std::vector<DroppedPair>& dropped, bool replaceAgreed) {
  return (slips.empty() ||
          WriteDespite(messages::kConvertAnyway, details::SlipLines(slips), replaceAgreed)) &&
         (dropped.empty() ||
          WriteDespite(messages::kConvertDroppingPairs, DroppedPairLines(dropped), replaceAgreed));
}

bool MainDialogCommands::WriteDespite(const char* question, const std::string& details,
                                      bool& replaceAgreed) {
  if (!m_services.AskYesNo(question, details, Answer::kNo))
    return false;
  // The answer may take its time: a file that appeared at the target meanwhile is replaced only
  // when the user agrees, as at the start.
  if (replaceAgreed || !m_services.PathExists(m_targetPath))
    return true;
  replaceAgreed = m_services.AskYesNo(messages::kOverwriteTarget);
  return replaceAgreed;
}

}  // namespace zendrik
