#include "app-win32/CommandLine.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <shellapi.h>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

std::vector<std::string> ProgramArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = ::CommandLineToArgvW(commandLine, &count);
  if (split == nullptr)
    return arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(Utf8(split[i]));
  ::LocalFree(split);
  return arguments;
}

}  // namespace zendrik::win32
