#include "app-win32/Win32DialogServices.h"

#include <windows.h>

#include "app-win32/CheckCoefficientsDialog.h"
#include "app-win32/FileDialogs.h"
#include "app-win32/LastPathStore.h"
#include "app-win32/MessageBoxes.h"
#include "app-win32/SmallDialogs.h"
#include "app-win32/TextProgram.h"
#include "fileio/win32/WideText.h"

namespace zendrik {

std::optional<std::string> Win32DialogServices::ChooseFile(const FileDialogRequest& request) {
  return win32::ChooseFile(request);
}

void Win32DialogServices::ShowMessage(const std::string& text, const std::string& details) {
  win32::ShowMessageBox(text, details);
}

bool Win32DialogServices::AskYesNo(const std::string& text) {
  return win32::AskYesNoBox(text);
}

std::string Win32DialogServices::ReadLastPath() {
  return win32::ReadLastPath();
}

StoreResult Win32DialogServices::StoreLastPath(const std::string& path) {
  return win32::StoreLastPath(path);
}

bool Win32DialogServices::PathExists(const std::string& path) {
  const std::wstring wide = fileio::win32::WidePath(path);
  return !wide.empty() && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

ViewResult Win32DialogServices::OpenInViewer(const std::string& absolutePath) {
  return win32::OpenInTextProgram(absolutePath);
}

PrintResultChoice Win32DialogServices::ShowPrintResult(const std::string& sourcePath,
                                                       const std::string& listingPath) {
  return win32::ShowPrintResultDialog(sourcePath, listingPath);
}

void Win32DialogServices::ShowCoefficientCheck(const CoefficientCheck& check) {
  win32::ShowCheckCoefficientsDialog(check);
}

}  // namespace zendrik
