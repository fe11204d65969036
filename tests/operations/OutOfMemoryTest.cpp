// Convert, Print Coefficients and Check Coefficients on a machine short of memory: one message
// that says so, the dialog goes on, and the source and an existing target stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "operations/CommandFiles.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "support/LittleMemory.h"

namespace zendrik {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// The desktop of a child process: every answer fixed, every message written to a file for the
// parent to read (the child's own test results would never reach it).
class RecordingServices : public DialogServices {
 public:
  RecordingServices(std::string chosen, std::string messages)
      : chosen_(std::move(chosen)), messages_(std::move(messages)) {}

  // Answers whichever file dialog the command opens; the test passes in the target path, so that
  // is where output would go.
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return chosen_; }
  // The temporary stream appends and closes at the end of the statement, so each text is in the
  // file before the child goes on, and a second message adds a line instead of replacing the
  // first.
  void ShowMessage(const std::string& text, const std::string&) override {
    std::ofstream(messages_, std::ios::app) << text << '\n';
  }
  // A question lands in the same file under its own prefix, so an unexpected one breaks the
  // comparison of the messages.
  bool AskYesNo(const std::string& text, const std::string&, Answer) override {
    ShowMessage("question: " + text, "");
    return false;
  }
  std::string ReadLastPath() override { return ""; }
  StoreResult StoreLastPath(const std::string&) override { return StoreResult::kStored; }
  // Looks at the entry itself and not at what a link points to, so a dangling link counts as
  // existing.
  bool PathExists(const std::string& path) override {
    return std::filesystem::exists(std::filesystem::symlink_status(path));
  }
  ViewResult OpenInViewer(const std::string&) override { return {}; }
  void ShowCoefficientCheck(const CoefficientCheck&) override {}
  FitSettings ReadFitSettings() override { return {}; }
  StoreResult StoreFitSettings(const FitSettings&) override { return StoreResult::kStored; }
  void ShowMakeCoefficients(CoefficientMaker&) override {}
  // Recorded like a message, so a print that got through despite the limit shows in the
  // comparison.
  PrintResultChoice ShowPrintResult(const std::string&, const std::string&) override {
    ShowMessage("Print successful!", "");
    return PrintResultChoice::kDone;
  }

 private:
  std::string chosen_;
  std::string messages_;
};

struct MemoryCase {
  const char* name;
  bool largeSource;
  bool largeCoefficients;
  void (MainDialogCommands::*handler)();
  const char* expectedFile;  // "source" or "coefficients": the file the message names
};

TEST(OutOfMemory, EndsTheCommandWithAMessageAndKeepsTheFiles) {
  if (!testing::kCanLimitAddressSpace)
    GTEST_SKIP() << "the address sanitizer cannot run under a lowered address-space limit";
  // One file per case is large, so the file that the message must name is known beforehand.
  const MemoryCase cases[] = {
      {"Convert, large source", true, false, &MainDialogCommands::OnOK, "source"},
      {"Convert, large coefficients file", false, true, &MainDialogCommands::OnOK, "coefficients"},
      {"Print Coefficients, large source", true, false, &MainDialogCommands::OnPrintCoefficients,
       "source"},
      {"Check Coefficients, large coefficients file", false, true,
       &MainDialogCommands::OnCheckCoefficients, "coefficients"},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string source = dir / "line.kvr";
    const std::string coefficients = dir / "pairs.txt";
    const std::string messages = dir / "messages";
    const bool print = c.handler == &MainDialogCommands::OnPrintCoefficients;
    const std::string target = dir / (print ? "listing.txt" : "new.kvr");
    if (c.largeSource) {
      testing::WriteLargeConfiguration(source);
    } else {
      testing::SaveConfiguration(testing::SourceConfiguration(), source);
    }
    if (c.largeCoefficients) {
      testing::WriteLargeCoefficients(coefficients);
    } else {
      testing::WriteText(coefficients, testing::kNewCoefficientsText);
    }
    if (print)
      testing::WriteText(target, "an older listing");
    const auto sourceBytes = ReadBytes(source);

    // The lambda runs in the child, under the limit; the parent sees what it changes only through
    // the files and the returned status.
    const int status = testing::WithLittleMemory([&] {
      RecordingServices services(target, messages);
      MainDialogCommands commands(services);
      // Both fields name the source, so the path of the target can reach the command only through
      // the file dialog.
      commands.m_sourcePath = commands.m_targetPath = source;
      commands.m_coefficientsPath = coefficients;
      (commands.*c.handler)();
      return 0;
    });
    // Stops here on failure, since the checks below read files that a broken child may not have
    // written.
    ASSERT_EQ(status, 0) << "the child ended abruptly or its limit failed (" << status << ")";
    const std::string named = std::string(c.expectedFile) == "source" ? source : coefficients;
    // Equality with one line and its newline also rules out a second message, a question or a
    // success notice.
    EXPECT_EQ(testing::ReadText(messages), messages::OutOfMemory("reading", named) + "\n");
    EXPECT_EQ(ReadBytes(source), sourceBytes);
    if (print) {
      EXPECT_EQ(testing::ReadText(target), "an older listing");
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
    // The full list of names, in alphabetical order, also catches a temporary or half-written file
    // left behind; only the print case put a listing there itself.
    const std::vector<std::string> files =
        print ? std::vector<std::string>{"line.kvr", "listing.txt", "messages", "pairs.txt"}
              : std::vector<std::string>{"line.kvr", "messages", "pairs.txt"};
    EXPECT_EQ(dir.Names(), files);
  }
}

}  // namespace
}  // namespace zendrik
