#pragma once

#include <windows.h>

#include <string>

#include "operations/DialogServices.h"

namespace zendrik {

// The desktop services of the commands on Windows: the common file dialogs, message boxes, the
// per-user registry (the remembered path and the inputs of Make Coefficients), the program
// registered for text files and the dialogs of zendrik.rc.
// Every window they open is owned by the main dialog, whose handle the dialog gives them while
// it is up, so that each one is modal over it (the main dialog is disabled meanwhile) and opens
// in front of it, even when the program was not in front as the window opened.
class Win32DialogServices : public DialogServices {
 public:
  using DialogServices::AskYesNo;
  using DialogServices::ShowMessage;

  // The window that owns what the services show; null for none.
  void SetOwner(HWND owner) { m_owner = owner; }
  HWND owner() const { return m_owner; }

  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ShowMessage(const std::string& text, const std::string& details) override;
  bool AskYesNo(const std::string& text, const std::string& details, Answer defaultAnswer) override;
  std::string ReadLastPath() override;
  StoreResult StoreLastPath(const std::string& path) override;
  FitSettings ReadFitSettings() override;
  StoreResult StoreFitSettings(const FitSettings& settings) override;
  bool PathExists(const std::string& path) override;
  ViewResult OpenInViewer(const std::string& absolutePath) override;
  PrintResultChoice ShowPrintResult(const std::string& sourcePath,
                                    const std::string& listingPath) override;
  void ShowCoefficientCheck(const CoefficientCheck& check) override;
  void ShowMakeCoefficients(CoefficientMaker& maker) override;

 private:
  HWND m_owner = nullptr;
};

}  // namespace zendrik
