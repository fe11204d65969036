/*
 * Passes each request of the commands on to a win32 or fileio helper. The calls that open a window
 * hand over m_owner, so SetOwner has to run before them for the window to be modal over the
 * dialog; the stores and PathExists need no owner. OpenInViewer alone works on its argument first,
 * completing the path before it is handed on.
 */
#include "app-win32/Win32DialogServices.h"

#include "app-win32/CheckCoefficientsDialog.h"
#include "app-win32/FileDialogs.h"
#include "app-win32/FitSettingsStore.h"
#include "app-win32/LastPathStore.h"
#include "app-win32/MakeCoefficientsDialog.h"
#include "app-win32/MessageBoxes.h"
#include "app-win32/SmallDialogs.h"
#include "app-win32/TextProgram.h"
#include "app-win32/WindowText.h"
#include "fileio/Files.h"

namespace zendrik {

std::optional<std::string> Win32DialogServices::ChooseFile(const FileDialogRequest& request) {
  return win32::ChooseFile(m_owner, request);
}

void Win32DialogServices::ShowMessage(const std::string& text, const std::string& details) {
  win32::ShowMessageBox(m_owner, text, details);
}

bool Win32DialogServices::AskYesNo(const std::string& text, const std::string& details,
                                   Answer defaultAnswer) {
  return win32::AskYesNoBox(m_owner, text, details, defaultAnswer);
}

std::string Win32DialogServices::ReadLastPath() {
  return win32::ReadLastPath();
}

StoreResult Win32DialogServices::StoreLastPath(const std::string& path) {
  return win32::StoreLastPath(path);
}

FitSettings Win32DialogServices::ReadFitSettings() {
  return win32::ReadFitSettings();
}

StoreResult Win32DialogServices::StoreFitSettings(const FitSettings& settings) {
  return win32::StoreFitSettings(settings);
}

bool Win32DialogServices::PathExists(const std::string& path) {
  return fileio::PathExists(path);
}

ViewResult Win32DialogServices::OpenInViewer(const std::string& absolutePath) {
  // The program starts in a folder of its own, so it gets the path from the drive's root.
  const std::wstring wide = win32::Wide(absolutePath);
  // Given no room, the call returns the size it needs with the NUL counted, 9 for C:\a.txt, or 0
  // when it fails.
  const DWORD room = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(room, L'\0');
  // Given enough room it returns the length without the NUL, 8 for that path. A result of room or
  // more means that the full path grew between the two calls.
  const DWORD length = room == 0 ? 0 : ::GetFullPathNameW(wide.c_str(), room, full.data(), nullptr);
  // When the full path could not be had, the path goes on as it came. The cut to length drops the
  // NUL that was written inside the string.
  return win32::OpenInTextProgram(
      m_owner, length == 0 || length >= room ? absolutePath : win32::Utf8(full.substr(0, length)));
}

PrintResultChoice Win32DialogServices::ShowPrintResult(const std::string& sourcePath,
                                                       const std::string& listingPath) {
  return win32::ShowPrintResultDialog(m_owner, sourcePath, listingPath);
}

void Win32DialogServices::ShowCoefficientCheck(const CoefficientCheck& check) {
  win32::ShowCheckCoefficientsDialog(m_owner, check);
}

void Win32DialogServices::ShowMakeCoefficients(CoefficientMaker& maker) {
  // Takes the services themselves instead of the bare handle, so the dialog can reach the owner
  // and the other services through them.
  win32::ShowMakeCoefficientsDialog(*this, maker);
}

}  // namespace zendrik
