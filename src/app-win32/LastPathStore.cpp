#include "app-win32/LastPathStore.h"

#include <windows.h>

#include <algorithm>

#include "app-win32/RegistryKey.h"
#include "app-win32/WindowText.h"
#include "operations/MainDialogCommands.h"

namespace zendrik::win32 {

std::string ReadLastPath() {
  RegistryKey key;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, key.out()) !=
      ERROR_SUCCESS) {
    return std::string();
  }
  // 259 characters and the NUL, as the older tool read; a longer value fails with more data.
  wchar_t buffer[kMaxLastPathLength + 1] = {};
  DWORD bytes = sizeof(buffer);
  if (::RegQueryValueExW(key.get(), kLastPathValue, nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS) {
    return std::string();
  }
  const std::size_t units = bytes / sizeof(wchar_t);
  std::wstring path(buffer, units);
  path.erase(std::min(path.find(L'\0'), path.size()));
  // A value stored without its NUL may fill the whole buffer: that is 260 characters.
  if (path.size() > kMaxLastPathLength)
    return std::string();
  return Utf8(path);
}

StoreResult StoreLastPath(const std::string& path) {
  RegistryKey key;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.out(), nullptr) != ERROR_SUCCESS) {
    return StoreResult::kStoreUnavailable;
  }
  const std::wstring wide = Wide(path);
  if (wide.empty() && !path.empty())
    return StoreResult::kValueNotStored;  // not UTF-8: nothing the system could name
  const auto bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
  if (::RegSetValueExW(key.get(), kLastPathValue, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(wide.c_str()), bytes) != ERROR_SUCCESS) {
    return StoreResult::kValueNotStored;
  }
  return StoreResult::kStored;
}

}  // namespace zendrik::win32
