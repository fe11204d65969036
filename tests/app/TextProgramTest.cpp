// View as a person's desktop runs it: Print Coefficients writes the listing, "View" starts the
// program that the desktop names for text/plain, through GIO, on a desktop of the test's own (see
// FakeDesktop.h). Whatever the listing is called, that program and nothing else is started, with
// the listing's path as its one argument.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/FakeDesktop.h"
#include "app/QtDialogServices.h"
#include "app/TextProgram.h"
#include "coeftext/CoefficientListing.h"
#include "operations/CommandFiles.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {
namespace {

using testing::FakeDesktop;
using testing::TextProgramSetup;

// The real desktop services for View; the file dialog and the result dialog answered at once
// (they have tests of their own), and the messages kept instead of shown.
class PrintAndView : public QtDialogServices {
 public:
  explicit PrintAndView(std::string chosen) : m_chosen(std::move(chosen)) {}

  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return m_chosen; }
  using QtDialogServices::ShowMessage;
  void ShowMessage(const std::string& text, const std::string&) override {
    messages.push_back(text);
  }
  using QtDialogServices::AskYesNo;
  bool AskYesNo(const std::string& text, const std::string&, Answer) override {
    ADD_FAILURE() << "unexpected question: " << text;
    return false;
  }
  PrintResultChoice ShowPrintResult(const std::string&, const std::string&) override {
    return PrintResultChoice::kView;
  }

  std::vector<std::string> messages;

 private:
  std::string m_chosen;
};

// Print and View on `name` in a fresh folder with a source configuration; the listing's path.
std::string PrintAndViewListing(const testing::TempDir& folder, const std::string& name,
                                std::vector<std::string>& messages) {
  const std::string source = folder / "line3.kvr";
  testing::SaveConfiguration(testing::SourceConfiguration(), source);
  const std::string listing = folder / name;
  PrintAndView services(listing);
  MainDialogCommands commands(services);
  commands.m_sourcePath = source;
  commands.OnPrintCoefficients();
  messages = services.messages;
  EXPECT_EQ(testing::ReadText(listing), CoefficientListingText(testing::LoadConfiguration(source)));
  return listing;
}

// Runs the current test alone in a new process of this program and fails with its output when
// it fails there.
void RunInNewProcess() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=%1.%2")
           .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
  ASSERT_TRUE(process.waitForFinished(50000)) << "the new process did not end";
  const std::string output = process.readAll().toStdString();
  EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
              output.find("[  PASSED  ] 1 test.") != std::string::npos)
      << output;
}

template <TextProgramSetup kSetup>
class OnFakeDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = FakeDesktop::For(kSetup);
    if (desktop == nullptr) {
      // GIO has read another test desktop in this process (ctest runs each test alone, a run
      // of the whole program does not).
      RunInNewProcess();
      ranElsewhere = true;
      return;
    }
    desktop->ForgetCalls();
    FakeDesktop::WaitForStartedPrograms();
  }

  FakeDesktop* desktop = nullptr;
  bool ranElsewhere = false;  // the test has run and been judged in a new process
};

class ViewWithTextProgram : public OnFakeDesktop<TextProgramSetup::kRecorder>,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ViewWithTextProgram, StartsThatProgramAloneWithTheListingsPath) {
  if (ranElsewhere)
    return;
  testing::TempDir folder;
  ::mkdir((folder / "dir.txt").c_str(), 0700);
  std::vector<std::string> messages;
  const std::string listing = PrintAndViewListing(folder, GetParam(), messages);

  EXPECT_EQ(FakeDesktop::WaitForStartedPrograms(), 1);
  EXPECT_EQ(FakeDesktop::Calls(desktop->textProgram()),
            std::vector<std::vector<std::string>>{{listing}});
  EXPECT_TRUE(FakeDesktop::Calls(desktop->decoy()).empty());
  EXPECT_TRUE(messages.empty()) << messages.front();
}

// Print keeps a chosen name that holds ".txt" anywhere, so the listing may look like a script,
// a desktop entry or a file in a folder named like a text file.
INSTANTIATE_TEST_SUITE_P(ListingNames, ViewWithTextProgram,
                         ::testing::Values("a.txt", "a.txt.bat", "a.txt.sh", "a.txt.desktop",
                                           "dir.txt/b", "Liste Ofen 3 – Größe ß.txt",
                                           "it's \"a\" $(touch x); `y` & z.txt"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

using ViewWithoutTextProgram = OnFakeDesktop<TextProgramSetup::kNone>;

TEST_F(ViewWithoutTextProgram, SaysSoOnceAndStartsNothing) {
  if (ranElsewhere)
    return;
  testing::TempDir folder;
  std::vector<std::string> messages;
  const std::string listing = PrintAndViewListing(folder, "a.txt.sh", messages);

  EXPECT_EQ(FakeDesktop::WaitForStartedPrograms(), 0);
  EXPECT_TRUE(FakeDesktop::Calls(desktop->decoy()).empty());
  EXPECT_EQ(messages, std::vector<std::string>{"Could not show " + listing +
                                               ": this desktop has no program for text files."});
}

using ViewWithTextProgramThatCannotStart = OnFakeDesktop<TextProgramSetup::kNeedsTerminal>;

TEST_F(ViewWithTextProgramThatCannotStart, SaysWhyOnceAndStartsNothing) {
  if (ranElsewhere)
    return;
  testing::TempDir folder;
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", desktop->emptyFolder().c_str(), 1);  // no terminal to be found
  std::vector<std::string> messages;
  const std::string listing = PrintAndViewListing(folder, "a.txt", messages);
  ::setenv("PATH", path.c_str(), 1);

  EXPECT_EQ(FakeDesktop::WaitForStartedPrograms(), 0);
  EXPECT_TRUE(FakeDesktop::Calls(desktop->textProgram()).empty());
  ASSERT_EQ(messages.size(), 1u);
  const std::string prefix =
      "Could not show " + listing + ": the program for text files did not start (";
  EXPECT_EQ(messages[0].substr(0, prefix.size()), prefix) << messages[0];
  EXPECT_GT(messages[0].size(), prefix.size() + 2) << "no reason given";
}

}  // namespace
}  // namespace zendrik
