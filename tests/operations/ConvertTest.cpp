// Convert from "Convert" to the written file: every prompt in order with its answer, and the
// files before and after, over a scripted desktop and real files.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "coeftext/CoefficientReader.h"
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

// One folder with a source configuration and a coefficients file, and the dialog's fields set
// as after start-up with that source.
struct Scene {
  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
  std::string coefficients = folder / "pairs.txt";
  std::string target = folder / "line3-new.kvr";
  ScriptedServices services;
  MainDialogCommands commands{services};
  std::vector<PolynomialPair> expectedPairs = testing::NewPairs();  // what a Convert writes

  Scene() {
    testing::SaveConfiguration(testing::SourceConfiguration(), source);
    testing::WriteText(coefficients, testing::kNewCoefficientsText);
    services.lastPath = "/previous/a.kvr";
    commands.m_sourcePath = commands.m_targetPath = source;
    commands.m_coefficientsPath = coefficients;
  }
};

constexpr char kOthersText[] = "another program's file";

// What the target path holds after the command.
enum class TargetAfter {
  kNothing,    // no entry at all
  kConverted,  // the source's configuration with the coefficients file's pairs, read-only
  kOthers,     // the other program's file that the scene put there, unchanged
};

struct ConvertCase {
  const char* name;
  std::function<void(Scene&)> arrange;  // files, fields and the expected prompts with answers
  TargetAfter target;
  bool remembered = true;  // LastPath is the source path afterwards (else the previous value)

  friend void PrintTo(const ConvertCase& c, std::ostream* out) { *out << c.name; }
};

// The usual start: the file-save dialog on the source's name, answered with a free name.
void ChooseTarget(Scene& s) {
  s.services.FileDialog(s.source, s.target);
}

// The coefficients file with a decimal comma in line 5, and the pairs it gives all the same.
void WriteSlip(Scene& s) {
  std::string text = testing::kNewCoefficientsText;
  text.replace(text.find("1.5 2.5"), 3, "1,5");
  testing::WriteText(s.coefficients, text);
  s.expectedPairs[1].forward.coefficients = {1, 1};
}
constexpr char kSlipDetails[] = "Line 5, a0: \"1,5\" is not a number; 1 was used for a0 and a1";

// A coefficients file with only the type 2501 pair: the furnace probe's 2201 pair would go.
void WriteFlueOnly(Scene& s) {
  testing::WriteText(s.coefficients, "1\n2501 0 100 2 1.5 2.5\n2501 0 4.1 1 24.4\n");
  s.expectedPairs = {testing::NewPairs()[1]};
}
constexpr char kDroppedDetails[] =
    "pair 2201 (probe \"TC furnace\") is in the source but not in the coefficients file; that "
    "probe will have no correction polynomial";

// Makes a file appear at the target just before the existence test number `test` of the run.
void TargetAppearsAtTest(Scene& s, int test) {
  s.services.beforeExistenceTest = [&s, test, tests = 0](const std::string&) mutable {
    if (++tests == test)
      testing::WriteText(s.target, kOthersText);
  };
}

// ESC with "clear the screen", BEL, CR, DEL and a byte that is no UTF-8.
constexpr char kControls[] = "\x1b[2J\x07\r\x7f\xff";
constexpr char kControlsShown[] = "\\x1b[2J\\x07\\x0d\\x7f\\xff";

const ConvertCase kConvertCases[] = {
    {"Converts", ChooseTarget, TargetAfter::kConverted},
    {"SettingsCannotBeOpened",
     [](Scene& s) {
       s.services.storeAnswer = StoreResult::kStoreUnavailable;  // silent, and Convert goes on
       ChooseTarget(s);
     },
     TargetAfter::kConverted, false},
    {"LastPathCannotBeStored",
     [](Scene& s) {
       s.services.storeAnswer = StoreResult::kValueNotStored;
       s.services.Message("Registry Error: Configuration Path");
       ChooseTarget(s);
     },
     TargetAfter::kConverted, false},
    {"FileDialogCancelled", [](Scene& s) { s.services.FileDialog(s.source, std::nullopt); },
     TargetAfter::kNothing},
    {"ChosenNameExistsThenAFreeOne",
     [](Scene& s) {
       s.services.FileDialog(s.source, s.source)
           .Message(
               "That KVR exists already.  In order to preserve KVR integrity, please choose "
               "another name.")
           .FileDialog(s.source, s.target);  // again, on the refused name
     },
     TargetAfter::kConverted},
    {"ChosenNameExistsThenCancel",
     [](Scene& s) {
       testing::WriteText(s.target, kOthersText);
       s.services.FileDialog(s.source, s.target)
           .Message(messages::kTargetExists)
           .FileDialog(s.target, std::nullopt);
     },
     TargetAfter::kOthers},
    {"TargetAppearsAndTheAnswerIsNo",
     [](Scene& s) {
       ChooseTarget(s);
       s.services.beforeExistenceTest = [&s, tests = 0](const std::string&) mutable {
         if (++tests == 2)
           testing::WriteText(s.target, kOthersText);
       };
       s.services.Question("Target file exists, ok to overwrite?", false);
     },
     TargetAfter::kOthers},
    {"TargetAppearsReadOnlyAndTheAnswerIsYes",
     [](Scene& s) {
       ChooseTarget(s);
       s.services.beforeExistenceTest = [&s, tests = 0](const std::string&) mutable {
         if (++tests == 2)
           testing::SaveConfiguration(testing::SourceConfiguration(), s.target);
       };
       s.services.Question(messages::kOverwriteTarget, true);
     },
     TargetAfter::kConverted},
    {"SourceEndsInKvrWithoutADot",
     [](Scene& s) {
       const std::string dotless = s.folder / "testkvr";
       std::filesystem::copy_file(s.source, dotless);
       s.commands.m_sourcePath = s.commands.m_targetPath = dotless;
       s.services.FileDialog(dotless, s.target);
     },
     TargetAfter::kConverted},
    {"SourceShorterThanItsExtension",
     [](Scene& s) {
       s.commands.m_sourcePath = "kv";
       s.commands.m_targetPath = s.folder / "kv";
       s.services.FileDialog(s.folder / "kv", s.target)
           .Message(messages::kUnknownFileType, {"Extension found: none", "File: kv"});
     },
     TargetAfter::kNothing},
    {"SourceInAFolderWithADotInItsName",
     [](Scene& s) {
       // The dot belongs to the folder, on either system's build.
       s.commands.m_sourcePath = "C:\\my.dir\\test";
       s.commands.m_targetPath = s.folder / "test";
       s.services.FileDialog(s.folder / "test", s.target)
           .Message(messages::kUnknownFileType,
                    {"Extension found: none", "File: C:\\my.dir\\test"});
     },
     TargetAfter::kNothing},
    {"EmptySource",
     [](Scene& s) {
       s.commands.m_sourcePath = "";
       s.commands.m_targetPath = "";
       s.services.FileDialog("", s.target)
           .Message(messages::kUnknownFileType, {"Extension found: none"});
     },
     TargetAfter::kNothing},
    {"SourceOfAnotherVersion",
     [](Scene& s) {
       testing::WriteDamagedConfiguration(s.source, Damage::kVersion);
       ChooseTarget(s);
       s.services.Message("Error: couldn't understand kvr file version.",
                          {"Result 1: ", "version byte is not 20", "File: " + s.source + " ("});
     },
     TargetAfter::kNothing},
    {"SourceWithABadTrailer",
     [](Scene& s) {
       testing::WriteDamagedConfiguration(s.source, Damage::kTrailer);
       ChooseTarget(s);
       s.services.Message("Error: bad kvr checksum.",
                          {"Result 2: ", "does not match the bytes read", s.source + " ("});
     },
     TargetAfter::kNothing},
    {"SourceCutShort",
     [](Scene& s) {
       testing::WriteDamagedConfiguration(s.source, Damage::kTruncated);
       ChooseTarget(s);
       s.services.Message("Error: file io error reading kvr.",
                          {"Result 3: ", "ends before its last record", " bytes)"});
     },
     TargetAfter::kNothing},
    {"SourceMissing",
     [](Scene& s) {
       s.commands.m_sourcePath = s.commands.m_targetPath = s.folder / "gone.kvr";
       s.services.FileDialog(s.folder / "gone.kvr", s.target)
           .Message("Error: could not open kvr file \"" + s.folder / "gone.kvr" + "\"",
                    {"Result 5: the file cannot be opened for reading: " +
                         testing::NoSuchFileReason() + ".",
                     "File: " + s.folder / "gone.kvr"});
     },
     TargetAfter::kNothing},
    {"SourceIsAFolder",
     [](Scene& s) {
       std::filesystem::create_directory(s.folder / "folder.kvr");
       s.commands.m_sourcePath = s.folder / "folder.kvr";
       s.services.FileDialog(s.source, s.target)
           .Message(messages::CannotOpenSource(s.folder / "folder.kvr"),
                    {"Result 5: ", ": Is a directory."});
     },
     TargetAfter::kNothing},
    {"EmptyCoefficientsPath",
     [](Scene& s) {
       s.commands.m_coefficientsPath = "";
       ChooseTarget(s);
       s.services.Message("Error: could not find coefficients file.",
                          {"Coefficients file: none named (the path is empty)"})
           .Message("Error: couldn't write to file \"" + s.target + "\"");
     },
     TargetAfter::kNothing},
    {"CoefficientsFileMissing",
     [](Scene& s) {
       s.commands.m_coefficientsPath = s.folder / "gone.txt";
       ChooseTarget(s);
       s.services
           .Message(messages::kNoCoefficientsFile,
                    {s.folder / "gone.txt" +
                     ": the file cannot be opened: " + testing::NoSuchFileReason()})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"CoefficientsFileOfCommentsOnly",
     [](Scene& s) {
       testing::WriteText(s.coefficients, "; nothing here\n\n");
       ChooseTarget(s);
       s.services
           .Message("Error: could not understand coefficient file format.",
                    {s.coefficients + ":3: the file ends before the count line"})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"CoefficientsForNoProbe",
     [](Scene& s) {
       testing::WriteText(s.coefficients, "1\n3 0 100 1 5\n3 0 4 1 25\n");
       ChooseTarget(s);
       s.services
           .Message("Warning: could not read coefficients.",
                    {s.coefficients + ":2: type 3 matches no probe", "\nLine 2: 3 0 100 1 5"})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"CoefficientCountZero",
     [](Scene& s) {
       testing::WriteText(s.coefficients, "1\n2201 0 100 0\n2201 0 4 1 25\n");
       ChooseTarget(s);
       s.services
           .Message(messages::kCoefficientsNotRead,
                    {":2: the forward coefficient count of pair 1 is 0", "Line 2: 2201 0 100 0"})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"TargetFolderMissing",
     [](Scene& s) {
       s.target = s.folder / "missing/line3-new.kvr";
       ChooseTarget(s);
       s.services
           .Message("Warning: kvr write failure.",
                    {"File: " + s.target, "Reason: " + testing::NoSuchFileReason() +
                                              " (the folder " + s.folder / "missing" + ")"})
           .Message("Error: couldn't write to file \"" + s.target + "\"");
     },
     TargetAfter::kNothing},
    {"TargetFolderIsAFile",
     [](Scene& s) {
       s.target = s.folder / "pairs.txt/line3-new.kvr";
       ChooseTarget(s);
       s.services
           .Message(messages::kWriteFailure, {"Reason: " + testing::NotAFolderReason() +
                                              " (the folder " + s.coefficients + ")"})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"TargetWithAnotherExtension",
     [](Scene& s) {
       s.target = s.folder / "line3-new.txt";
       ChooseTarget(s);
     },
     TargetAfter::kConverted},

    // Numbers that could not be read: asked after the read, before anything is written.
    {"SlipsAnsweredYesWriteWhatWasRead",
     [](Scene& s) {
       WriteSlip(s);
       ChooseTarget(s);
       s.services.Question(messages::kConvertAnyway, true, kSlipDetails, Answer::kNo);
     },
     TargetAfter::kConverted},
    {"SlipsAnsweredNoWriteNothing",
     [](Scene& s) {
       WriteSlip(s);
       ChooseTarget(s);
       s.services.Question(
           "Warning: some numbers in the coefficients file could not be read; the values shown "
           "in the details were used instead. Convert anyway?",
           false, kSlipDetails, Answer::kNo);
     },
     TargetAfter::kNothing},
    {"ListingPrintedByTheToolAsksNothing",
     [](Scene& s) {
       Configuration printed = testing::SourceConfiguration();
       printed.polynomialPairs = testing::NewPairs();
       testing::WriteText(s.coefficients, CoefficientListingText(printed));
       ChooseTarget(s);
     },
     TargetAfter::kConverted},
    // A probe's pairs that the coefficients file lacks: asked after the read, No the default.
    {"DroppedPairsAnsweredYesWriteTheFilesPairs",
     [](Scene& s) {
       WriteFlueOnly(s);
       ChooseTarget(s);
       s.services.Question(messages::kConvertDroppingPairs, true, kDroppedDetails, Answer::kNo);
     },
     TargetAfter::kConverted},
    {"DroppedPairsAnsweredNoWriteNothing",
     [](Scene& s) {
       WriteFlueOnly(s);
       ChooseTarget(s);
       s.services.Question(messages::kConvertDroppingPairs, false, kDroppedDetails, Answer::kNo);
     },
     TargetAfter::kNothing},
    {"SlipsAndDroppedPairsAreAskedInTurn",
     [](Scene& s) {
       WriteFlueOnly(s);
       testing::WriteText(s.coefficients, "1\n2501 0 100 2 1,5 2.5\n2501 0 4.1 1 24.4\n");
       s.expectedPairs[0].forward.coefficients = {1, 1};
       ChooseTarget(s);
       s.services
           .Question(messages::kConvertAnyway, true,
                     "Line 2, a0: \"1,5\" is not a number; 1 was used for a0 and a1", Answer::kNo)
           .Question(messages::kConvertDroppingPairs, true, kDroppedDetails, Answer::kNo);
     },
     TargetAfter::kConverted},
    {"TargetAppearsWhileDroppedPairsAreAskedAndReplacingIsRefused",
     [](Scene& s) {
       WriteFlueOnly(s);
       ChooseTarget(s);
       TargetAppearsAtTest(s, 3);
       s.services.Question(messages::kConvertDroppingPairs, true, kDroppedDetails, Answer::kNo)
           .Question(messages::kOverwriteTarget, false);
     },
     TargetAfter::kOthers},
    {"SourcesOwnListingAsksNothing",
     [](Scene& s) {
       testing::WriteText(s.coefficients, CoefficientListingText(testing::SourceConfiguration()));
       s.expectedPairs = testing::SourceConfiguration().polynomialPairs;
       ChooseTarget(s);
     },
     TargetAfter::kConverted},
    {"TargetAppearsWhileSlipsAreAskedAndReplacingIsRefused",
     [](Scene& s) {
       WriteSlip(s);
       ChooseTarget(s);
       TargetAppearsAtTest(s, 3);
       s.services.Question(messages::kConvertAnyway, true, kSlipDetails, Answer::kNo)
           .Question(messages::kOverwriteTarget, false);
     },
     TargetAfter::kOthers},
    {"TargetAppearsWhileSlipsAreAskedAndReplacingIsAgreed",
     [](Scene& s) {
       WriteSlip(s);
       ChooseTarget(s);
       TargetAppearsAtTest(s, 3);
       s.services.Question(messages::kConvertAnyway, true, kSlipDetails, Answer::kNo)
           .Question(messages::kOverwriteTarget, true);
     },
     TargetAfter::kConverted},
    // Replacing was agreed to before the question: not asked twice.
    {"TargetAppearedBeforeSlipsAreAsked",
     [](Scene& s) {
       WriteSlip(s);
       ChooseTarget(s);
       TargetAppearsAtTest(s, 2);
       s.services.Question(messages::kOverwriteTarget, true)
           .Question(messages::kConvertAnyway, true, kSlipDetails, Answer::kNo);
     },
     TargetAfter::kConverted},

    // Text from files is quoted in the details with its control characters shown; the messages
    // keep their texts.
    {"ControlCharactersOfASlipAreShownEscaped",
     [](Scene& s) {
       std::string text = testing::kNewCoefficientsText;
       text.replace(text.find("1.5 2.5"), 3,
                    std::string(kControls).erase(5, 1));  // a CR would end the text
       testing::WriteText(s.coefficients, text);
       s.expectedPairs[1].forward.coefficients = {25.1, 25.1};  // the line before ends in 25.1
       ChooseTarget(s);
       s.services.Question(
           messages::kConvertAnyway, true,
           "Line 5, a0: \"\\x1b[2J\\x07\\x7f\\xff\" is not a number; 25.1 was used for a0 and a1",
           Answer::kNo);
     },
     TargetAfter::kConverted},
    {"ControlCharactersOfALineAreShownEscaped",
     [](Scene& s) {
       testing::WriteText(s.coefficients,
                          "1\n3 0 " + std::string(kControls) + " 1 5\n3 0 4 1 25\n");
       ChooseTarget(s);
       s.services
           .Message(messages::kCoefficientsNotRead,
                    {"\nLine 2: 3 0 " + std::string(kControlsShown) + " 1 5"})
           .Message(messages::CannotWriteTarget(s.target));
     },
     TargetAfter::kNothing},
    {"ControlCharactersOfAFileNameAreShownEscaped",
     [](Scene& s) {
       const std::string named = s.folder / ("a" + std::string(kControls) + ".kvr");
       s.commands.m_sourcePath = named;
       s.services.FileDialog(s.source, s.target)
           .Message(messages::CannotOpenSource(named),
                    {"\nFile: " + s.folder / ("a" + std::string(kControlsShown) + ".kvr")});
     },
     TargetAfter::kNothing},
};

class Convert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, PromptsAndFilesFollowTheScript) {
  const ConvertCase& c = GetParam();
  Scene s;
  c.arrange(s);
  const std::string sourcePath = s.commands.m_sourcePath;
  const bool sourceIsFile = std::filesystem::is_regular_file(sourcePath);
  const std::vector<std::uint8_t> sourceBefore =
      sourceIsFile ? testing::ReadBytes(sourcePath) : std::vector<std::uint8_t>{};

  s.commands.OnOK();

  if (sourceIsFile) {
    EXPECT_EQ(testing::ReadBytes(sourcePath), sourceBefore) << "source changed";
  }
  EXPECT_EQ(s.services.lastPath, c.remembered ? sourcePath : "/previous/a.kvr");
  EXPECT_EQ(s.commands.m_sourcePath, sourcePath);
  switch (c.target) {
    case TargetAfter::kNothing:
      EXPECT_FALSE(fileio::PathExists(s.target));
      break;
    case TargetAfter::kOthers:
      EXPECT_EQ(testing::ReadText(s.target), kOthersText);
      break;
    case TargetAfter::kConverted: {
      Configuration expected = testing::LoadConfiguration(sourcePath);
      expected.polynomialPairs = s.expectedPairs;
      EXPECT_EQ(testing::LoadConfiguration(s.target), expected);
      EXPECT_TRUE(testing::IsReadOnly(s.target));
      EXPECT_EQ(s.commands.m_targetPath, s.target);
      break;
    }
  }
  // Nothing but the files the scene made, and the target when one was written.
  for (const std::string& name : s.folder.Names()) {
    EXPECT_NE(name.front(), '.') << "stray temporary file " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Convert, ::testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertDetails, TheSaveDialogOffersOneFilterAndAppendsKvr) {
  Scene s;
  s.services.FileDialog(s.source, std::nullopt);
  s.commands.OnOK();
  ASSERT_EQ(s.services.fileDialogs().size(), 1u);
  const FileDialogRequest& request = s.services.fileDialogs()[0];
  EXPECT_EQ(request.mode, FileDialogMode::kSave);
  EXPECT_EQ(request.filter, "Vantrel Config Files (*.kvr)|*.kvr|");
  EXPECT_EQ(request.defaultExtension, "kvr");
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_FALSE(request.overwritePrompt);  // existing names are the command's own business
  EXPECT_FALSE(request.fileMustExist);
}

TEST(ConvertDetails, AfterARefusalAndACancelTheTargetIsTheRefusedName) {
  Scene s;
  s.commands.m_targetPath = s.folder / "proposed.kvr";
  s.services.FileDialog(s.folder / "proposed.kvr", s.source)
      .Message(messages::kTargetExists)
      .FileDialog(s.source, std::nullopt);
  s.commands.OnOK();
  EXPECT_EQ(s.commands.m_targetPath, s.source);
}

TEST(ConvertDetails, ASecondConvertProposesTheFileJustWrittenAndRefusesIt) {
  Scene s;
  ChooseTarget(s);
  s.commands.OnOK();
  ASSERT_TRUE(fileio::PathExists(s.target));

  s.services.FileDialog(s.target, s.target)
      .Message(messages::kTargetExists)
      .FileDialog(s.target, std::nullopt);
  s.commands.OnOK();
}

TEST(ConvertDetails, TheSourceExtensionIsItsLastThreeCharacters) {
  Scene s;
  s.commands.m_sourcePath = "ab";
  s.services.FileDialog(s.source, s.target).Message(messages::kUnknownFileType);
  s.commands.OnOK();
  EXPECT_EQ(s.commands.m_sourceExtension, "ab");

  s.commands.m_sourcePath = s.folder / "missing.KVR";  // kept as typed, and taken for "kvr"
  s.services.FileDialog(s.target, s.folder / "other.kvr")
      .Message(messages::CannotOpenSource(s.folder / "missing.KVR"));
  s.commands.OnOK();
  EXPECT_EQ(s.commands.m_sourceExtension, "KVR");
}

// The source's type by its name alone: each name below holds the same good configuration, so
// only the type test decides between a converted file and the refusal.
struct SourceNameCase {
  const char* name;
  bool converts;

  friend void PrintTo(const SourceNameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }
};

class ConvertSourceName : public ::testing::TestWithParam<SourceNameCase> {};

TEST_P(ConvertSourceName, KvrInAnyLetterCaseIsAConfigurationFile) {
  const SourceNameCase& c = GetParam();
  Scene s;
  const std::string named = s.folder / c.name;
  std::filesystem::copy_file(s.source, named);
  s.commands.m_sourcePath = s.commands.m_targetPath = named;
  s.services.FileDialog(named, s.target);
  if (!c.converts) {
    const std::string name = c.name;
    s.services.Message(
        "Error: can't understand files of this type.",
        {"Extension found: \"" + name.substr(name.rfind('.')) + "\"", "File: " + named});
  }

  s.commands.OnOK();

  EXPECT_EQ(fileio::PathExists(s.target), c.converts);
  if (c.converts) {
    Configuration expected = testing::LoadConfiguration(named);
    expected.polynomialPairs = testing::NewPairs();
    EXPECT_EQ(testing::LoadConfiguration(s.target), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ConvertSourceName,
                         ::testing::Values(SourceNameCase{"a.kvr", true},
                                           SourceNameCase{"a.KVR", true},
                                           SourceNameCase{"a.Kvr", true},
                                           SourceNameCase{"a.kvrx", false},
                                           SourceNameCase{"a.txt", false},
                                           SourceNameCase{"kvr", true},  // no dot is looked for
                                           SourceNameCase{".kvr", true}),
                         [](const auto& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name + (info.param.converts ? "_converts" : "_refused");
                         });

// The extension that the details of a refused source name is the end of the file's own name,
// from its last dot; a dot in a folder's name is none.
TEST(ConvertDetails, TheExtensionFoundIsThatOfTheFilesOwnName) {
  const struct {
    const char* source;
    const char* found;
  } cases[] = {
      {"plant.v2/readme", "Extension found: none"},
      {"/data/plant.v2/line.d/readme", "Extension found: none"},
      {"plant.v2/readme.txt", "Extension found: \".txt\""},
      {"/data/plant.v2/line3.kv", "Extension found: \".kv\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Scene s;
    s.commands.m_sourcePath = c.source;
    s.services.FileDialog(s.source, s.target)
        .Message(messages::kUnknownFileType,
                 {std::string(c.found) + " (a configuration file's name ends in \"kvr\").",
                  std::string("File: ") + c.source});
    s.commands.OnOK();
    EXPECT_FALSE(fileio::PathExists(s.target));
  }
}

TEST(ConvertDetails, AnEmptySourcePathIsStoredAsAnEmptyLastPath) {
  Scene s;
  s.commands.m_sourcePath = "";
  s.services.FileDialog(s.source, std::nullopt);
  s.commands.OnOK();
  EXPECT_EQ(s.services.lastPath, "");
  EXPECT_EQ(s.services.storeCalls, 1);
}

TEST(ConvertDetails, ASourcePathOver259BytesIsNotRememberedAndConvertGoesOn) {
  Scene s;
  const std::string deep = s.folder / std::string(200, 'd');
  std::filesystem::create_directory(deep);
  const std::string longSource = deep + "/" + std::string(60, 's') + ".kvr";
  ASSERT_GT(longSource.size(), kMaxLastPathLength);
  std::filesystem::copy_file(s.source, longSource);
  s.commands.m_sourcePath = s.commands.m_targetPath = longSource;
  s.services.FileDialog(longSource, s.target);

  s.commands.OnOK();

  EXPECT_EQ(s.services.storeCalls, 0);
  EXPECT_EQ(s.services.lastPath, "/previous/a.kvr");
  Configuration expected = testing::LoadConfiguration(longSource);
  expected.polynomialPairs = testing::NewPairs();
  EXPECT_EQ(testing::LoadConfiguration(s.target), expected);
}

// The store counts characters as the Windows registry does, in UTF-16 units: a character of the
// first plane counts one however many bytes it takes, a path beyond the first plane counts two for
// each such character, and text that is not UTF-8 counts its bytes.
TEST(ConvertDetails, ASourcePathOfAtMost259CharactersIsRemembered) {
  const std::string a = "\xC3\xA4";                    // ä: two bytes, one unit
  const std::string thermometer = "\xF0\x9F\x8C\xA1";  // U+1F321: four bytes, two units
  const std::string euro = "\xE2\x82\xAC";             // three bytes, one unit
  const std::string water = "\xE6\xB0\xB4";            // 水, a CJK character: the same
  auto repeated = [](const std::string& piece, std::size_t times) {
    std::string text = "/";
    for (std::size_t i = 0; i < times; ++i)
      text += piece;
    return text;
  };
  const struct {
    const char* label;
    std::string path;
    bool remembered;
  } cases[] = {
      {"259 ASCII characters", repeated("p", 258), true},
      {"260 ASCII characters", repeated("p", 259), false},
      {"259 two-byte characters", repeated(a, 258), true},
      {"260 two-byte characters", repeated(a, 259), false},
      {"259 three-byte characters", repeated(euro, 129) + repeated(water, 129).substr(1), true},
      {"260 three-byte characters", repeated(euro, 259), false},
      {"131 three-byte characters", repeated(water, 130), true},
      {"258 units beyond the first plane", repeated(thermometer, 128) + "p", true},
      {"260 units beyond the first plane", repeated(thermometer, 129) + "p", false},
      {"259 bytes that are not UTF-8", repeated("\xFF", 258), true},
      {"260 bytes that are not UTF-8", repeated("\xFF", 259), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scene s;
    s.commands.m_sourcePath = c.path;
    s.services.FileDialog(s.source, std::nullopt);
    s.commands.OnOK();
    EXPECT_EQ(s.services.lastPath, c.remembered ? c.path : "/previous/a.kvr");
  }
}

// The step number of the first `step` that a run makes through the file layer.
int FirstStep(const std::function<void()>& run, fileio::Step step) {
  fileio::FaultInjection recorder(0);
  run();
  const auto& steps = recorder.steps();
  const auto found = std::find(steps.begin(), steps.end(), step);
  return found == steps.end() ? -1 : static_cast<int>(found - steps.begin()) + 1;
}

TEST(ConvertDetails, AReadErrorAfterOpeningEndsWithOneMessageNamingIt) {
  Scene dryRun;
  ChooseTarget(dryRun);
  const int failAt = FirstStep([&] { dryRun.commands.OnOK(); }, fileio::Step::kRead);
  ASSERT_GT(failAt, 0);

  Scene s;
  ChooseTarget(s);
  s.services.Message("Error: could not read \"" + s.source + "\": Input/output error");
  {
    fileio::FaultInjection fault(failAt, EIO);
    s.commands.OnOK();
  }
  EXPECT_FALSE(fileio::PathExists(s.target));

  // The dialog stays usable: the next Convert runs as usual.
  s.services.FileDialog(s.target, s.target);
  s.commands.OnOK();
  EXPECT_TRUE(fileio::PathExists(s.target));
}

TEST(ConvertDetails, AWriteErrorWhileSavingLeavesNoFileAndOneMessage) {
  Scene dryRun;
  ChooseTarget(dryRun);
  const int failAt = FirstStep([&] { dryRun.commands.OnOK(); }, fileio::Step::kWrite);
  ASSERT_GT(failAt, 0);

  Scene s;
  ChooseTarget(s);
  s.services.Message("Error: could not write \"" + s.target + "\": No space left on device");
  {
    fileio::FaultInjection fault(failAt, ENOSPC);
    s.commands.OnOK();
  }
  EXPECT_FALSE(fileio::PathExists(s.target));
  EXPECT_EQ(s.folder.Names(), (std::vector<std::string>{"line3.kvr", "pairs.txt"}));
}

}  // namespace
}  // namespace zendrik
