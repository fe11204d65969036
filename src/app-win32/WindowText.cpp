/*
 * Converts between the program's UTF-8 and the system's UTF-16, and reads and writes window text
 * through that conversion. A read runs from ControlText through WindowText to WideWindowText; the
 * conversions and the system's error messages come from fileio::win32.
 */
#include "app-win32/WindowText.h"

#include <vector>

#include "fileio/win32/WideText.h"
#include "fileio/win32/WindowsError.h"

namespace zendrik::win32 {

std::wstring Wide(const std::string& text) {
  return fileio::win32::Widen(text);
}

std::string Utf8(const std::wstring& text) {
  return fileio::win32::Narrow(text);
}

std::wstring WideWindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0)
    return std::wstring();
  // One more than the length, for the NUL. The length may be an overestimate, so the string is
  // built from the count really copied.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  const int copied = ::GetWindowTextW(window, buffer.data(), length + 1);
  return std::wstring(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string WindowText(HWND window) {
  return Utf8(WideWindowText(window));
}

std::string ControlText(HWND dialog, int id) {
  return WindowText(::GetDlgItem(dialog, id));
}

void SetControlText(HWND dialog, int id, const std::string& text) {
  ::SetDlgItemTextW(dialog, id, Wide(text).c_str());
}

std::wstring ApplicationTitle() {
  std::vector<wchar_t> buffer(kLongPathRoom);
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), kLongPathRoom);
  // A length equal to the room means that the path was cut. The name is then left empty, as it is
  // on failure, where the length is 0.
  std::wstring name(buffer.data(), length < kLongPathRoom ? length : 0);
  const std::size_t folderEnd = name.find_last_of(L"\\/");
  if (folderEnd != std::wstring::npos)
    name.erase(0, folderEnd + 1);
  const std::size_t extension = name.rfind(L'.');
  // Only the last extension goes, so "a.b.exe" gives "a.b"; a dot at the very front does not count
  // as one.
  if (extension != std::wstring::npos && extension > 0)
    name.erase(extension);
  return name;
}

std::string SystemReason(DWORD code) {
  return fileio::win32::WindowsCategory().message(static_cast<int>(code));
}

}  // namespace zendrik::win32
