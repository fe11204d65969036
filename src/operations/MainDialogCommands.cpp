#include "operations/MainDialogCommands.h"

#include "operations/Messages.h"

namespace zendrik {

void MainDialogCommands::LoadLastPath() {
  m_sourcePath = m_services.ReadLastPath();
  m_targetPath = m_sourcePath;
}

namespace {

FileDialogRequest OpenRequest(const char* filter, const std::string& initialName) {
  FileDialogRequest request;
  request.mode = FileDialogMode::kOpen;
  request.filter = filter;
  request.initialName = initialName;
  request.fileMustExist = true;
  request.hideReadOnly = true;
  return request;
}

}  // namespace

bool MainDialogCommands::BrowseSource() {
  const auto chosen =
      m_services.ChooseFile(OpenRequest(messages::kConfigFilesFilter, m_sourcePath));
  if (!chosen)
    return false;
  m_sourcePath = *chosen;
  m_targetPath = m_sourcePath;
  return true;
}

bool MainDialogCommands::BrowseCoefficients() {
  const auto chosen =
      m_services.ChooseFile(OpenRequest(messages::kCoefficientFilesFilter, m_coefficientsPath));
  if (!chosen)
    return false;
  m_coefficientsPath = *chosen;
  return true;
}

void MainDialogCommands::RefreshFromEdits(const std::string& sourceText,
                                          const std::string& coefficientsText) {
  m_coefficientsPath = coefficientsText;
  m_sourcePath = sourceText;
  m_targetPath = m_sourcePath;
}

}  // namespace zendrik
