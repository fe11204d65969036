#pragma once

// Windows only: the program speaks UTF-8; the system's wide functions take UTF-16. Text is
// converted right at the call and nowhere else. Internal to fileio.

#include <string>

namespace zendrik::fileio::win32 {

// UTF-16 of UTF-8 text, and back. Unpaired surrogates, which Windows allows in names, pass
// both ways in the 3-byte form that UTF-8 would give them (WTF-8), so that every name the
// system gives comes back unchanged. Widen gives nothing (empty) for any other invalid text.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A path for the wide file functions: both separators, drive letters and UNC paths as given;
// a path too long for the classic limit becomes absolute in the \\?\ form, which has none.
// Empty when the path is not valid UTF-8.
std::wstring WidePath(const std::string& path);

// True for a path that names a device rather than a file: \\.\ paths (pipes among them) and the
// reserved names CON, NUL, AUX, PRN, COM1-9, LPT1-9, CONIN$ and CONOUT$, in any folder and
// with any extension.
bool IsDevicePath(const std::string& path);

}  // namespace zendrik::fileio::win32
