#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "operations/DialogServices.h"

namespace zendrik {

// Where the remembered path lives: on Linux ~/.config/Ostrel/Vantrel Monitor.conf, on Windows
// the registry key HKEY_CURRENT_USER\Software\Ostrel\Vantrel Monitor\Config.
inline constexpr char kSettingsOrganization[] = "Ostrel";
inline constexpr char kSettingsApplication[] = "Vantrel Monitor";
inline constexpr char kLastPathKey[] = "Config/LastPath";
// The remembered inputs of Make Coefficients: the keys of kFitSettingFields in this group.
inline constexpr char kFitGroup[] = "Fit";

// "Text (*.a)|*.a|All Files(*.*)|*.*||" in Qt's form: {"Text (*.a)", "All Files (*)"}.
// "*.*" means every file, with or without a dot, as it does on Windows.
QStringList QtNameFilters(const std::string& filter);

// Paths are bytes in the file system's encoding.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

// Starts the program for text files on an absolute path; tests put a stand-in in its place.
using TextViewer = std::function<ViewResult(const std::string& absolutePath)>;

// The desktop services of the commands with Qt's dialogs, message boxes and settings.
class QtDialogServices : public DialogServices {
 public:
  QtDialogServices();
  explicit QtDialogServices(TextViewer viewer) : m_viewer(std::move(viewer)) {}

  using DialogServices::AskYesNo;
  using DialogServices::ShowMessage;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ShowMessage(const std::string& text, const std::string& details) override;
  bool AskYesNo(const std::string& text, const std::string& details, Answer defaultAnswer) override;
  std::string ReadLastPath() override;
  StoreResult StoreLastPath(const std::string& path) override;
  FitSettings ReadFitSettings() override;
  StoreResult StoreFitSettings(const FitSettings& settings) override;
  bool PathExists(const std::string& path) override;
  ViewResult OpenInViewer(const std::string& path) override;
  PrintResultChoice ShowPrintResult(const std::string& sourcePath,
                                    const std::string& listingPath) override;
  void ShowCoefficientCheck(const CoefficientCheck& check) override;
  void ShowMakeCoefficients(CoefficientMaker& maker) override;

 private:
  TextViewer m_viewer;
};

}  // namespace zendrik
