// Convert and Print Coefficients through the Win32 dialog, end to end: the real file dialogs of
// the system, the message boxes with their titles and exact texts, the details on request, the
// "Print successful!" dialog and the program registered for text files.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "Win32Fixture.h"
#include "app-win32/ResourceIds.h"
#include "operations/Messages.h"

namespace zendrik::testing {
namespace {

using OperationsTest = Win32DialogTest;

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool Exists(const std::string& path) {
  return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Records a message box's title and text and presses its button.
DialogDriver::Step Answer(std::vector<std::string>& shown, int button = IDOK) {
  return [&shown, button](HWND box) {
    EXPECT_EQ(Text(box), ProgramTitle());
    shown.push_back(MessageText(box));
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
  };
}

// What a user does to start Convert: types both paths and clicks "Convert".
DialogDriver::Step StartConvert(std::string sourcePath, std::string coefficientsPath) {
  return [sourcePath = std::move(sourcePath),
          coefficientsPath = std::move(coefficientsPath)](HWND main) {
    Type(main, IDC_SOURCE_PATH, sourcePath);
    Type(main, IDC_COEFFICIENTS_PATH, coefficientsPath);
    Click(main, IDOK);
  };
}

// --- Convert --------------------------------------------------------------------------------

TEST_F(OperationsTest, ConvertWritesTheNewFileAndShowsNothing) {
  MakeSourceFiles();
  CMainDialog dialog(services);
  std::string proposed;
  DialogDriver driver;
  driver.OnDialog(StartConvert(source, coefficients))
      .OnDialog([&](HWND save) {
        proposed = FileNameShown(save);
        ChooseFileName(save, PathOf("new"));  // the dialog adds ".kvr"
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  const std::string written = PathOf("new.kvr");
  EXPECT_NE(proposed.find("source.kvr"), std::string::npos) << proposed;
  EXPECT_EQ(dialog.m_targetPath, written);
  EXPECT_EQ(LoadConfiguration(written).polynomialPairs, NewPairs());
  EXPECT_TRUE(IsReadOnlyFile(written));
  EXPECT_EQ(StoredLastPath(), source);
  EXPECT_EQ(LoadConfiguration(source).polynomialPairs, SourceConfiguration().polynomialPairs);
}

TEST_F(OperationsTest, ConvertRefusesAnExistingNameAndAsksAgainOnIt) {
  MakeSourceFiles();
  CMainDialog dialog(services);
  std::vector<std::string> shown;
  std::string proposedAgain;
  DialogDriver driver;
  driver.OnDialog(StartConvert(source, coefficients))
      .OnDialog([&](HWND save) { ChooseFileName(save, coefficients); })
      .OnDialog(Answer(shown))
      .OnDialog([&](HWND save) {
        proposedAgain = FileNameShown(save);
        CancelFileDialog(save);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(shown, std::vector<std::string>{messages::kTargetExists});
  EXPECT_NE(proposedAgain.find("pairs.txt"), std::string::npos) << proposedAgain;
  EXPECT_EQ(ReadText(coefficients), kNewCoefficientsText);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pairs.txt", "source.kvr"}));
}

// A file that appears at the chosen name after the dialog's own test, as another program's
// would: the services see nothing there the first time and make it right after.
class RacingServices : public Win32DialogServices {
 public:
  explicit RacingServices(std::string target) : m_target(std::move(target)) {}
  bool PathExists(const std::string& path) override {
    const bool exists = Win32DialogServices::PathExists(path);
    if (path == m_target && !m_raced) {
      m_raced = true;
      WriteText(path, "another program's file");
    }
    return exists;
  }

 private:
  std::string m_target;
  bool m_raced = false;
};

TEST_F(OperationsTest, ConvertAsksBeforeReplacingAFileThatAppearedMeanwhile) {
  for (const int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    ForgetSettings();
    MakeSourceFiles();
    const std::string target = PathOf(answer == IDYES ? "yes.kvr" : "no.kvr");
    RacingServices racing(target);
    CMainDialog dialog(racing);
    std::vector<std::string> shown;
    DialogDriver driver;
    driver.OnDialog(StartConvert(source, coefficients))
        .OnDialog([&](HWND save) { ChooseFileName(save, target); })
        .OnDialog(Answer(shown, answer))
        .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();

    EXPECT_EQ(shown, std::vector<std::string>{messages::kOverwriteTarget});
    if (answer == IDYES) {
      EXPECT_EQ(LoadConfiguration(target).polynomialPairs, NewPairs());
    } else {
      EXPECT_EQ(ReadText(target), "another program's file");
    }
  }
}

struct FailureCase {
  const char* name;
  std::string sourceName;        // in the test's folder
  std::string coefficientsName;  // in the test's folder; "" for none
  // The messages expected, given the source and target paths.
  std::function<std::vector<std::string>(const std::string&, const std::string&)> messages;

  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class ConvertFailure : public OperationsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConvertFailure, ShowsItsMessagesInOrderAndWritesNothing) {
  const FailureCase& c = GetParam();
  MakeSourceFiles();
  ::CopyFileW(Wide(source).c_str(), Wide(PathOf("source.KVR.txt")).c_str(), TRUE);
  // A count line that is no number, not a configuration file: a scrambled file's random prefix
  // would decide which of two read failures its bytes make.
  WriteText(PathOf("words.txt"), "two\n");
  const std::string sourcePath = PathOf(c.sourceName);
  const std::string target = PathOf("new.kvr");
  const std::vector<std::string> expected = c.messages(sourcePath, target);
  const auto before = folder.Names();

  CMainDialog dialog(services);
  std::vector<std::string> shown;
  DialogDriver driver;
  driver
      .OnDialog(
          StartConvert(sourcePath, c.coefficientsName.empty() ? "" : PathOf(c.coefficientsName)))
      .OnDialog([&](HWND save) { ChooseFileName(save, target); });
  for (std::size_t i = 0; i < expected.size(); ++i)
    driver.OnDialog(Answer(shown));
  driver.WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(shown, expected);
  EXPECT_EQ(folder.Names(), before);
  EXPECT_EQ(StoredLastPath(), sourcePath);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertFailure,
    ::testing::Values(
        FailureCase{"SourceOfAnotherType", "source.KVR.txt", "pairs.txt",
                    [](const std::string&, const std::string&) {
                      return std::vector<std::string>{messages::kUnknownFileType};
                    }},
        FailureCase{"SourceMissing", "missing.kvr", "pairs.txt",
                    [](const std::string& source, const std::string&) {
                      return std::vector<std::string>{messages::CannotOpenSource(source)};
                    }},
        FailureCase{"NoCoefficientsFile", "source.kvr", "",
                    [](const std::string&, const std::string& target) {
                      return std::vector<std::string>{messages::kNoCoefficientsFile,
                                                      messages::CannotWriteTarget(target)};
                    }},
        FailureCase{"CoefficientsNotUnderstood", "source.kvr", "words.txt",
                    [](const std::string&, const std::string& target) {
                      return std::vector<std::string>{messages::kBadCoefficientFormat,
                                                      messages::CannotWriteTarget(target)};
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationsTest, DetailsAreShownOnRequestBelowTheUnchangedText) {
  MakeSourceFiles();
  const std::string missing = PathOf("missing.kvr");
  CMainDialog dialog(services);
  std::string text, detailsBefore, detailsAfter, title;
  bool visibleBefore = true, visibleAfter = false;
  DialogDriver driver;
  driver.OnDialog(StartConvert(missing, coefficients))
      .OnDialog([&](HWND save) { ChooseFileName(save, PathOf("new.kvr")); })
      .OnDialog([&](HWND box) {
        title = Text(box);
        visibleBefore = ::IsWindowVisible(::GetDlgItem(box, IDC_MESSAGE_DETAILS));
        ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SHOW_DETAILS, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDC_SHOW_DETAILS)));
        visibleAfter = ::IsWindowVisible(::GetDlgItem(box, IDC_MESSAGE_DETAILS));
        text = ControlText(box, IDC_MESSAGE_TEXT);
        detailsAfter = ControlText(box, IDC_MESSAGE_DETAILS);
        PressKey(VK_RETURN);  // OK is the default button
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(title, ProgramTitle());
  EXPECT_EQ(text, messages::CannotOpenSource(missing));
  EXPECT_FALSE(visibleBefore);
  EXPECT_TRUE(visibleAfter);
  EXPECT_NE(detailsAfter.find(missing), std::string::npos) << detailsAfter;
}

// --- Numbers that could not be read, and quoted text ------------------------------------------

// The question's box as it came up, and its details once shown.
struct QuestionShown {
  std::string title, text, yes, no, details;
  int defaultId = 0;
  bool defaultHasFocus = false;
  bool detailsVisibleBefore = true;
};

DialogDriver::Step Question(QuestionShown& shown, std::function<void(HWND)> answer) {
  return [&shown, answer = std::move(answer)](HWND box) {
    shown.title = Text(box);
    shown.text = ControlText(box, IDC_MESSAGE_TEXT);
    shown.yes = ControlText(box, IDYES);
    shown.no = ControlText(box, IDNO);
    shown.defaultId = LOWORD(::SendMessageW(box, DM_GETDEFID, 0, 0));
    shown.defaultHasFocus = ::GetFocus() == ::GetDlgItem(box, IDNO);
    shown.detailsVisibleBefore = ::IsWindowVisible(::GetDlgItem(box, IDC_MESSAGE_DETAILS));
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SHOW_DETAILS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDC_SHOW_DETAILS)));
    shown.details = ControlText(box, IDC_MESSAGE_DETAILS);
    answer(box);
  };
}

TEST_F(OperationsTest, ConvertAsksBeforeWritingNumbersItCouldNotRead) {
  struct Way {
    const char* name;
    std::function<void(HWND)> answer;
    bool written;
  };
  const Way ways[] = {
      {"Enter", [](HWND) { PressKey(VK_RETURN); }, false},  // No is the default
      {"Escape", [](HWND) { PressKey(VK_ESCAPE); }, false},
      {"Yes", [](HWND box) { Click(box, IDYES); }, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ForgetSettings();
    MakeSourceFiles();
    std::string text = kNewCoefficientsText;
    text.replace(text.find("1.5 2.5"), 3, "1,5");
    WriteText(coefficients, text);
    const std::string target = PathOf(std::string(way.name) + ".kvr");
    CMainDialog dialog(services);
    QuestionShown shown;
    DialogDriver driver;
    driver.OnDialog(StartConvert(source, coefficients))
        .OnDialog([&](HWND save) { ChooseFileName(save, target); })
        .OnDialog(Question(shown, way.answer))
        .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();

    EXPECT_EQ(shown.title, ProgramTitle());
    EXPECT_EQ(shown.text, messages::kConvertAnyway);
    EXPECT_EQ(shown.yes, "&Yes");
    EXPECT_EQ(shown.no, "&No");
    EXPECT_EQ(shown.defaultId, IDNO);
    EXPECT_TRUE(shown.defaultHasFocus);
    EXPECT_FALSE(shown.detailsVisibleBefore);
    EXPECT_EQ(shown.details, "Line 5, a0: \"1,5\" is not a number; 1 was used for a0 and a1");
    if (way.written) {
      std::vector<PolynomialPair> pairs = NewPairs();
      pairs[1].forward.coefficients = {1, 1};
      EXPECT_EQ(LoadConfiguration(target).polynomialPairs, pairs);
    } else {
      EXPECT_FALSE(Exists(target));
    }
    EXPECT_EQ(dialog.m_sourcePath, source);
    EXPECT_EQ(dialog.m_coefficientsPath, coefficients);
    EXPECT_EQ(dialog.m_targetPath, target);
  }
}

// Control characters of a file's line and of a typed name are shown escaped in the details; the
// messages keep their texts. (No file on Windows has such a name, and a byte that is no UTF-8
// cannot be typed: the names hold ESC, BEL and DEL, the line all of them.)
TEST_F(OperationsTest, DetailsShowControlCharactersEscapedAndMessagesAsTheyAre) {
  MakeSourceFiles();
  WriteText(PathOf("line.txt"), "1\n3 0 \x1b[2J\x07\r\x7f\xff 1 5\n3 0 4 1 25\n");
  const std::string controls = "\x1b[2J\x07\x7f";
  const std::string shownControls = "\\x1b[2J\\x07\\x7f";
  struct Case {
    std::string source, coefficients, message, detail;
    bool cannotWrite;
  };
  const Case cases[] = {
      {source, PathOf("line.txt"), messages::kCoefficientsNotRead,
       "Line 2: 3 0 \\x1b[2J\\x07\\x0d\\x7f\\xff 1 5", true},
      {source, PathOf("c" + controls + ".txt"), messages::kNoCoefficientsFile,
       PathOf("c" + shownControls + ".txt") + ": the file cannot be opened", true},
      {PathOf("s" + controls + ".kvr"), coefficients,
       messages::CannotOpenSource(PathOf("s" + controls + ".kvr")),
       "File: " + PathOf("s" + shownControls + ".kvr"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    const std::string target = PathOf("new.kvr");
    CMainDialog dialog(services);
    std::string text, details;
    std::vector<std::string> shown;
    DialogDriver driver;
    driver.OnDialog(StartConvert(c.source, c.coefficients))
        .OnDialog([&](HWND save) { ChooseFileName(save, target); })
        .OnDialog([&](HWND box) {
          text = ControlText(box, IDC_MESSAGE_TEXT);
          ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SHOW_DETAILS, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(box, IDC_SHOW_DETAILS)));
          details = ControlText(box, IDC_MESSAGE_DETAILS);
          PressKey(VK_RETURN);
        });
    if (c.cannotWrite)
      driver.OnDialog(Answer(shown));
    driver.WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();

    EXPECT_EQ(text, c.message);
    EXPECT_NE(details.find(c.detail), std::string::npos) << details;
    EXPECT_EQ(shown, c.cannotWrite ? std::vector<std::string>{messages::CannotWriteTarget(target)}
                                   : std::vector<std::string>{});
  }
}

// --- Print Coefficients ---------------------------------------------------------------------

// The program registered for text files while a test runs: the stand-in that records its
// argument, a program that does not exist, or none at all.
enum class TextProgram { kStandIn, kMissing, kNone };

// Wine looks the association up in HKEY_CLASSES_ROOT only (not in the user's classes); the
// prefix is the build's own, where a fresh one registers nothing for ".txt".
constexpr wchar_t kTestClass[] = L"ZendrikTest.Text";
constexpr wchar_t kTxtClass[] = L".txt";

void Unregister() {
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kTxtClass);
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kTestClass);
}

void SetDefault(const std::wstring& key, const std::wstring& value) {
  ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

// The stand-in as wine sees it: the build folder on drive Z:.
std::wstring StandInProgram() {
  std::wstring path = L"Z:" + Wide(ZENDRIK_VIEWER_STANDIN);
  for (wchar_t& c : path) {
    if (c == L'/')
      c = L'\\';
  }
  return path;
}

void Register(TextProgram program) {
  Unregister();
  if (program == TextProgram::kNone)
    return;
  const std::wstring executable = program == TextProgram::kStandIn
                                      ? StandInProgram()
                                      : L"C:\\no such folder\\no-such-viewer.exe";
  SetDefault(kTxtClass, L"ZendrikTest.Text");
  SetDefault(std::wstring(kTestClass) + L"\\shell\\open\\command",
             L"\"" + executable + L"\" \"%1\"");
}

class PrintTest : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    MakeSourceFiles();
    ::SetEnvironmentVariableW(L"ZENDRIK_VIEWER_RECORD", Wide(record).c_str());
  }
  void TearDown() override {
    Unregister();
    OperationsTest::TearDown();
  }

  // What the stand-in was given, once it has written it.
  std::optional<std::string> Recorded() {
    for (int i = 0; i < 200 && !Exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Exists(record))
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // written whole by then
    return ReadText(record);
  }

  // Runs Print with the source shown and `chosen` typed into its save dialog; the steps that
  // follow are `then`'s.
  void Print(const std::string& chosen, const std::function<void(DialogDriver&)>& then) {
    CMainDialog dialog(services);
    DialogDriver driver;
    driver
        .OnDialog([&](HWND main) {
          Type(main, IDC_SOURCE_PATH, source);
          Click(main, IDC_PRINT_COEFFICIENTS);
        })
        .OnDialog([&](HWND save) { ChooseFileName(save, chosen); });
    then(driver);
    driver.WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();
  }

  std::string record = folder.path() + "\\..\\" + Utf8Name(Utf8Path(folder.path())) + ".record";
};

TEST_F(PrintTest, ShowsWhereTheListingWentAndViewOpensItInTheTextProgram) {
  Register(TextProgram::kStandIn);
  // Named like a batch file: shown as text by the text program, never run.
  const std::string listing = PathOf("run \u00e4.txt.bat");
  std::string caption, sourceShown, listingShown, hint;
  bool sourceReadOnly = false, listingReadOnly = false;
  Print(listing, [&](DialogDriver& driver) {
    driver.OnDialog([&](HWND result) {
      caption = Text(result);
      sourceShown = ControlText(result, IDC_RESULT_SOURCE);
      listingShown = ControlText(result, IDC_RESULT_LISTING);
      sourceReadOnly =
          ::GetWindowLongPtrW(::GetDlgItem(result, IDC_RESULT_SOURCE), GWL_STYLE) & ES_READONLY;
      listingReadOnly =
          ::GetWindowLongPtrW(::GetDlgItem(result, IDC_RESULT_LISTING), GWL_STYLE) & ES_READONLY;
      EXPECT_EQ(ControlText(result, IDOK), "View");
      EXPECT_EQ(ControlText(result, IDCANCEL), "Done");
      PressKey(VK_RETURN);  // "View" is the default button
    });
  });
  EXPECT_EQ(caption, "Print successful!");
  EXPECT_EQ(sourceShown, source);
  EXPECT_EQ(listingShown, listing);
  EXPECT_TRUE(sourceReadOnly);
  EXPECT_TRUE(listingReadOnly);
  EXPECT_EQ(Recorded(), listing + "\n");
  EXPECT_EQ(LoadConfiguration(source).polynomialPairs.size(), 1u);
  EXPECT_NE(ReadText(listing).find("2201"), std::string::npos);
}

TEST_F(PrintTest, DoneClosesTheResultWithoutStartingAnything) {
  Register(TextProgram::kStandIn);
  Print(PathOf("pairs-out"), [&](DialogDriver& driver) {
    driver.OnDialog([&](HWND result) {
      EXPECT_EQ(ControlText(result, IDC_RESULT_LISTING), PathOf("pairs-out.txt"));
      PressKey(VK_ESCAPE);
    });
  });
  EXPECT_TRUE(Exists(PathOf("pairs-out.txt")));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(Exists(record));
}

TEST_F(PrintTest, ViewSaysWhenTheListingCouldNotBeShown) {
  for (const TextProgram program : {TextProgram::kNone, TextProgram::kMissing}) {
    SCOPED_TRACE(program == TextProgram::kNone ? "no text program" : "missing program");
    Register(program);
    const std::string listing =
        PathOf(program == TextProgram::kNone ? "listing.txt" : "listing-2.txt");
    std::vector<std::string> shown;
    Print(listing, [&](DialogDriver& driver) {
      driver.OnDialog([&](HWND result) { Click(result, IDOK); }).OnDialog(Answer(shown));
    });
    ASSERT_EQ(shown.size(), 1u);
    if (program == TextProgram::kNone) {
      EXPECT_EQ(shown[0], messages::NoTextProgram(listing));
    } else {
      const std::string start = messages::TextProgramNotStarted(listing, "");
      EXPECT_EQ(shown[0].substr(0, start.size() - 2), start.substr(0, start.size() - 2));
    }
    EXPECT_FALSE(Exists(record));
  }
}

TEST_F(PrintTest, ReplacingAnExistingListingIsAskedFirst) {
  // The save dialog's own question for the name as chosen, and ours for the name with ".txt".
  struct Case {
    const char* name;
    std::string chosen;
    std::string listing;
    int answer;
  };
  const Case cases[] = {{"chosen name, Yes", coefficients, coefficients, IDYES},
                        {"chosen name, No", coefficients, coefficients, IDNO},
                        {"name with .txt, Yes", PathOf("pairs"), coefficients, IDYES},
                        {"name with .txt, No", PathOf("pairs"), coefficients, IDNO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(coefficients, kNewCoefficientsText);
    const bool ours = c.chosen != c.listing;
    std::vector<std::string> asked;
    Print(c.chosen, [&](DialogDriver& driver) {
      driver.OnDialog([&](HWND box) {
        asked.push_back(MessageText(box));
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, c.answer)));
        // After No the save dialog's own question leaves that dialog up: cancel it then.
        if (!ours && c.answer == IDNO)
          CancelFileDialog(::GetWindow(box, GW_OWNER));
      });
      if (c.answer == IDYES)
        driver.OnDialog([&](HWND result) { Click(result, IDCANCEL); });
    });
    ASSERT_EQ(asked.size(), 1u);
    if (ours) {
      EXPECT_EQ(asked[0], messages::ReplaceListing(c.listing));
    } else {
      EXPECT_NE(asked[0].find("already exists"), std::string::npos) << asked[0];
    }
    const bool replaced = ReadText(c.listing) != kNewCoefficientsText;
    EXPECT_EQ(replaced, c.answer == IDYES);
  }
}

TEST_F(PrintTest, FailuresShowTheirMessageAndNoResult) {
  struct Case {
    const char* name;
    std::string source;
    std::string chosen;
    std::string message;
  };
  WriteText(PathOf("not-a-kvr.kvr"), std::string(64, 'x'));
  const std::string blocked = PathOf("no such folder\\listing.txt");
  const Case cases[] = {
      {"missing source", PathOf("missing.kvr"), PathOf("a.txt"),
       messages::kUnknownListingReadError},
      {"listing in a folder that does not exist", source, blocked,
       messages::ListingWriteProblem(blocked)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = folder.Names();
    CMainDialog dialog(services);
    std::vector<std::string> shown;
    DialogDriver driver;
    driver
        .OnDialog([&](HWND main) {
          Type(main, IDC_SOURCE_PATH, c.source);
          Click(main, IDC_PRINT_COEFFICIENTS);
        })
        .OnDialog([&](HWND save) {
          // The file dialog would refuse a folder that does not exist; the name is typed as a
          // user would and accepted by the dialog only when it can be.
          ChooseFileName(save, c.chosen);
        })
        .OnDialog(Answer(shown))
        .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_EQ(folder.Names(), before);
  }
}

}  // namespace
}  // namespace zendrik::testing
