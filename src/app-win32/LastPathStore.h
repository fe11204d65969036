#pragma once

// The remembered source path in the per-user registry, where the older tool kept it:
// HKEY_CURRENT_USER\Software\Ostrel\Vantrel Monitor\Config, value "LastPath" (REG_SZ).

#include <string>

#include "operations/DialogServices.h"

namespace zendrik::win32 {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Ostrel\\Vantrel Monitor\\Config";
inline constexpr wchar_t kLastPathValue[] = L"LastPath";

// "" when the key or the value is missing, unreadable or longer than 259 characters.
std::string ReadLastPath();
StoreResult StoreLastPath(const std::string& path);

}  // namespace zendrik::win32
