// The Windows half of ProgramStart.h: the arguments come from the wide command line, since the
// narrow one holds only what the ANSI code page can say, and the C library's standard streams
// would otherwise turn every line feed into CR LF.

#include "fileio/ProgramStart.h"

#include <fcntl.h>
#include <io.h>

// shellapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

#include "fileio/win32/WideText.h"

namespace zendrik::fileio {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr)
    return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(win32::Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

std::optional<std::size_t> TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &console))
    return std::nullopt;  // not a console: redirected to a file or a pipe
  const int columns = console.srWindow.Right - console.srWindow.Left + 1;
  if (columns <= 0)
    return std::nullopt;
  return static_cast<std::size_t>(columns);
}

const char* SystemHelpSwitch() {
  return "/?";
}

}  // namespace zendrik::fileio
