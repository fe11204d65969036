/*
 * Keeps the fit settings as string values under one registry key of the current user. Reading and
 * storing walk the same field table, which pairs each value name with a member of the settings, so
 * both sides agree on the names. Reading reports no errors, while storing tells an unavailable key
 * from a value that failed.
 */
#include "app-win32/FitSettingsStore.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "app-win32/RegistryKey.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

// Longer than any input a person types; a longer value is none of ours.
constexpr DWORD kMostCharacters = 4096;

// A value that is missing, not a REG_SZ or too long for the buffer reads as empty.
std::string ReadValue(HKEY key, const char* name) {
  std::wstring value(kMostCharacters + 1, L'\0');
  DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (::RegGetValueW(key, nullptr, Wide(name).c_str(), RRF_RT_REG_SZ, nullptr, value.data(),
                     &bytes) != ERROR_SUCCESS) {
    return std::string();
  }
  value.resize(bytes / sizeof(wchar_t));
  // The size returned counts the NUL: "ab" gives 6 bytes, 3 characters, cut here to 2. Without a
  // NUL, min() turns npos into the size and nothing is erased.
  value.erase(std::min(value.find(L'\0'), value.size()));
  return Utf8(value);
}

}  // namespace

FitSettings ReadFitSettings() {
  FitSettings settings;
  RegistryKey key;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kFitSettingsKey, 0, KEY_QUERY_VALUE, key.out()) !=
      ERROR_SUCCESS) {
    return settings;
  }
  for (const FitSettingField& field : kFitSettingFields)
    settings.*field.field = ReadValue(key.get(), field.name);
  return settings;
}

StoreResult StoreFitSettings(const FitSettings& settings) {
  RegistryKey key;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kFitSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.out(), nullptr) != ERROR_SUCCESS) {
    return StoreResult::kStoreUnavailable;
  }
  StoreResult result = StoreResult::kStored;
  for (const FitSettingField& field : kFitSettingFields) {
    const std::wstring value = Wide(settings.*field.field);
    // The registry wants bytes with the NUL included: "0.5" takes (3 + 1) * 2 = 8.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    if (::RegSetValueExW(key.get(), Wide(field.name).c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(value.c_str()), bytes) != ERROR_SUCCESS) {
      // The loop goes on, so one failure does not keep the later values from being stored.
      result = StoreResult::kValueNotStored;
    }
  }
  return result;
}

}  // namespace zendrik::win32
