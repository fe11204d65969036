#pragma once

#include <string>

#include "operations/DialogServices.h"

namespace zendrik {

// The desktop services of the commands on Windows: the common file dialogs, message boxes, the
// per-user registry, the program registered for text files and the dialogs of zendrik.rc.
class Win32DialogServices : public DialogServices {
 public:
  using DialogServices::AskYesNo;
  using DialogServices::ShowMessage;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ShowMessage(const std::string& text, const std::string& details) override;
  bool AskYesNo(const std::string& text, const std::string& details, Answer defaultAnswer) override;
  std::string ReadLastPath() override;
  StoreResult StoreLastPath(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  ViewResult OpenInViewer(const std::string& absolutePath) override;
  PrintResultChoice ShowPrintResult(const std::string& sourcePath,
                                    const std::string& listingPath) override;
  void ShowCoefficientCheck(const CoefficientCheck& check) override;
};

}  // namespace zendrik
