#pragma once

// Text in and out of windows: the program speaks UTF-8, the wide calls UTF-16.

#include <windows.h>

#include <string>

namespace zendrik::win32 {

// Room for the longest path the system knows (32767 characters) and its NUL.
inline constexpr DWORD kLongPathRoom = 32768;

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// The whole text of a window or of a dialog's control.
std::wstring WideWindowText(HWND window);
std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);

// The executable's file name without folder and extension: the title of every message box.
std::wstring ApplicationTitle();

// The system's words for an error code.
std::string SystemReason(DWORD code);

}  // namespace zendrik::win32
