// zendrik.exe of this build started as the shell starts it, in a process of its own: what it
// shows and the status it ends with.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "app-win32/Texts.h"

namespace zendrik::testing {
namespace {

constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr DWORD kStillRunning = STILL_ACTIVE;
constexpr int kUsageStatus = 2;

// The program as wine sees it: the build folder on drive Z:.
std::wstring DialogProgram() {
  std::wstring path = L"Z:" + Wide(ZENDRIK_DIALOG_PROGRAM);
  for (wchar_t& c : path) {
    if (c == L'/')
      c = L'\\';
  }
  return path;
}

// The visible top-level windows of a process.
std::vector<HWND> WindowsOf(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{processId, {}};
  ::EnumWindows(
      [](HWND window, LPARAM out) -> BOOL {
        auto* search = reinterpret_cast<Search*>(out);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == search->processId && ::IsWindowVisible(window))
          search->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What a run of the program showed, window by window, and how it ended.
struct ProgramRun {
  std::vector<std::string> titles;
  std::vector<std::string> messages;
  int status = -1;
};

// Starts the program with the arguments, answers each window it shows by closing it (as OK on a
// message box or Cancel on the dialog does) and waits for its end; one that does not end within
// the time limit is ended and fails the test.
ProgramRun RunAndClose(const std::vector<std::string>& arguments) {
  std::wstring line = L"\"" + DialogProgram() + L"\"";
  for (const std::string& argument : arguments)
    line += L" \"" + Wide(argument) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  ProgramRun run;
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    ADD_FAILURE() << "could not start " << Utf8(line);
    return run;
  }
  std::vector<HWND> answered;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  DWORD status = kStillRunning;
  while (::WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "still running after the time limit";
      ::TerminateProcess(process.hProcess, 1);
      ::WaitForSingleObject(process.hProcess, INFINITE);
      break;
    }
    for (HWND window : WindowsOf(process.dwProcessId)) {
      if (std::find(answered.begin(), answered.end(), window) != answered.end())
        continue;
      answered.push_back(window);
      run.titles.push_back(Text(window));
      run.messages.push_back(MessageText(window));
      ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }
  ::GetExitCodeProcess(process.hProcess, &status);
  run.status = static_cast<int>(status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return run;
}

// More paths than the dialog has fields: the usage in a message box titled with the program's
// name, and no dialog.
TEST(ProgramStart, MorePathsThanFieldsShowTheUsageAndEndWithStatusTwo) {
  const ProgramRun run = RunAndClose({"C:\\plant\\a.kvr", "C:\\plant\\b.txt", "C:\\plant\\c.txt"});
  EXPECT_EQ(run.titles, std::vector<std::string>{"zendrik"});
  EXPECT_EQ(run.messages, std::vector<std::string>{win32::texts::kUsage});
  EXPECT_EQ(run.status, kUsageStatus);
}

}  // namespace
}  // namespace zendrik::testing
