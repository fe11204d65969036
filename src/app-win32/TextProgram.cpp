#include "app-win32/TextProgram.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <shlwapi.h>

#include <optional>
#include <vector>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

std::optional<std::wstring> AssociatedText(ASSOCSTR what) {
  std::vector<wchar_t> buffer(kLongPathRoom);
  DWORD length = kLongPathRoom;
  if (FAILED(
          ::AssocQueryStringW(ASSOCF_NOTRUNCATE, what, L".txt", L"open", buffer.data(), &length))) {
    return std::nullopt;
  }
  return std::wstring(buffer.data());
}

// The first word of a command line, without its quotes.
std::wstring FirstWord(const std::wstring& commandLine) {
  if (!commandLine.empty() && commandLine.front() == L'"')
    return commandLine.substr(1, commandLine.find(L'"', 1) - 1);
  return commandLine.substr(0, commandLine.find(L' '));
}

// The executable that opens .txt files, or nothing when the system names none. A registered
// program that cannot be found is still named, so that starting it says why it failed.
std::optional<std::wstring> TextProgramExecutable() {
  const std::optional<std::wstring> command = AssociatedText(ASSOCSTR_COMMAND);
  if (!command || command->empty())
    return std::nullopt;
  const std::optional<std::wstring> executable = AssociatedText(ASSOCSTR_EXECUTABLE);
  return executable && !executable->empty() ? *executable : FirstWord(*command);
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
  const std::optional<std::wstring> found = TextProgramExecutable();
  if (!found)
    return {ViewOutcome::kNoTextProgram, std::string()};
  const std::wstring& program = *found;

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
