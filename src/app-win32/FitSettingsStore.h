#pragma once

// The remembered inputs of Make Coefficients in the per-user registry, beside LastPath:
// HKEY_CURRENT_USER\Software\Ostrel\Vantrel Monitor\Fit, a REG_SZ value for each input under the
// name kFitSettingFields gives it.

#include "operations/DialogServices.h"

namespace zendrik::win32 {

inline constexpr wchar_t kFitSettingsKey[] = L"Software\\Ostrel\\Vantrel Monitor\\Fit";

// "" for each value that is missing, unreadable or not text.
FitSettings ReadFitSettings();
StoreResult StoreFitSettings(const FitSettings& settings);

}  // namespace zendrik::win32
