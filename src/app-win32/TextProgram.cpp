#include "app-win32/TextProgram.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <shlwapi.h>

#include <vector>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

constexpr DWORD kLongPathRoom = 32768;

// The executable that opens .txt files, or "" when the system names none.
std::wstring TextProgramExecutable() {
  std::vector<wchar_t> buffer(kLongPathRoom);
  DWORD length = kLongPathRoom;
  const HRESULT found = ::AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".txt",
                                            L"open", buffer.data(), &length);
  if (FAILED(found))
    return std::wstring();
  return std::wstring(buffer.data());
}

}  // namespace

std::wstring QuoteArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');  // the closing quote must stay a quote
  quoted += L'"';
  return quoted;
}

ViewResult OpenInTextProgram(const std::string& path) {
  const std::wstring program = TextProgramExecutable();
  if (program.empty())
    return {ViewOutcome::kNoTextProgram, std::string()};

  std::wstring commandLine = QuoteArgument(program) + L" " + QuoteArgument(Wide(path));
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
    return {ViewOutcome::kNotStarted, SystemReason(::GetLastError())};
  }
  // Not waited for: the program stays open as long as the user likes.
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return {ViewOutcome::kOpened, std::string()};
}

}  // namespace zendrik::win32
