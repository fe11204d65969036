// What the commands leave in files: converted and packed configurations, listings, and the
// JSON round trip through real configuration files.

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <iostream>
#include <limits>

#include "cli/CliFixture.h"
#include "cli/RandomConfiguration.h"
#include "coeftext/CoefficientListing.h"
#include "configfile/Results.h"
#include "operations/Messages.h"
#include "support/SymbolicLink.h"

namespace zendrik::testing {
namespace {

Configuration Loaded(const std::string& path) {
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, path), 0) << path;
  return configuration;
}

TEST(CliFiles, ConvertStoresTheCoefficientsReadOnly) {
  TempDir dir;
  Configuration source = GoodConfiguration();
  source.polynomialPairs.clear();
  ASSERT_EQ(SaveConfigurationFile(source, dir / "a.kvr"), 0);
  WriteText(dir / "k.txt", TypeKCoefficients());

  const CliRun run = RunCliCaptured({"convert", dir / "a.kvr", dir / "k.txt", dir / "b.kvr"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");  // success says nothing
  EXPECT_TRUE(IsReadOnly(dir / "b.kvr"));
  const Configuration converted = Loaded(dir / "b.kvr");
  ASSERT_EQ(converted.polynomialPairs.size(), 1u);
  EXPECT_EQ(converted.polynomialPairs[0].forward.coefficients, kTypeKForward);
  EXPECT_EQ(converted.polynomialPairs[0].inverse.coefficients, kTypeKInverse);
  EXPECT_EQ(converted.probes, source.probes);
}

// A symbolic link to `target` at `at`, or a line that says why there is none.
bool MadeLink(const std::string& target, const std::string& at) {
  if (MakeSymbolicLink(target, at))
    return true;
  std::cout << "[ SKIPPED  ] this system made no symbolic link for this user\n";
  return false;
}

// Outputs keep a symbolic link where the file layer keeps links: on POSIX systems. The Windows
// half replaces whatever stands at the name.
#ifdef _WIN32
constexpr bool kKeepsLinks = false;
#else
constexpr bool kKeepsLinks = true;
#endif

// convert and pack never replace a name that exists, whatever stands there: a file, or a symbolic
// link that ends at nothing (which the file would have replaced, or been written through).
TEST(CliFiles, ConvertAndPackLeaveAnExistingNameAlone) {
  const struct {
    const char* command;
    std::vector<std::string> arguments;  // the target comes last
  } commands[] = {{"convert", {"convert", "a.kvr", "k.txt"}}, {"pack", {"pack", "a.json"}}};
  for (const auto& command : commands) {
    for (const bool link : {false, true}) {
      SCOPED_TRACE(std::string(command.command) + (link ? ", dangling link" : ", file"));
      TempDir dir;
      Configuration source = GoodConfiguration();
      ASSERT_EQ(SaveConfigurationFile(source, dir / "a.kvr"), 0);
      WriteText(dir / "k.txt", TypeKCoefficients());
      WriteText(dir / "a.json", ConfigurationToJson(source).dump());
      const std::string target = dir / "b.kvr";
      if (!link) {
        WriteText(target, "keep me");
      } else if (!MadeLink("gone.kvr", target)) {
        continue;
      }
      std::vector<std::string> args;
      for (const std::string& argument : command.arguments)
        args.push_back(argument == command.command ? argument : dir / argument);
      args.push_back(target);

      const CliRun run = RunCliCaptured(args);
      EXPECT_EQ(run.code, 20) << run.err;
      EXPECT_EQ(run.err, "zendrik-cli: " + std::string(messages::kTargetExists) + "\n");
      if (link) {
        EXPECT_TRUE(IsSymbolicLink(target));
        EXPECT_FALSE(std::filesystem::exists(Utf8Path(dir / "gone.kvr")));
      } else {
        EXPECT_EQ(ReadText(target), "keep me");
      }
    }
  }
}

// On Windows CLI11 would read "/x" as the option x; for this tool it is a path everywhere.
TEST(CliFiles, AnArgumentStartingWithASlashIsAPath) {
  for (const char* path : {"/no-such-folder/a.kvr", "/a"}) {
    SCOPED_TRACE(path);
    const CliRun run = RunCliCaptured({"show", path});
    EXPECT_EQ(run.code, load_result::kCannotOpen) << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
}

TEST(CliFiles, PrintWritesTheDialogsListingAndReplacesAnOldOne) {
  TempDir dir;
  Configuration configuration = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "a.kvr"), 0);
  WriteText(dir / "listing", "old text that is longer than nothing");

  EXPECT_EQ(RunCliCaptured({"print", dir / "a.kvr", dir / "listing"}).code, 0);
  const std::string expected = CoefficientListingText(Loaded(dir / "a.kvr"));
  EXPECT_EQ(ReadText(dir / "listing"), expected);
  EXPECT_EQ(RunCliCaptured({"print", dir / "a.kvr"}).out, expected);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.kvr", "listing"}));  // no ".txt" added
}

// What curves --svg, print and unpack write is an ordinary file that the user may replace, as a
// text editor would: a new one can be written again, an existing one is replaced and keeps its
// mode, and a symbolic link stays a link while the file it ends at receives the content.
TEST(CliFiles, OutputsAreOrdinaryFilesThatKeepTheirModeAndLinks) {
  const struct {
    const char* command;
    std::vector<std::string> arguments;  // the output comes last
  } commands[] = {{"curves --svg", {"curves", "a.kvr", "--svg"}},
                  {"print", {"print", "a.kvr"}},
                  {"unpack", {"unpack", "a.kvr"}}};
  enum class Before { kNothing, kFile, kLink };
  using std::filesystem::perms;
  for (const auto& command : commands) {
    for (const Before before : {Before::kNothing, Before::kFile, Before::kLink}) {
      if (before == Before::kLink && !kKeepsLinks)
        continue;
      SCOPED_TRACE(std::string(command.command) + (before == Before::kNothing ? ", new name"
                                                   : before == Before::kFile  ? ", over a file"
                                                                              : ", over a link"));
      TempDir dir;
      Configuration source = GoodConfiguration();
      ASSERT_EQ(SaveConfigurationFile(source, dir / "a.kvr"), 0);
      std::filesystem::create_directory(Utf8Path(dir / "there"));
      const std::string output = dir / "out";
      const std::string file = before == Before::kLink ? dir / "there/real" : output;
      if (before != Before::kNothing) {
        WriteText(file, "old");
        std::filesystem::permissions(Utf8Path(file),
                                     perms::owner_read | perms::owner_write | perms::group_read);
      }
      if (before == Before::kLink && !MadeLink("there/real", output))
        continue;
      const auto mode = std::filesystem::status(Utf8Path(file)).permissions();
      std::vector<std::string> args;
      for (const std::string& argument : command.arguments)
        args.push_back(argument.ends_with(".kvr") ? dir / argument : argument);

      args.push_back(dir / "fresh");
      ASSERT_EQ(RunCliCaptured(args).code, 0);  // the content expected, at a name of its own
      args.back() = output;
      const CliRun run = RunCliCaptured(args);
      ASSERT_EQ(run.code, 0) << run.err;

      EXPECT_EQ(ReadBytes(file), ReadBytes(dir / "fresh"));
      EXPECT_FALSE(IsReadOnly(file));
      if (before != Before::kNothing) {
        EXPECT_EQ(std::filesystem::status(Utf8Path(file)).permissions(), mode);
      }
      EXPECT_EQ(IsSymbolicLink(output), before == Before::kLink);
      // Written again: nothing stands in the way of the next run.
      EXPECT_EQ(RunCliCaptured(args).code, 0);
    }
  }
}

TEST(CliFiles, PackReadsStandardInput) {
  TempDir dir;
  const std::string json = ConfigurationToJson(GoodConfiguration()).dump();
  const CliRun run = RunCliCaptured({"pack", "-", dir / "a.kvr"}, json);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(IsReadOnly(dir / "a.kvr"));
  EXPECT_EQ(Loaded(dir / "a.kvr"), GoodConfiguration());
}

// unpack, pack, unpack again: the same JSON, and the file holds the model it was made from.
TEST(CliFiles, UnpackPackUnpackIsTheIdentity) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    TempDir dir;
    Configuration model = RandomConfigurationMaker(seed).Make();
    ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), 0);  // sorts the probes

    const CliRun first = RunCliCaptured({"unpack", dir / "a.kvr"});
    ASSERT_EQ(first.code, 0) << first.err;
    const CliRun packed = RunCliCaptured({"pack", "-", dir / "b.kvr"}, first.out);
    ASSERT_EQ(packed.code, 0) << packed.err;
    const CliRun second = RunCliCaptured({"unpack", dir / "b.kvr", dir / "b.json"});
    ASSERT_EQ(second.code, 0) << second.err;

    ASSERT_EQ(ReadText(dir / "b.json"), first.out) << "seed " << seed;
    ASSERT_EQ(Loaded(dir / "b.kvr"), model) << "seed " << seed;
  }
}

TEST(CliFiles, DoublesAndNamesKeepTheirBitsThroughFiles) {
  TempDir dir;
  Configuration model = GoodConfiguration();
  model.probes[0].name = "Ofen \xF6stlich";  // Latin-1, not UTF-8
  model.probes[1].name = std::string("\0\xFF", 2);
  const double specials[] = {std::bit_cast<double>(std::uint64_t{0x7FF00000DEADBEEF}), -0.0,
                             std::numeric_limits<double>::denorm_min() * 3};
  model.polynomialPairs[0].forward.coefficients.assign(std::begin(specials), std::end(specials));
  model.probes[0].rowsA = {{{}, {specials[0], specials[1], specials[2]}}};
  ASSERT_EQ(SaveConfigurationFile(model, dir / "a.kvr"), 0);

  const CliRun unpacked = RunCliCaptured({"unpack", dir / "a.kvr"});
  EXPECT_NE(unpacked.out.find(R"("hex": "4f66656e20f673746c696368")"), std::string::npos)
      << unpacked.out;
  EXPECT_NE(unpacked.out.find(R"("bits": "7ff00000deadbeef")"), std::string::npos);
  EXPECT_NE(unpacked.out.find("-0.0,"), std::string::npos);
  EXPECT_NE(unpacked.out.find("1.5e-323"), std::string::npos);
  ASSERT_EQ(RunCliCaptured({"pack", "-", dir / "b.kvr"}, unpacked.out).code, 0);
  EXPECT_EQ(Loaded(dir / "b.kvr"), model);
}

// Standard output that refuses every byte, like a full disk behind a redirection.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CliFiles, ReportsStandardOutputThatFails) {
  TempDir dir;
  Configuration configuration = GoodConfiguration();
  ASSERT_EQ(SaveConfigurationFile(configuration, dir / "a.kvr"), 0);
  for (const char* command : {"print", "unpack", "show"}) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(RunCli({command, dir / "a.kvr"}, in, out, err), 74) << command;
    EXPECT_EQ(err.str(), "zendrik-cli: could not write to standard output\n") << command;
  }
}

}  // namespace
}  // namespace zendrik::testing
