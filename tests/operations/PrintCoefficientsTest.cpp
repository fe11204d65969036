// Print Coefficients from the click to the listing and the result dialog, over a scripted
// desktop and real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "fileio/FaultInjection.h"
#include "operations/CommandFiles.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"
#include "support/SystemReasons.h"

namespace zendrik {
namespace {

using testing::Damage;
using testing::ScriptedServices;

// The order of the members matters: the paths are built from the folder, and the commands are
// constructed with the services, so each must be declared after what it uses. Destruction runs the
// other way, the folder last.
struct Scene {
  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
  std::string coefficients = folder / "pairs.txt";  // also the listing's proposed name
  std::string listing = folder / "pairs.txt";       // where the listing is expected
  ScriptedServices services;
  MainDialogCommands commands{services};

  // Only the source is written. Nothing exists yet at the coefficients or listing path, so a case
  // that needs a file there creates it in its arrange step.
  Scene() {
    testing::SaveConfiguration(testing::SourceConfiguration(), source);
    commands.m_sourcePath = commands.m_targetPath = source;
    commands.m_coefficientsPath = coefficients;
  }
  // Built from the fields as they stand at the call, so a case that moves the listing must set it
  // before asking for this text, or spell the text out itself.
  std::string ResultText() const { return commands.m_sourcePath + " -> " + listing; }
};

enum class ListingAfter {
  kNothing,   // no entry at the listing path
  kListing,   // the listing of the source configuration
  kAsBefore,  // what the scene put there, unchanged
};

struct PrintCase {
  const char* name;
  // Runs on a fresh scene before the click: it prepares files and fields and scripts the desktop's
  // answers.
  std::function<void(Scene&)> arrange;
  ListingAfter listing;

  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
  // failure instead of the raw bytes of the struct.
  friend void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }
};

// In each script the first argument of FileDialog is the path the dialog must propose and the
// second is the user's answer, with nullopt for a cancel.
const PrintCase kPrintCases[] = {
    {"PrintsAndViews",
     [](Scene& s) {
       s.services.FileDialog(s.coefficients, s.listing)
           .PrintResult(s.ResultText(), PrintResultChoice::kView);
     },
     ListingAfter::kListing},
    {"PrintsAndIsDone",
     [](Scene& s) {
       s.services.FileDialog(s.coefficients, s.listing)
           .PrintResult(s.ResultText(), PrintResultChoice::kDone);
     },
     ListingAfter::kListing},
    {"FileDialogCancelled", [](Scene& s) { s.services.FileDialog(s.coefficients, std::nullopt); },
     ListingAfter::kNothing},
    {"ProposedCoefficientsFileIsReplaced",
     [](Scene& s) {
       // The chosen name already ends in .txt, so it is the one the save dialog has itself asked
       // about; the script therefore holds no further question, and the old text must give way to
       // the listing.
       testing::WriteText(s.coefficients, testing::kNewCoefficientsText);
       s.services.FileDialog(s.coefficients, s.coefficients)
           .PrintResult(s.ResultText(), PrintResultChoice::kDone);
     },
     ListingAfter::kListing},
    {"NameWithoutTxtGetsIt",
     [](Scene& s) {
       // The listing still names pairs.txt here, so ResultText would give the wrong path and the
       // text is put together by hand. The / binds tighter than the +, so the folder and the name
       // are joined first.
       s.services.FileDialog(s.coefficients, s.folder / "listing")
           .PrintResult(s.commands.m_sourcePath + " -> " + s.folder / "listing.txt",
                        PrintResultChoice::kDone);
       // Tells the checks after the click where to look: the answer "listing" must have become
       // "listing.txt".
       s.listing = s.folder / "listing.txt";
     },
     ListingAfter::kListing},
    {"CapitalTxtIsNoExtension",
     [](Scene& s) {
       // The search for .txt minds the case, so "PAIRS.TXT" becomes "PAIRS.TXT.txt".
       s.listing = s.folder / "PAIRS.TXT.txt";
       s.services.FileDialog(s.coefficients, s.folder / "PAIRS.TXT")
           .PrintResult(s.ResultText(), PrintResultChoice::kDone);
     },
     ListingAfter::kListing},
    {"TxtInAFolderNameCounts",
     [](Scene& s) {
       // A .txt anywhere in the path is enough: "my.txt.files/pairs" is taken as it is, with no
       // extension added. The folder has to exist before the listing can be written into it.
       std::filesystem::create_directory(s.folder / "my.txt.files");
       s.listing = s.folder / "my.txt.files/pairs";
       s.services.FileDialog(s.coefficients, s.listing)
           .PrintResult(s.ResultText(), PrintResultChoice::kDone);
     },
     ListingAfter::kListing},
    {"ExtendedNameExistsAndTheAnswerIsNo",
     [](Scene& s) {
       // The dialog saw "listing", not "listing.txt", so its own prompt could not cover the file
       // that would be replaced, and the command has to ask. After a no, neither a result dialog
       // nor a message follows.
       s.listing = s.folder / "listing.txt";
       testing::WriteText(s.listing, "keep me");
       s.services.FileDialog(s.coefficients, s.folder / "listing")
           .Question(s.listing + " already exists.\nDo you want to replace it?", false);
     },
     ListingAfter::kAsBefore},
    {"ExtendedNameExistsAndTheAnswerIsYes",
     [](Scene& s) {
       // Same question, now taken from the messages helper; the case before spells the wording out
       // and so pins it.
       s.listing = s.folder / "listing.txt";
       testing::WriteText(s.listing, "replace me");
       s.services.FileDialog(s.coefficients, s.folder / "listing")
           .Question(messages::ReplaceListing(s.listing), true)
           .PrintResult(s.ResultText(), PrintResultChoice::kDone);
     },
     ListingAfter::kListing},
    {"SourceOfAnotherVersion",
     [](Scene& s) {
       // The list holds pieces of the details and not the whole text: the size of the file falls
       // between " (" and " bytes)" and is left open.
       testing::WriteDamagedConfiguration(s.source, Damage::kVersion);
       s.services.FileDialog(s.coefficients, s.listing)
           .Message("Input file must a .kvr file.", {"Result 1: ", "version byte is not 20",
                                                     "File: " + s.source + " (", " bytes)"});
     },
     ListingAfter::kNothing},
    {"SourceWithABadTrailer",
     [](Scene& s) {
       // Damage to the trailer has a result number and a headline of its own, so the two kinds of
       // bad source cannot be mixed up.
       testing::WriteDamagedConfiguration(s.source, Damage::kTrailer);
       s.services.FileDialog(s.coefficients, s.listing)
           .Message("Unknown error reading your .kvr file",
                    {"Result 2: ", "(the checksum) does not match", "File: " + s.source + " ("});
     },
     ListingAfter::kNothing},
    {"SourceCutShort",
     [](Scene& s) {
       // A file cut short shares its headline with the sources that cannot be opened; the result
       // number, 3 against 5, and the reason tell them apart.
       testing::WriteDamagedConfiguration(s.source, Damage::kTruncated);
       s.services.FileDialog(s.coefficients, s.listing)
           .Message(messages::kUnknownListingReadError,
                    {"Result 3: ", "cut short", "File: " + s.source + " ("});
     },
     ListingAfter::kNothing},
    {"SourceMissing",
     [](Scene& s) {
       // Only the field moves to the missing file; the scene's own source stays, and the test
       // still compares its bytes.
       s.commands.m_sourcePath = s.folder / "gone.kvr";
       s.services.FileDialog(s.coefficients, s.listing)
           .Message(messages::kUnknownListingReadError,
                    {"Result 5: ", ": " + testing::NoSuchFileReason() + ".",
                     "File: " + s.folder / "gone.kvr"});
     },
     ListingAfter::kNothing},
    {"EmptySource",
     [](Scene& s) {
       s.commands.m_sourcePath = "";
       s.services.FileDialog(s.coefficients, s.listing)
           .Message(messages::kUnknownListingReadError, {"Result 5: ", testing::EmptyPathReason()});
     },
     ListingAfter::kNothing},
    {"SourceIsAFolder",
     [](Scene& s) {
       s.commands.m_sourcePath = s.folder.path();
       s.services.FileDialog(s.coefficients, s.listing)
           .Message(messages::kUnknownListingReadError, {"Result 5: ", ": Is a directory."});
     },
     ListingAfter::kNothing},
    {"ListingFolderMissing",
     [](Scene& s) {
       // Set before the script, because the expected texts are built from it. The reason must name
       // the missing folder as well as the file.
       s.listing = s.folder / "missing/pairs.txt";
       s.services.FileDialog(s.coefficients, s.listing)
           .Message("There was a problem writing to " + s.listing + ".",
                    {"File: " + s.listing, "Reason: " + testing::NoSuchFileReason() +
                                               " (the folder " + s.folder / "missing" + ")"});
     },
     ListingAfter::kNothing},
    {"ListingIsReadOnly",
     [](Scene& s) {
       testing::WriteText(s.listing, "kept");
       // Replaces the whole set of permissions, so no write bit remains; this must come after the
       // text has been written.
       std::filesystem::permissions(
           s.listing, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       s.services.FileDialog(s.coefficients, s.listing)
           .Message(messages::ListingWriteProblem(s.listing),
                    {"File: " + s.listing, "Reason: " + testing::AccessDeniedReason()});
     },
     ListingAfter::kAsBefore},
};

class PrintCoefficients : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintCoefficients, PromptsAndFilesFollowTheScript) {
  const PrintCase& c = GetParam();
  Scene s;
  c.arrange(s);
  // Taken after the arrange step, since that step may move the listing or put a file there.
  const bool listingExisted = fileio::PathExists(s.listing);
  const std::string listingBefore = listingExisted ? testing::ReadText(s.listing) : "";
  const std::vector<std::uint8_t> sourceBefore = testing::ReadBytes(s.source);
  const MainDialogCommands& fields = s.commands;
  // Copies, because the reference above shows the live fields and would follow a change made by
  // the command.
  const std::string sourcePath = fields.m_sourcePath;
  const std::string coefficientsPath = fields.m_coefficientsPath;
  const std::string targetPath = fields.m_targetPath;

  s.commands.OnPrintCoefficients();

  EXPECT_EQ(testing::ReadBytes(s.source), sourceBefore);
  // Print changes no field and remembers nothing.
  EXPECT_EQ(fields.m_sourcePath, sourcePath);
  EXPECT_EQ(fields.m_coefficientsPath, coefficientsPath);
  EXPECT_EQ(fields.m_targetPath, targetPath);
  EXPECT_EQ(s.services.storeCalls, 0);
  switch (c.listing) {
    case ListingAfter::kNothing:
      EXPECT_FALSE(fileio::PathExists(s.listing));
      break;
    case ListingAfter::kAsBefore:
      EXPECT_EQ(testing::ReadText(s.listing), listingBefore);
      break;
    case ListingAfter::kListing:
      // The expected text comes from the same listing function, so this checks that the command
      // wrote it in full to the right place; whether the content is right is checked by reading a
      // listing back, further down.
      EXPECT_EQ(testing::ReadText(s.listing),
                CoefficientListingText(testing::LoadConfiguration(s.source)));
      break;
  }
  // The rfind at position 0 is a test for a prefix; the check for an empty transcript has to come
  // first, as back() needs an entry.
  const bool viewed =
      !s.services.transcript().empty() && s.services.transcript().back().rfind("open: ", 0) == 0;
  // Tied to the one case in the table that answers kView; another such case would have to be added
  // here.
  EXPECT_EQ(viewed, std::string(c.name) == "PrintsAndViews");
  if (viewed) {
    EXPECT_EQ(s.services.transcript().back(), "open: " + s.listing);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, PrintCoefficients, ::testing::ValuesIn(kPrintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintCoefficientsDetails, TheSaveDialogProposesTheCoefficientsPathAndAsksBeforeReplacing) {
  Scene s;
  s.commands.m_coefficientsPath = "";
  // Cancelling ends the command right after the dialog, which leaves just the request to look at.
  s.services.FileDialog("", std::nullopt);
  s.commands.OnPrintCoefficients();
  // An assertion and not an expectation, since the next line indexes the first request.
  ASSERT_EQ(s.services.fileDialogs().size(), 1u);
  const FileDialogRequest& request = s.services.fileDialogs()[0];
  EXPECT_EQ(request.mode, FileDialogMode::kSave);
  EXPECT_EQ(request.filter, "Vantrel Coefficient Files (*.txt)|*.txt|");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_FALSE(request.pathMustExist);
  EXPECT_FALSE(request.fileMustExist);
}

TEST(PrintCoefficientsDetails, TheListingReadsBackAsTheSourcePairs) {
  Scene s;
  s.services.FileDialog(s.coefficients, s.listing)
      .PrintResult(s.ResultText(), PrintResultChoice::kDone);
  s.commands.OnPrintCoefficients();

  Configuration readBack = testing::LoadConfiguration(s.source);
  // Without this the pairs loaded from the source could satisfy the comparison even if the reader
  // took nothing from the listing.
  readBack.polynomialPairs.clear();
  ASSERT_EQ(ReadCoefficientFile(readBack, s.listing), read_result::kRead);
  EXPECT_EQ(readBack.polynomialPairs, testing::SourceConfiguration().polynomialPairs);
}

TEST(PrintCoefficientsDetails, AConfigurationWithoutPolynomialsGivesAnEmptyListing) {
  Scene s;
  const std::string plain = s.folder / "plain.kvr";
  testing::SaveConfiguration(testing::ConfigurationWithoutPolynomials(), plain);
  s.commands.m_sourcePath = plain;
  // Old text at the path shows that the file is really rewritten when there is nothing to list,
  // and not merely left alone.
  testing::WriteText(s.listing, "old text");
  s.services.FileDialog(s.coefficients, s.listing)
      .PrintResult(plain + " -> " + s.listing, PrintResultChoice::kView);

  s.commands.OnPrintCoefficients();

  EXPECT_EQ(testing::ReadText(s.listing), "");
  EXPECT_EQ(s.services.transcript().back(), "open: " + s.listing);
}

TEST(PrintCoefficientsDetails, AReadErrorAfterOpeningEndsWithOneMessageNamingIt) {
  Scene s;
  s.services.FileDialog(s.coefficients, s.listing)
      .Message("Error: could not read \"" + s.source + "\": Input/output error");
  {
    // Created after the scene has saved its source, so that the count starts with the command's
    // own calls. The block ends the injection before the check below, which goes through fileio
    // too.
    fileio::FaultInjection fault(2, EIO);  // the source's open, then its first read
    s.commands.OnPrintCoefficients();
  }
  EXPECT_FALSE(fileio::PathExists(s.listing));
}

// View after the result dialog has closed: the listing goes to the program for text files, and
// when that cannot be done, one message says why and names the listing.
struct ViewCase {
  const char* name;
  ViewResult answer;
  std::string message;  // "{}" stands for the listing path; empty: no message
};

class ViewFailures : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewFailures, SayWhyOnceAfterTheResultDialog) {
  const ViewCase& c = GetParam();
  Scene s;
  // A space, a letter outside ASCII and a last extension other than .txt: the path must reach the
  // viewer unchanged. As it holds .txt, nothing is appended.
  s.listing = s.folder / "odd name ü.txt.sh";
  s.services.viewAnswer = c.answer;
  s.services.FileDialog(s.coefficients, s.listing)
      .PrintResult(s.ResultText(), PrintResultChoice::kView);
  // The table cannot know the temporary folder, so "Could not show {}: ..." gets the path of the
  // listing here, in a copy because the parameter is const.
  std::string message = c.message;
  if (const auto at = message.find("{}"); at != std::string::npos)
    message.replace(at, 2, s.listing);
  if (!message.empty())
    s.services.Message(message);

  s.commands.OnPrintCoefficients();

  // Comparing the whole transcript fixes the order as well: the viewer is called after the result
  // dialog, and at most one message follows.
  std::vector<std::string> expected = {"file dialog: " + s.coefficients,
                                       "print result: " + s.ResultText(), "open: " + s.listing};
  if (!message.empty())
    expected.push_back("message: " + message);
  EXPECT_EQ(s.services.transcript(), expected);
  // A failed view does not undo the print; the listing stays complete.
  EXPECT_EQ(testing::ReadText(s.listing),
            CoefficientListingText(testing::LoadConfiguration(s.source)));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ViewFailures,
    ::testing::Values(
        ViewCase{"Opened", {ViewOutcome::kOpened, ""}, ""},
        ViewCase{"NoTextProgram",
                 {ViewOutcome::kNoTextProgram, ""},
                 "Could not show {}: this desktop has no program for text files."},
        ViewCase{"NotStarted",
                 {ViewOutcome::kNotStarted, "Unable to find terminal required for application"},
                 "Could not show {}: the program for text files did not start (Unable to find "
                 "terminal required for application)."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zendrik
