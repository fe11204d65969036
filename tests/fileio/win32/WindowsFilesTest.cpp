// The Windows half of the file layer on what only Windows has: binary files whatever the C
// library's mode, replacement over an existing or read-only file, both separators, drive letters,
// \\?\ and long paths, UTF-8 names, NUL and pipes written in place, files held open elsewhere,
// names that differ only in case, and the system's own words for a failure.

#include <gtest/gtest.h>
#include <windows.h>
// windows.h names ReplaceFileA or ReplaceFileW so; here it is the file layer's.
#undef ReplaceFile

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fileio/Diagnosis.h"
#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "fileio/Files.h"
#include "fileio/TextLineEnd.h"
#include "fileio/win32/WideText.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"

namespace zendrik::fileio {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::IsReadOnly;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Line feeds, a lone CR and Ctrl-Z: what text mode would change or stop at.
const Bytes kTricky = {'a', '\n', 'b', '\r', '\n', 0x1a, 'c', '\r', 0, 0xff, '\n'};
const Bytes kOld = {'o', 'l', 'd'};

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::string Backslashed(std::string path) {
  for (char& c : path)
    c = c == '/' ? '\\' : c;
  return path;
}

TEST(WindowsFiles, WritesAndReadsEveryByteUnchanged) {
  TempDir dir;
  ASSERT_TRUE(ReplaceFile(dir / "a.kvr", kTricky, Permissions::kKeep));
  EXPECT_EQ(std::filesystem::file_size(dir / "a.kvr"), kTricky.size());
  EXPECT_EQ(ReadBytes(dir / "a.kvr"), kTricky);
  EXPECT_EQ(ReadWholeFile(dir / "a.kvr"), kTricky);
  EXPECT_STREQ(kTextLineEnd, "\r\n");
}

TEST(WindowsFiles, ReplacesAnExistingFile) {
  TempDir dir;
  WriteBytes(dir / "a.txt", kOld);
  ASSERT_TRUE(ReplaceFile(dir / "a.txt", kTricky, Permissions::kKeep));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), kTricky);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
}

// The temporary file beside the target must fit in a folder entry however long the target's own
// name is: a name of 255 characters is the longest that both Windows and the host's file system
// behind wine take.
TEST(WindowsFiles, ReplacesFilesWithNamesAsLongAsTheSystemAllows) {
  for (const std::size_t length : {1, 200, 250, 255}) {
    for (const Permissions permissions : {Permissions::kKeep, Permissions::kReadOnly}) {
      SCOPED_TRACE(::testing::Message()
                   << length << " characters"
                   << (permissions == Permissions::kKeep ? ", output" : ", configuration"));
      TempDir dir;
      const std::string name(length, 'n');
      ASSERT_TRUE(ReplaceFile(dir / name, kOld, permissions));
      ASSERT_TRUE(ReplaceFile(dir / name, kTricky, Permissions::kReadOnly));
      EXPECT_EQ(ReadBytes(dir / name), kTricky);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    }
  }
}

TEST(WindowsFiles, SetsTheReadOnlyAttributeAndReplacesAReadOnlyFileOnlyWhenAsked) {
  TempDir dir;
  ASSERT_TRUE(ReplaceFile(dir / "a.kvr", kOld, Permissions::kReadOnly));
  const DWORD attributes = ::GetFileAttributesW(Wide(dir / "a.kvr").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(IsReadOnly(dir / "a.kvr"));

  EXPECT_FALSE(ReplaceFile(dir / "a.kvr", kTricky, Permissions::kKeep));
  EXPECT_EQ(ReadBytes(dir / "a.kvr"), kOld);
  ASSERT_TRUE(ReplaceFile(dir / "a.kvr", kTricky, Permissions::kReadOnly));
  EXPECT_EQ(ReadBytes(dir / "a.kvr"), kTricky);
  EXPECT_TRUE(::GetFileAttributesW(Wide(dir / "a.kvr").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.kvr"});
}

TEST(WindowsFiles, TakesBothSeparatorsDriveLettersAndTheLongForm) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  const std::string absolute = std::filesystem::absolute(dir.path()).string();
  ASSERT_GE(absolute.size(), 3u);
  ASSERT_EQ(absolute[1], ':') << "a temporary folder with a drive letter";
  const std::vector<std::string> paths = {
      Backslashed(dir / "sub/back.kvr"),              // C:\...\sub\back.kvr
      dir / "sub/forward.kvr",                        // C:/.../sub/forward.kvr
      Backslashed(dir.path()) + "/sub\\mixed.kvr",    // both at once
      "\\\\?\\" + Backslashed(dir / "sub/long.kvr"),  // \\?\C:\...
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(ReplaceFile(path, kTricky, Permissions::kReadOnly));
    EXPECT_TRUE(PathExists(path));
    EXPECT_EQ(ReadWholeFile(path), kTricky);
  }
  EXPECT_EQ(std::filesystem::path(dir / "sub").filename(), "sub");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "sub"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"back.kvr", "forward.kvr", "long.kvr", "mixed.kvr"}));
}

TEST(WindowsFiles, WritesAndReadsPathsLongerThan260Characters) {
  TempDir dir;
  std::string path = Backslashed(std::filesystem::absolute(dir.path()).string());
  std::vector<std::wstring> folders;
  for (int depth = 0; depth < 5; ++depth) {
    path += "\\" + std::string(60, 'f');
    folders.push_back(L"\\\\?\\" + Wide(path));
    ASSERT_TRUE(::CreateDirectoryW(folders.back().c_str(), nullptr));
  }
  path += "\\" + std::string(40, 'n') + ".kvr";
  ASSERT_GT(path.size(), 300u);
  ASSERT_TRUE(ReplaceFile(path, kTricky, Permissions::kReadOnly));
  EXPECT_TRUE(PathExists(path));
  EXPECT_EQ(ReadWholeFile(path), kTricky);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(),
            std::string(60, 'f'));

  // std::filesystem cannot walk that deep here, so the test clears its own folders.
  const std::wstring file = L"\\\\?\\" + Wide(path);
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(::DeleteFileW(file.c_str()));
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    EXPECT_TRUE(::RemoveDirectoryW(folder->c_str()));
}

TEST(WindowsFiles, KeepsNamesOutsideTheAnsiCodePage) {
  TempDir dir;
  const std::string name =
      "Ofen-\xC3\xA4\xE2\x82\xAC-\xCE\xA9-\xE6\xB8\xA9.kvr";  // Ofen-ä€-Ω-温.kvr
  ASSERT_TRUE(ReplaceFile(dir / name, kTricky, Permissions::kReadOnly));
  EXPECT_TRUE(std::filesystem::exists(Wide(dir / name)));
  EXPECT_EQ(ReadWholeFile(dir / name), kTricky);
}

TEST(WindowsFiles, TreatsNamesThatDifferOnlyInCaseAsOneFile) {
  TempDir dir;
  WriteBytes(dir / "line3.kvr", kOld);
  EXPECT_TRUE(PathExists(dir / "LINE3.KVR"));
  EXPECT_EQ(ReadWholeFile(dir / "Line3.Kvr"), kOld);
}

TEST(WindowsFiles, WritesNulInPlaceAndReadsItAsEmpty) {
  for (const std::string& path :
       {std::string("NUL"), std::string("nul.txt"), std::string("\\\\.\\NUL")}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(PathExists(path));
    EXPECT_TRUE(ReplaceFile(path, kTricky, Permissions::kKeep));
  }
  auto null = FileReader::Open("NUL");
  ASSERT_TRUE(null);
  EXPECT_EQ(null->length(), std::nullopt);
  EXPECT_EQ(null->ReadRest(), Bytes{});
}

TEST(WindowsFiles, WritesAPipeInPlace) {
  const std::string name = "\\\\.\\pipe\\zendrik-test-" + std::to_string(::GetCurrentProcessId());
  const HANDLE pipe = ::CreateNamedPipeW(Wide(name).c_str(), PIPE_ACCESS_INBOUND,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::thread writer([&] { EXPECT_TRUE(ReplaceFile(name, kTricky, Permissions::kKeep)); });
  ::ConnectNamedPipe(pipe, nullptr);
  Bytes received;
  std::uint8_t buffer[64];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
    received.insert(received.end(), buffer, buffer + got);
  writer.join();
  ::CloseHandle(pipe);
  EXPECT_EQ(received, kTricky);
}

// Another program holds the target open without letting it be deleted: the replacement fails
// with the system's reason, the target keeps its content and no temporary file is left.
TEST(WindowsFiles, AFileHeldOpenElsewhereStaysAndTheReasonIsTheSystems) {
  TempDir dir;
  WriteBytes(dir / "a.kvr", kOld);
  const HANDLE held = ::CreateFileW(Wide(dir / "a.kvr").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    ReplaceFile(dir / "a.kvr", kTricky, Permissions::kReadOnly);
    ADD_FAILURE() << "a file held open was replaced";
  } catch (const FileError& error) {
    EXPECT_EQ(error.verb(), "replace");
    EXPECT_EQ(error.path(), dir / "a.kvr");
    EXPECT_STREQ(error.reason().category().name(), "windows");
    EXPECT_EQ(error.reason(), std::errc::permission_denied);
    EXPECT_EQ(std::string(error.what()),
              "could not replace \"" + dir / "a.kvr" + "\": " + error.reason().message());
    EXPECT_FALSE(error.reason().message().empty());
  }
  ::CloseHandle(held);
  EXPECT_EQ(ReadBytes(dir / "a.kvr"), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.kvr"});
}

// A read-only temporary file cannot be deleted on Windows: a failure after the read-only
// attribute was set must still remove it.
TEST(WindowsFiles, AFailureAfterTheAttributeWasSetLeavesNoTemporaryFile) {
  for (const Step failing : {Step::kClose, Step::kRename}) {
    SCOPED_TRACE(StepName(failing));
    TempDir dir;
    WriteBytes(dir / "a.kvr", kOld);
    int failAt = 0;
    {
      TempDir scratch;
      FaultInjection record(0);
      ASSERT_TRUE(ReplaceFile(scratch / "a.kvr", kTricky, Permissions::kReadOnly));
      const auto& steps = record.steps();
      failAt = static_cast<int>(std::find(steps.begin(), steps.end(), failing) - steps.begin()) + 1;
    }
    FaultInjection fault(failAt);
    EXPECT_THROW(ReplaceFile(dir / "a.kvr", kTricky, Permissions::kReadOnly), FileError);
    EXPECT_EQ(ReadBytes(dir / "a.kvr"), kOld);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.kvr"});
  }
}

// A drive letter with no drive, "Q:" say; "" when every letter has one.
std::string MissingDrive() {
  const DWORD drives = ::GetLogicalDrives();
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    if ((drives & (1u << (letter - 'A'))) == 0)
      return std::string(1, letter) + ":";
  }
  return "";
}

// The details of a failed open name the entry that is at fault, for paths as Windows users give
// them: backslashes, and names outside the ANSI code page.
TEST(WindowsFiles, DiagnosisFindsTheEntryAtFaultInWindowsPaths) {
  TempDir dir;
  const std::string folder = Backslashed(std::filesystem::absolute(dir.path()).string());
  const std::string umlauts = folder + "\\Ofen-\xC3\xA4\xE2\x82\xAC";  // Ofen-ä€
  ASSERT_TRUE(::CreateDirectoryW(Wide(umlauts).c_str(), nullptr));
  WriteBytes(dir / "Ofen-\xC3\xA4\xE2\x82\xAC/old.txt", kOld);
  ASSERT_TRUE(ReplaceFile(umlauts + "\\locked.kvr", kOld, Permissions::kReadOnly));
  const std::string noDrive = MissingDrive();
  ASSERT_FALSE(noDrive.empty()) << "every drive letter is taken";

  // The reasons in the system's own words, as Windows users read them elsewhere.
  const std::string noSuchFile = testing::WindowsMessage(ERROR_FILE_NOT_FOUND);
  const std::string accessDenied = testing::WindowsMessage(ERROR_ACCESS_DENIED);
  const std::string isAFolder = std::generic_category().message(EISDIR);
  struct Case {
    const char* label;
    OpenFailure failure;
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"new file in a folder that exists", CreateFailure(umlauts + "\\new.txt", Permissions::kKeep),
       umlauts + "\\new.txt", ""},
      {"read-only target", CreateFailure(umlauts + "\\locked.kvr", Permissions::kKeep),
       umlauts + "\\locked.kvr", accessDenied},
      {"missing folder", CreateFailure(folder + "\\gone\\new.txt", Permissions::kKeep),
       folder + "\\gone", noSuchFile},
      {"a folder as the target", CreateFailure(umlauts, Permissions::kKeep), umlauts, isAFolder},
      {"new file in the root of a drive that is not there",
       CreateFailure(noDrive + "\\new.txt", Permissions::kKeep), noDrive + "\\",
       testing::WindowsMessage(ERROR_PATH_NOT_FOUND)},
      {"readable file", ReadFailure(umlauts + "\\old.txt"), umlauts + "\\old.txt", ""},
      {"missing file", ReadFailure(umlauts + "\\none.kvr"), umlauts + "\\none.kvr", noSuchFile},
      {"a folder to read", ReadFailure(umlauts), umlauts, isAFolder},
      {"no name at all", ReadFailure(""), "", testing::WindowsMessage(ERROR_PATH_NOT_FOUND)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.failure.path, c.path);
    EXPECT_EQ(c.failure.reason, c.reason);
  }
  EXPECT_EQ(RegularFileSize(umlauts + "\\old.txt"), kOld.size());
  EXPECT_EQ(RegularFileSize(umlauts), std::nullopt);
}

// A name that NTFS takes but that is not Unicode: an unpaired surrogate. Its 8-bit form carries
// the surrogate as UTF-8 would (WTF-8), so the name comes back unchanged.
TEST(WindowsFiles, ANameWithAnUnpairedSurrogateRoundTrips) {
  struct Case {
    const char* label;
    std::wstring wide;
    std::string narrow;
  };
  const Case cases[] = {
      {"lone high surrogate",
       L"a\xD800"
       L"b",
       "a\xED\xA0\x80"
       "b"},
      {"lone low surrogate at the end", L"x\xDFFF", "x\xED\xBF\xBF"},
      {"low before high", L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
      {"a proper pair stays one character", L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"umlaut", L"\x00E4", "\xC3\xA4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(win32::Narrow(c.wide), c.narrow);
    EXPECT_EQ(win32::Widen(c.narrow), c.wide);
  }
  // Not UTF-8 of any name: nothing, so that no other file is opened by mistake.
  for (const std::string& invalid :
       {std::string("\xED\xA0\x80\xED\xB0\x80"), std::string("\xC0\xAF"), std::string("a\x80"),
        std::string("\xE2\x82"), std::string("\xF4\x90\x80\x80"), std::string("\xFF")}) {
    EXPECT_EQ(win32::Widen(invalid), L"") << ::testing::PrintToString(invalid);
  }
}

// A file with such a name, made by another program, opens and can be replaced through its 8-bit
// name as the system lists it. Wine cannot store such a name (it refuses to create it), so there
// the test has nothing to open.
TEST(WindowsFiles, AFileWhoseNameIsNotUnicodeOpens) {
  TempDir dir;
  const std::wstring folder = std::filesystem::absolute(dir.path()).wstring();
  const std::wstring odd = folder + L"\\odd-\xD800.kvr";
  const HANDLE file = ::CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE &&
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
    GTEST_SKIP() << "wine refuses a name that is not Unicode (error " << ::GetLastError() << ")";
  }
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "the system refused the name: " << ::GetLastError();
  DWORD written = 0;
  ::WriteFile(file, kOld.data(), static_cast<DWORD>(kOld.size()), &written, nullptr);
  ::CloseHandle(file);

  // The name as the system lists it, as a file dialog would give it.
  WIN32_FIND_DATAW found = {};
  const HANDLE search = ::FindFirstFileW((folder + L"\\odd-*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  ::FindClose(search);
  const std::string listed = win32::Narrow(folder + L"\\" + found.cFileName);
  EXPECT_TRUE(PathExists(listed));
  EXPECT_EQ(ReadWholeFile(listed), kOld);
  ASSERT_TRUE(ReplaceFile(listed, kTricky, Permissions::kKeep));
  EXPECT_EQ(ReadWholeFile(listed), kTricky);
}

}  // namespace
}  // namespace zendrik::fileio
