// Stands in for the program registered for text files: writes its arguments, one a line in
// UTF-8, to the file that ZENDRIK_VIEWER_RECORD names, and ends.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <shellapi.h>

#include <string>

int wmain() {
  wchar_t record[32768] = {};
  if (::GetEnvironmentVariableW(L"ZENDRIK_VIEWER_RECORD", record, 32768) == 0)
    return 2;
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::wstring lines;
  for (int i = 1; i < count; ++i)
    lines += std::wstring(arguments[i]) + L"\n";
  std::string utf8(
      static_cast<std::size_t>(::WideCharToMultiByte(
          CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
  HANDLE file = ::CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 3;
  DWORD written = 0;
  ::WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  ::CloseHandle(file);
  return 0;
}
