/*
 * Keeps the main dialog's source, target and coefficients paths in step as they are loaded,
 * browsed, typed or dropped. Each of these ways to set the source also resets the target to it, so
 * a target name chosen earlier is lost. The file dialogs and the remembered path are reached
 * through m_services.
 */
#include "operations/MainDialogCommands.h"

#include "operations/Messages.h"

namespace zendrik {

void MainDialogCommands::LoadLastPath(const StartupPaths& named) {
  // The store is read only when the command line names no source; an empty name still counts as
  // named.
  m_sourcePath = named.source ? *named.source : m_services.ReadLastPath();
  m_targetPath = m_sourcePath;
  if (named.coefficients)
    m_coefficientsPath = *named.coefficients;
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
  // A cancelled dialog leaves both paths as they were.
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

PathField MainDialogCommands::DropFile(const std::string& path) {
  const PathField field = FieldForFile(path);
  if (field == PathField::kSource) {
    m_sourcePath = path;
    m_targetPath = m_sourcePath;
  } else {
    m_coefficientsPath = path;
  }
  return field;
}

}  // namespace zendrik
