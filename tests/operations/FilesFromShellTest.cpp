// Files from the shell: the paths named on the command line at start-up and files dropped on the
// window, as the dialogs of both desktops apply them to the main dialog's fields.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "operations/FilesFromShell.h"
#include "operations/MainDialogCommands.h"
#include "operations/ScriptedServices.h"

namespace zendrik {
namespace {

using testing::ScriptedServices;

constexpr char kRemembered[] = "/remembered/last.kvr";

struct StartupCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* source;  // the fields after start-up
  const char* coefficients;

  friend void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }
};

class StartupPathsTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupPathsTest, NamedPathsTakeThePlaceOfTheRememberedOne) {
  const StartupCase& c = GetParam();
  ScriptedServices services;
  services.lastPath = kRemembered;
  MainDialogCommands commands(services);

  const std::optional<StartupPaths> named = StartupPathsFromArguments(c.arguments);
  ASSERT_TRUE(named.has_value());
  commands.LoadLastPath(*named);

  EXPECT_EQ(commands.m_sourcePath, c.source);
  EXPECT_EQ(commands.m_targetPath, c.source);
  EXPECT_EQ(commands.m_coefficientsPath, c.coefficients);
  // Only Convert stores the remembered path; a start with other files leaves it for the next.
  EXPECT_EQ(services.storeCalls, 0);
  EXPECT_EQ(services.lastPath, kRemembered);
}

INSTANTIATE_TEST_SUITE_P(
    MainDialogCommands, StartupPathsTest,
    ::testing::Values(
        StartupCase{"NoneKeepsTheRememberedPath", {}, kRemembered, ""},
        StartupCase{
            "SourceAndCoefficients", {"/in/a.kvr", "/in/pairs.txt"}, "/in/a.kvr", "/in/pairs.txt"},
        // Two paths are taken as given, whatever their names: the user said which is which.
        StartupCase{
            "TwoAreTakenInOrder", {"/in/pairs.txt", "/in/a.kvr"}, "/in/pairs.txt", "/in/a.kvr"},
        StartupCase{"LoneSource", {"/in/a.kvr"}, "/in/a.kvr", ""},
        StartupCase{"LoneSourceInCapitals", {"/stick/A.KVR"}, "/stick/A.KVR", ""},
        StartupCase{"LoneSourceWithoutDot", {"/in/testkvr"}, "/in/testkvr", ""},
        // "Open with" on a text file: the coefficients, and the remembered source stays.
        StartupCase{"LoneCoefficients", {"/in/pairs.txt"}, kRemembered, "/in/pairs.txt"},
        StartupCase{"LoneWithoutExtension", {"/in/pairs"}, kRemembered, "/in/pairs"},
        StartupCase{
            "EmptySourceKeepsItsPlace", {"", "/in/pairs.txt"}, kRemembered, "/in/pairs.txt"},
        StartupCase{"EmptyCoefficients", {"/in/a.kvr", ""}, "/in/a.kvr", ""},
        StartupCase{"LoneEmpty", {""}, kRemembered, ""}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

TEST(MainDialogCommands, MoreThanTwoStartupPathsAreRefused) {
  EXPECT_FALSE(StartupPathsFromArguments({"a.kvr", "b.txt", "c.txt"}).has_value());
}

struct DropCase {
  const char* path;
  PathField field;

  friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.path; }
};

class DroppedFileTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedFileTest, GoesToSourceByItsNameAndToCoefficientsOtherwise) {
  const DropCase& c = GetParam();
  ScriptedServices services;
  MainDialogCommands commands(services);
  commands.m_sourcePath = "/old/a.kvr";
  commands.m_targetPath = "/old/new.kvr";  // as Convert leaves it
  commands.m_coefficientsPath = "/old/pairs.txt";

  EXPECT_EQ(commands.DropFile(c.path), c.field);

  if (c.field == PathField::kSource) {
    EXPECT_EQ(commands.m_sourcePath, c.path);
    EXPECT_EQ(commands.m_targetPath, c.path);  // a new source is the proposed name, as after Browse
    EXPECT_EQ(commands.m_coefficientsPath, "/old/pairs.txt");
  } else {
    EXPECT_EQ(commands.m_coefficientsPath, c.path);
    EXPECT_EQ(commands.m_sourcePath, "/old/a.kvr");
    EXPECT_EQ(commands.m_targetPath, "/old/new.kvr");
  }
}

INSTANTIATE_TEST_SUITE_P(MainDialogCommands, DroppedFileTest,
                         ::testing::Values(DropCase{"/in/b.kvr", PathField::kSource},
                                           DropCase{"/stick/B.KVR", PathField::kSource},
                                           DropCase{"/in/b.Kvr", PathField::kSource},
                                           DropCase{"/in/testkvr", PathField::kSource},
                                           DropCase{"/in/pairs.txt", PathField::kCoefficients},
                                           DropCase{"/in/b.kvr.txt", PathField::kCoefficients},
                                           DropCase{"/in/b.kv", PathField::kCoefficients},
                                           DropCase{"/in/kvr/pairs", PathField::kCoefficients},
                                           DropCase{"kv", PathField::kCoefficients}));

}  // namespace
}  // namespace zendrik
