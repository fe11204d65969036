// zendrik-cli at the edges of the system: names as long as the file system allows, a machine
// short of memory, and a failure that no result code covers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/CliFixture.h"
#include "support/LittleMemory.h"
#include "support/NamesByLength.h"

namespace zendrik::testing {
namespace {

void SaveGood(const std::string& path) {
  Configuration configuration = GoodConfiguration();
  if (SaveConfigurationFile(configuration, path) != 0)
    throw std::runtime_error("cannot write " + path);
}

// Every output of the tool under every name length: new, and (for outputs that may replace a
// file) again over the file just written.
TEST(CliLimits, WritesEveryNameTheSystemAccepts) {
  TempDir dir;
  SaveGood(dir / "a.kvr");
  WriteText(dir / "k.txt", TypeKCoefficients());
  WriteText(dir / "a.json", ConfigurationToJson(GoodConfiguration()).dump());
  for (const char* folder : {"convert", "pack", "print", "unpack", "curves"})
    std::filesystem::create_directory(dir / folder);

  for (const auto& [label, name] : NamesByLength()) {
    SCOPED_TRACE(label);
    const std::vector<std::vector<std::string>> writes = {
        {"convert", dir / "a.kvr", dir / "k.txt", dir / "convert/" + name},
        {"pack", dir / "a.json", dir / "pack/" + name},
        {"print", dir / "a.kvr", dir / "print/" + name},
        {"unpack", dir / "a.kvr", dir / "unpack/" + name},
        {"curves", dir / "a.kvr", "--svg", dir / "curves/" + name},
    };
    for (const auto& args : writes) {
      const bool replaces = args[0] != "convert" && args[0] != "pack";
      for (int time = replaces ? 2 : 1; time > 0; --time) {
        const CliRun run = RunCliCaptured(args);
        EXPECT_EQ(run.code, 0) << args[0] << ": " << run.err;
      }
      const std::string written = args.back();
      ASSERT_TRUE(std::filesystem::exists(written)) << args[0];
      EXPECT_GT(std::filesystem::file_size(written), 0u) << args[0];
    }
  }
  for (const char* folder : {"convert", "pack", "print", "unpack", "curves"}) {
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / folder),
                            std::filesystem::directory_iterator()),
              static_cast<long>(NamesByLength().size()))
        << folder << ": a temporary file was left";
  }
}

// Out of memory, each command ends with a message naming the file and exit status 71; the source
// and an existing output stay as they were, and no new file appears.
TEST(CliLimits, OutOfMemoryEndsWithAMessage) {
  if (!kCanLimitAddressSpace)
    GTEST_SKIP() << "the address sanitizer cannot run under a lowered address-space limit";
  TempDir dir;
  WriteLargeConfiguration(dir / "large.kvr");
  WriteLargeCoefficients(dir / "large.txt");
  SaveGood(dir / "a.kvr");
  WriteText(dir / "old.txt", "an older listing");
  const auto largeBytes = ReadBytes(dir / "large.kvr");
  const auto names = dir.Names();

  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const Case cases[] = {
      {{"show", dir / "large.kvr"}, dir / "large.kvr"},
      {{"print", dir / "large.kvr", dir / "old.txt"}, dir / "large.kvr"},
      {{"unpack", dir / "large.kvr", dir / "old.txt"}, dir / "large.kvr"},
      {{"convert", dir / "a.kvr", dir / "large.txt", dir / "new.kvr"}, dir / "large.txt"},
      {{"check", dir / "large.txt", "--against", dir / "a.kvr"}, dir / "large.txt"},
      {{"curves", dir / "large.kvr", "--svg", dir / "old.txt"}, dir / "large.kvr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const std::string err = dir / "err";
    const int status = WithLittleMemory([&] {
      const CliRun run = RunCliCaptured(c.args);
      std::ofstream(err) << run.err;
      return run.code;
    });
    EXPECT_EQ(status, 71);
    EXPECT_EQ(ReadText(err),
              "zendrik-cli: Error: out of memory while reading \"" + c.named + "\"\n");
    std::filesystem::remove(err);
    EXPECT_EQ(ReadBytes(dir / "large.kvr"), largeBytes);
    EXPECT_EQ(ReadText(dir / "old.txt"), "an older listing");
    EXPECT_EQ(dir.Names(), names);
  }
}

// Standard output that throws, as a stream set to report its failures does: no result code
// covers it, and the command still ends with a message and status 70 instead of an abrupt end.
TEST(CliLimits, AnUnexpectedExceptionEndsWithAMessage) {
  TempDir dir;
  SaveGood(dir / "a.kvr");
  std::stringbuf refusing(std::ios::in);  // opened for reading only: every write fails
  std::ostream out(&refusing);
  out.exceptions(std::ios::badbit);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(RunCli({"show", dir / "a.kvr"}, in, out, err), 70);
  EXPECT_TRUE(
      err.str().starts_with("zendrik-cli: Error: an unexpected error has occurred while "
                            "reading \"" +
                            dir / "a.kvr" + "\": "))
      << err.str();
}

}  // namespace
}  // namespace zendrik::testing
