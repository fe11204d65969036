// Windows half: UTF-8 and UTF-16 at the system call, and the forms a path can take there.

#include "fileio/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace zendrik::fileio::win32 {

namespace {

// Longer paths need the \\?\ form; folders must leave room for an 8.3 name below them.
constexpr std::size_t kClassicPathLimit = MAX_PATH - 12;

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// The absolute \\?\ form of a path, with backslashes only (that form takes names literally).
std::wstring LongForm(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0)
    return path;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size)
    return path;
  full.resize(length);
  if (full.size() > 2 && IsSeparator(full[0]) && IsSeparator(full[1]))
    return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return L"\\\\?\\" + full;
}

// UTF-8 extended to lone surrogates (WTF-8). NTFS takes any sequence of 16-bit units as a
// name, an unpaired surrogate among them; such a name is not Unicode, yet it must come back
// unchanged from its 8-bit form, or a file picked in a dialog could not be opened.
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCode = 0x10FFFF;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= kHighSurrogates && unit < kLowSurrogates;
}

bool IsLowSurrogate(wchar_t unit) {
  return unit >= kLowSurrogates && unit <= kLastSurrogate;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16(std::wstring& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<wchar_t>(code);
    return;
  }
  code -= 0x10000;
  out += static_cast<wchar_t>(kHighSurrogates + (code >> 10));
  out += static_cast<wchar_t>(kLowSurrogates + (code & 0x3FF));
}

// The code at `at`, which moves past it; nothing for bytes that are no shortest form of one.
std::optional<char32_t> DecodeOne(const std::string& text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80)
    return lead;
  int more = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, code = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte, or no lead byte at all
  }
  for (; more > 0; --more) {
    if (at >= text.size())
      return std::nullopt;
    const auto next = static_cast<unsigned char>(text[at++]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > kLastCode)
    return std::nullopt;
  return code;
}

}  // namespace

std::wstring Widen(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<char32_t> code = DecodeOne(text, at);
    if (!code)
      return {};
    const bool lowSurrogate = *code >= kLowSurrogates && *code <= kLastSurrogate;
    if (lowSurrogate && !wide.empty() && IsHighSurrogate(wide.back()))
      return {};  // a pair written as two halves: its one form is the 4-byte sequence
    AppendUtf16(wide, *code);
  }
  return wide;
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = static_cast<char16_t>(text[i]);
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      code = 0x10000 + ((code - kHighSurrogates) << 10) +
             (static_cast<char16_t>(text[i + 1]) - kLowSurrogates);
      ++i;
    }
    AppendUtf8(narrow, code);  // a lone surrogate too, in the 3-byte form
  }
  return narrow;
}

std::wstring WidePath(const std::string& path) {
  std::wstring wide = Widen(path);
  if (wide.size() < kClassicPathLimit || wide.starts_with(L"\\\\?\\") ||
      wide.starts_with(L"\\\\.\\")) {
    return wide;
  }
  return LongForm(wide);
}

bool IsDevicePath(const std::string& path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./"))
    return true;
  const auto start = path.find_last_of("/\\:");
  std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ')
    name.pop_back();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kNames.begin(), kNames.end(), name) != kNames.end())
    return true;
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace zendrik::fileio::win32
