#pragma once

// What the dialog's tests share: a clean remembered path before and after each test, a folder
// of files, and a main dialog over the real Windows services.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "DialogDriver.h"
#include "app-win32/LastPathStore.h"
#include "app-win32/MainDialog.h"
#include "app-win32/Win32DialogServices.h"
#include "operations/CommandFiles.h"
#include "support/TempDir.h"

namespace zendrik::testing {

inline void ForgetSettings() {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Ostrel");
}

// The raw value as another program would have written it (with its NUL).
inline void StoreRawLastPath(const std::wstring& value) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, win32::kSettingsKey, 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(::RegSetValueExW(key, win32::kLastPathValue, 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
}

// The value stored, read with no length limit; nothing when there is none.
inline std::optional<std::string> StoredLastPath() {
  wchar_t buffer[2048] = {};
  DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
  DWORD type = 0;
  if (::RegGetValueW(HKEY_CURRENT_USER, win32::kSettingsKey, win32::kLastPathValue, RRF_RT_ANY,
                     &type, buffer, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  return Utf8(buffer);
}

// True when the tests run under wine rather than on Windows.
inline bool UnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The name of the test program without folder and extension: every message box's title.
inline std::string ProgramTitle() {
  wchar_t path[MAX_PATH] = {};
  std::wstring name(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
  name = name.substr(name.find_last_of(L"\\/") + 1);
  return Utf8(name.substr(0, name.rfind(L'.')));
}

class Win32DialogTest : public ::testing::Test {
 public:
  // A path in the test's folder, in the form the file dialogs give.
  std::string PathOf(const std::string& name) const { return folder.path() + "\\" + name; }

 protected:
  void SetUp() override { ForgetSettings(); }
  void TearDown() override { ForgetSettings(); }

  // A configuration file with one polynomial pair and a coefficients file with two others.
  void MakeSourceFiles() {
    SaveConfiguration(SourceConfiguration(), source);
    WriteText(coefficients, kNewCoefficientsText);
  }

  TempDir folder;
  std::string source = PathOf("source.kvr");
  std::string coefficients = PathOf("pairs.txt");
  Win32DialogServices services;
};

}  // namespace zendrik::testing
