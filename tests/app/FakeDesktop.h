#pragma once

// A desktop of its own for the tests of the program for text files: XDG folders under a
// temporary folder with two recording programs, the stand-in for the text program and a decoy
// that the desktop associates with every type the listings' names suggest (shell scripts,
// desktop entries, DOS batch files, folders). Each program appends its arguments to a file
// beside it, so a test sees exactly which program got which arguments.
//
// GIO reads the desktop's folders once per process, so a process holds one such desktop, set up
// before anything asks GIO. ctest runs every test in a process of its own.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace zendrik::testing {

enum class TextProgramSetup {
  kRecorder,       // text/plain is the stand-in's, by default and by its declared types
  kNone,           // no program declares text/plain; only the decoy is there
  kNeedsTerminal,  // the stand-in wants a terminal, and there is none on the search path
};

class FakeDesktop {
 public:
  // The desktop of this process, made with `setup` on the first call; nothing when it was made
  // with another one.
  static FakeDesktop* For(TextProgramSetup setup) {
    static std::unique_ptr<FakeDesktop> desktop;
    if (!desktop)
      desktop.reset(new FakeDesktop(setup));
    return desktop->setup_ == setup ? desktop.get() : nullptr;
  }

  std::string textProgram() const { return root_ / "bin/text-standin"; }
  std::string decoy() const { return root_ / "bin/decoy"; }
  std::string emptyFolder() const { return root_ / "empty"; }

  // Every start of the program so far, each as its list of arguments.
  static std::vector<std::vector<std::string>> Calls(const std::string& program) {
    std::ifstream in(program + ".calls", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::vector<std::string>> calls;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find('\0', at)) != std::string::npos; at = end + 1) {
      const std::string field = log.substr(at, end - at);
      if (field == kCallMark)
        calls.emplace_back();
      else if (!calls.empty())
        calls.back().push_back(field);
    }
    return calls;
  }

  void ForgetCalls() const {
    std::remove((textProgram() + ".calls").c_str());
    std::remove((decoy() + ".calls").c_str());
  }

  // Waits for every program started since the last call and returns how many there were. GIO
  // starts a program through an intermediate process that ends at once; as the subreaper of this
  // process, the test gets the program as its own child and so sees every one.
  static int WaitForStartedPrograms() {
    int started = 0;
    for (;;) {
      int status = 0;
      const pid_t pid = ::waitpid(-1, &status, 0);
      if (pid > 0) {
        ++started;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program failed";
      } else if (errno != EINTR) {
        return started;
      }
    }
  }

 private:
  static constexpr char kCallMark[] = "--call--";

  explicit FakeDesktop(TextProgramSetup setup) : setup_(setup) {
    for (const char* folder :
         {"bin", "data", "data/applications", "system-data", "config", "empty"})
      ::mkdir((root_ / folder).c_str(), 0700);
    WriteProgram(textProgram());
    WriteProgram(decoy());

    const char* decoyTypes =
        "application/x-shellscript;application/x-desktop;application/x-msdos-program;"
        "application/x-bat;inode/directory;";
    WriteText(root_ / "data/applications/zendrik-decoy.desktop",
              Entry("Decoy", decoy(), decoyTypes, false));
    std::string defaults = "[Default Applications]\n";
    for (const char* type : {"application/x-shellscript", "application/x-desktop",
                             "application/x-msdos-program", "application/x-bat", "inode/directory"})
      defaults += std::string(type) + "=zendrik-decoy.desktop\n";
    if (setup != TextProgramSetup::kNone) {
      WriteText(root_ / "data/applications/zendrik-text-standin.desktop",
                Entry("Text stand-in", textProgram(), "text/plain;",
                      setup == TextProgramSetup::kNeedsTerminal));
      defaults += "text/plain=zendrik-text-standin.desktop\n";
    }
    WriteText(root_ / "config/mimeapps.list", defaults);
    // The machine's MIME database, so that a file's type could be told from its name as on a
    // real desktop: a launch by the listing's own type would reach the decoy.
    std::error_code ignored;
    std::filesystem::create_directory_symlink("/usr/share/mime", root_ / "system-data/mime",
                                              ignored);

    // Only these folders: the machine's own programs and associations stay out of it.
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ / "system-data").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (root_ / "config").c_str(), 1);
    // No session bus: GIO would announce the start there, or start a bus of its own.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root_ / "no-bus").c_str(), 1);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  static void WriteProgram(const std::string& path) {
    WriteText(path, std::string("#!/bin/sh\n{ printf '%s\\0' '") + kCallMark +
                        "'; printf '%s\\0' \"$@\"; } >> \"$0.calls\"\n");
    ::chmod(path.c_str(), 0700);
  }

  static std::string Entry(const char* name, const std::string& program, const char* types,
                           bool terminal) {
    return std::string("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + program +
           " %f\nMimeType=" + types + "\nTerminal=" + (terminal ? "true" : "false") + "\n";
  }

  TextProgramSetup setup_;
  TempDir root_;
};

}  // namespace zendrik::testing
