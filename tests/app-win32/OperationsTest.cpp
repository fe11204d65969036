// Convert and Print Coefficients through the Win32 dialog, end to end: the real file dialogs of
// the system, the message boxes with their titles and exact texts, the details on request, the
// "Print successful!" dialog and the program registered for text files.

#include <gtest/gtest.h>
#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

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
#include "app-win32/SmallDialogs.h"
#include "app-win32/WindowPlacement.h"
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

// A window of the test's own that takes the activation away from the main dialog, as another
// program would while a slow command runs: the windows of the command must still be the main
// dialog's, not the one that happens to be active.
class AnotherWindow {
 public:
  AnotherWindow()
      : m_window(::CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0,
                                   200, 100, nullptr, nullptr, nullptr, nullptr)) {}
  ~AnotherWindow() { ::DestroyWindow(m_window); }
  AnotherWindow(const AnotherWindow&) = delete;
  AnotherWindow& operator=(const AnotherWindow&) = delete;
  void Activate() const { ::SetActiveWindow(m_window); }

 private:
  HWND m_window;
};

struct OwnedCase {
  const char* name;
  // What the user had typed and what starts the command, with another window active.
  std::function<void(HWND main, const Win32DialogTest& test)> start;
  // One of the program's own windows, centred over the main dialog; the system's file dialogs
  // place themselves.
  bool centred;

  friend void PrintTo(const OwnedCase& c, std::ostream* out) { *out << c.name; }
};

class OwnedWindow : public OperationsTest, public ::testing::WithParamInterface<OwnedCase> {};

// Each window a command opens is owned by the main dialog, which is disabled while it is up;
// the program's own windows open centred over it.
TEST_P(OwnedWindow, IsTheMainDialogsAndKeepsItDisabled) {
  MakeSourceFiles();
  const AnotherWindow another;
  CMainDialog dialog(services);
  HWND main = nullptr, owner = nullptr;
  bool mainEnabled = true;
  std::string seen;
  RECT mainRect = {}, windowRect = {};
  DialogDriver driver;
  driver
      .OnDialog([&](HWND mainDialog) {
        main = mainDialog;
        GetParam().start(mainDialog, *this);
        another.Activate();
      })
      .OnDialog([&](HWND window) {
        seen = Text(window);
        owner = ::GetWindow(window, GW_OWNER);
        mainEnabled = ::IsWindowEnabled(main) != FALSE;
        ::GetWindowRect(main, &mainRect);
        ::GetWindowRect(window, &windowRect);
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
      })
      .WhenIdle([&](HWND mainDialog) { Click(mainDialog, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(owner, main) << seen;
  EXPECT_FALSE(mainEnabled) << seen;
  if (GetParam().centred) {
    EXPECT_NEAR(windowRect.left + windowRect.right, mainRect.left + mainRect.right, 2) << seen;
    EXPECT_NEAR(windowRect.top + windowRect.bottom, mainRect.top + mainRect.bottom, 2) << seen;
  }
}

// Posts a command to the main dialog without moving the focus, so that the other window keeps
// the activation.
void Post(HWND main, int id) {
  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(main, id)));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OwnedWindow,
    ::testing::Values(
        OwnedCase{"OpenDialog",
                  [](HWND main, const Win32DialogTest&) { Post(main, IDC_BROWSE_SOURCE); }, false},
        OwnedCase{"SaveDialog",
                  [](HWND main, const Win32DialogTest&) { Post(main, IDC_PRINT_COEFFICIENTS); },
                  false},
        OwnedCase{"MessageWithDetails",
                  [](HWND main, const Win32DialogTest& test) {
                    Type(main, IDC_SOURCE_PATH, test.PathOf("missing.kvr"));
                    ::PostMessageW(main, WM_SYSCOMMAND, IDM_CHECK_COEFFICIENTS, 0);
                  },
                  true},
        OwnedCase{"CheckWindow",
                  [](HWND main, const Win32DialogTest& test) {
                    Type(main, IDC_SOURCE_PATH, test.PathOf("source.kvr"));
                    ::PostMessageW(main, WM_SYSCOMMAND, IDM_CHECK_COEFFICIENTS, 0);
                  },
                  true},
        OwnedCase{"AboutBox",
                  [](HWND main, const Win32DialogTest&) {
                    ::PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUT, 0);
                  },
                  true},
        OwnedCase{"MakeWindow",
                  [](HWND main, const Win32DialogTest& test) {
                    Type(main, IDC_SOURCE_PATH, test.PathOf("source.kvr"));
                    ::PostMessageW(main, WM_SYSCOMMAND, IDM_MAKE_COEFFICIENTS, 0);
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `action` from the message loop once the current step has returned: a step that opened
// a modal window itself would keep the driver from seeing it.
void RunSoon(std::function<void()> action) {
  static std::function<void()> pending;
  pending = std::move(action);
  ::SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    const std::function<void()> run = std::move(pending);
    run();
  });
}

// The two system boxes (OK, and Yes/No) and the print result, reached through the services as
// the commands reach them, with another window active. The print result is the program's own
// window and opens centred over the main dialog; the system places its boxes itself.
TEST_F(OperationsTest, SystemBoxesAndThePrintResultAreTheMainDialogs) {
  const AnotherWindow another;
  struct ShowCase {
    const char* name;
    std::function<void()> show;
    bool centred;
  };
  const ShowCase cases[] = {
      {"message", [&] { services.ShowMessage("a message"); }, false},
      {"question", [&] { services.AskYesNo("a question?"); }, false},
      {"print result", [&] { services.ShowPrintResult("C:\\data\\a.kvr", "C:\\data\\a.txt"); },
       true},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMainDialog dialog(services);
    HWND main = nullptr, owner = nullptr;
    bool mainEnabled = true;
    RECT mainRect = {}, boxRect = {};
    DialogDriver driver;
    driver
        .OnDialog([&](HWND mainDialog) {
          main = mainDialog;
          // Away from the screen's centre, where a window centred on the monitor would also be.
          ::SetWindowPos(mainDialog, nullptr, 120, 100, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          another.Activate();
          RunSoon(c.show);
        })
        .OnDialog([&](HWND box) {
          owner = ::GetWindow(box, GW_OWNER);
          mainEnabled = ::IsWindowEnabled(main) != FALSE;
          ::GetWindowRect(main, &mainRect);
          ::GetWindowRect(box, &boxRect);
          ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
          ::PostMessageW(box, WM_COMMAND, IDNO, 0);
        })
        .WhenIdle([&](HWND mainDialog) { Click(mainDialog, IDCANCEL); });
    dialog.DoModal();
    EXPECT_EQ(owner, main);
    EXPECT_FALSE(mainEnabled);
    if (c.centred) {
      EXPECT_NEAR(boxRect.left + boxRect.right, mainRect.left + mainRect.right, 2);
      EXPECT_NEAR(boxRect.top + boxRect.bottom, mainRect.top + mainRect.bottom, 2);
    }
  }
}

// What the clipboard holds as text.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!::OpenClipboard(owner))
    return "<clipboard not opened>";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    text = Utf8(static_cast<const wchar_t*>(::GlobalLock(data)));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A long path with no space to wrap at: the box stays inside the work area with OK on it, both
// texts wrap inside the path, the details can be selected and copied, and the box resized.
TEST_F(OperationsTest, DetailsOfALongPathWrapInsideTheWorkArea) {
  std::string longPath = "C:\\";
  while (longPath.size() < 900)
    longPath += "a-folder-with-a-long-name-and-no-spaces\\";
  const std::string text = "Error: could not open kvr file \"" + longPath + "missing.kvr\"";
  const std::string details = "File: " + longPath + "missing.kvr\nReason: none";
  RECT workArea = {}, box = {}, ok = {}, detailsRect = {};
  RECT textRect = {}, drawn = {};
  std::string copied;
  LONG_PTR detailsStyle = 0, boxStyle = 0;
  SIZE grown = {};
  {
    DialogDriver driver;
    driver.OnDialog([&](HWND dialog) {
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SHOW_DETAILS, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_SHOW_DETAILS)));
      workArea = win32::WorkAreaOf(dialog);
      ::GetWindowRect(dialog, &box);
      ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok);
      ::GetWindowRect(::GetDlgItem(dialog, IDC_MESSAGE_DETAILS), &detailsRect);
      boxStyle = ::GetWindowLongPtrW(dialog, GWL_STYLE);
      const HWND textControl = ::GetDlgItem(dialog, IDC_MESSAGE_TEXT);
      ::GetClientRect(textControl, &textRect);
      // The text as the control draws it (wrapping like an edit control) in its width.
      HDC dc = ::GetDC(textControl);
      const HGDIOBJ old = ::SelectObject(
          dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(textControl, WM_GETFONT, 0, 0)));
      drawn = {0, 0, textRect.right, 0};
      const std::wstring wide = Wide(text);
      ::DrawTextW(dc, wide.c_str(), -1, &drawn,
                  DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
      ::SelectObject(dc, old);
      ::ReleaseDC(textControl, dc);

      const HWND edit = ::GetDlgItem(dialog, IDC_MESSAGE_DETAILS);
      detailsStyle = ::GetWindowLongPtrW(edit, GWL_STYLE);
      ::SendMessageW(edit, EM_SETSEL, 0, -1);
      ::SendMessageW(edit, WM_COPY, 0, 0);
      copied = ClipboardText(dialog);

      RECT before;
      ::GetWindowRect(dialog, &before);
      ::SetWindowPos(dialog, nullptr, 0, 0, before.right - before.left - 40,
                     before.bottom - before.top + 60, SWP_NOMOVE | SWP_NOZORDER);
      RECT after, detailsAfter;
      ::GetWindowRect(dialog, &after);
      ::GetWindowRect(edit, &detailsAfter);
      grown = {(detailsAfter.right - detailsAfter.left) - (detailsRect.right - detailsRect.left),
               (detailsAfter.bottom - detailsAfter.top) - (detailsRect.bottom - detailsRect.top)};
      PressKey(VK_RETURN);
    });
    services.ShowMessage(text, details);
  }
  EXPECT_TRUE(Inside(box, workArea));
  EXPECT_TRUE(Inside(ok, box));
  EXPECT_TRUE(Inside(detailsRect, box));
  EXPECT_LE(drawn.right, textRect.right);    // no line wider than the control
  EXPECT_LE(drawn.bottom, textRect.bottom);  // and every line shown
  EXPECT_GT(drawn.bottom, 0);
  EXPECT_TRUE(boxStyle & WS_THICKFRAME);
  EXPECT_TRUE(detailsStyle & ES_MULTILINE);
  EXPECT_TRUE(detailsStyle & ES_READONLY);
  EXPECT_FALSE(detailsStyle & ES_AUTOHSCROLL);  // wraps instead of scrolling sideways
  EXPECT_EQ(copied, "File: " + longPath + "missing.kvr\r\nReason: none");
  // No narrower than it opened; taller, with the room going to the details.
  EXPECT_EQ(grown.cx, 0);
  EXPECT_EQ(grown.cy, 60);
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

// Convert's questions: a decimal comma in the coefficients file, and a file that lacks the pair
// of one of the source's probes.
TEST_F(OperationsTest, ConvertAsksBeforeWritingNumbersItCouldNotReadOrDroppingAProbesPairs) {
  struct Asked {
    const char* name;
    std::string text;      // of the coefficients file
    const char* question;  // the box's text
    const char* details;
    std::vector<PolynomialPair> written;  // the pairs a Yes writes
  };
  std::string comma = kNewCoefficientsText;
  comma.replace(comma.find("1.5 2.5"), 3, "1,5");
  std::vector<PolynomialPair> commaPairs = NewPairs();
  commaPairs[1].forward.coefficients = {1, 1};
  const Asked asked[] = {
      {"comma", comma, messages::kConvertAnyway,
       "Line 5, a0: \"1,5\" is not a number; 1 was used for a0 and a1", commaPairs},
      {"dropped",
       "1\n2501 0 100 2 1.5 2.5\n2501 0 4.1 1 24.4\n",
       messages::kConvertDroppingPairs,
       "pair 2201 (probe \"TC furnace\") is in the source but not in the coefficients file; that "
       "probe will have no correction polynomial",
       {NewPairs()[1]}},
  };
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
  for (const Asked& a : asked) {
    for (const Way& way : ways) {
      const std::string name = std::string(a.name) + "-" + way.name;
      SCOPED_TRACE(name);
      ForgetSettings();
      MakeSourceFiles();
      WriteText(coefficients, a.text);
      const std::string target = PathOf(name + ".kvr");
      CMainDialog dialog(services);
      QuestionShown shown;
      DialogDriver driver;
      driver.OnDialog(StartConvert(source, coefficients))
          .OnDialog([&](HWND save) { ChooseFileName(save, target); })
          .OnDialog(Question(shown, way.answer))
          .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
      dialog.DoModal();

      EXPECT_EQ(shown.title, ProgramTitle());
      EXPECT_EQ(shown.text, a.question);
      EXPECT_EQ(shown.yes, "&Yes");
      EXPECT_EQ(shown.no, "&No");
      EXPECT_EQ(shown.defaultId, IDNO);
      EXPECT_TRUE(shown.defaultHasFocus);
      EXPECT_FALSE(shown.detailsVisibleBefore);
      EXPECT_EQ(shown.details, a.details);
      if (way.written) {
        EXPECT_EQ(LoadConfiguration(target).polynomialPairs, a.written);
      } else {
        EXPECT_FALSE(Exists(target));
      }
      EXPECT_EQ(dialog.m_sourcePath, source);
      EXPECT_EQ(dialog.m_coefficientsPath, coefficients);
      EXPECT_EQ(dialog.m_targetPath, target);
    }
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
// arguments (registered in one of the ways Windows knows), a program that does not exist, or
// none at all.
enum class TextProgram { kStandIn, kMissing, kNone };

constexpr wchar_t kTestClass[] = L"ZendrikTest.Text";
constexpr wchar_t kUserClasses[] = L"Software\\Classes";

void Unregister() {
  for (const auto& [root, classes] :
       {std::pair{HKEY_CLASSES_ROOT, L""}, std::pair{HKEY_CURRENT_USER, kUserClasses}}) {
    const std::wstring prefix = *classes == L'\0' ? L"" : std::wstring(classes) + L"\\";
    ::RegDeleteTreeW(root, (prefix + L".txt").c_str());
    ::RegDeleteTreeW(root, (prefix + kTestClass).c_str());
  }
}

void SetDefault(HKEY root, const std::wstring& key, const std::wstring& value,
                DWORD type = REG_SZ) {
  ASSERT_EQ(::RegSetKeyValueW(root, key.c_str(), nullptr, type, value.c_str(),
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

// How ".txt" is associated: under the machine's classes or the user's own, and the command.
struct Association {
  const char* name;
  HKEY root;
  const wchar_t* classes;  // "" for HKEY_CLASSES_ROOT itself
  std::wstring command;
  DWORD type = REG_SZ;
};

void Register(const Association& association) {
  Unregister();
  const std::wstring prefix =
      *association.classes == L'\0' ? L"" : std::wstring(association.classes) + L"\\";
  SetDefault(association.root, prefix + L".txt", kTestClass);
  SetDefault(association.root, prefix + kTestClass + L"\\shell\\open\\command", association.command,
             association.type);
}

void Register(TextProgram program) {
  Unregister();
  if (program == TextProgram::kNone)
    return;
  const std::wstring executable = program == TextProgram::kStandIn
                                      ? StandInProgram()
                                      : L"C:\\no such folder\\no-such-viewer.exe";
  Register(Association{"machine", HKEY_CLASSES_ROOT, L"", L"\"" + executable + L"\" \"%1\""});
}

// The stand-in copied where %SystemRoot% names it, for as long as the test runs.
class StandInInSystemRoot {
 public:
  StandInInSystemRoot() {
    wchar_t root[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH);
    m_path = std::wstring(root) + L"\\zendrik-viewer-standin.exe";
    ::CopyFileW(StandInProgram().c_str(), m_path.c_str(), FALSE);
  }
  ~StandInInSystemRoot() { ::DeleteFileW(m_path.c_str()); }
  StandInInSystemRoot(const StandInInSystemRoot&) = delete;
  StandInInSystemRoot& operator=(const StandInInSystemRoot&) = delete;

 private:
  std::wstring m_path;
};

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
  std::string caption, sourceShown, listingShown, sourceClass;
  LONG_PTR listingStyle = 0;
  Print(listing, [&](DialogDriver& driver) {
    driver.OnDialog([&](HWND result) {
      caption = Text(result);
      sourceShown = ControlText(result, IDC_RESULT_SOURCE);
      listingShown = ControlText(result, IDC_RESULT_LISTING);
      sourceClass = ClassName(::GetDlgItem(result, IDC_RESULT_SOURCE));
      listingStyle = ::GetWindowLongPtrW(::GetDlgItem(result, IDC_RESULT_LISTING), GWL_STYLE);
      EXPECT_EQ(ControlText(result, IDOK), "View");
      EXPECT_EQ(ControlText(result, IDCANCEL), "Done");
      PressKey(VK_RETURN);  // "View" is the default button
    });
  });
  EXPECT_EQ(caption, "Print successful!");
  EXPECT_EQ(sourceShown, source);
  EXPECT_EQ(listingShown, listing);
  EXPECT_EQ(sourceClass, "Static");  // shown, not edited
  EXPECT_EQ(listingStyle & SS_ELLIPSISMASK, SS_PATHELLIPSIS);
  EXPECT_EQ(Recorded(), listing + "\n");
  EXPECT_EQ(LoadConfiguration(source).polynomialPairs.size(), 1u);
  EXPECT_NE(ReadText(listing).find("2201"), std::string::npos);
}

// Whatever way Windows has been told to open text files, View starts that program with the
// listing, and never the listing itself, whose name ends in ".bat".
TEST_F(PrintTest, ViewStartsTheTextProgramHoweverItIsRegistered) {
  const StandInInSystemRoot inSystemRoot;
  const std::wstring standIn = L"\"" + StandInProgram() + L"\"";
  const Association associations[] = {
      {"an argument template", HKEY_CLASSES_ROOT, L"", standIn + L" /edit \"%1\""},
      {"%SystemRoot% in the command", HKEY_CLASSES_ROOT, L"",
       L"\"%SystemRoot%\\zendrik-viewer-standin.exe\" \"%1\"", REG_EXPAND_SZ},
  };
  int count = 0;
  for (const Association& association : associations) {
    SCOPED_TRACE(association.name);
    Register(association);
    ::DeleteFileW(Wide(record).c_str());
    const std::string listing = PathOf("listing " + std::to_string(++count) + ".txt.bat");
    Print(listing,
          [&](DialogDriver& driver) { driver.OnDialog([](HWND) { PressKey(VK_RETURN); }); });
    const bool withTemplate = association.command.find(L"/edit") != std::wstring::npos;
    EXPECT_EQ(Recorded(), (withTemplate ? "/edit\n" : "") + listing + "\n");
  }
}

// A registration of the user's own, which Windows merges into the classes it looks up; wine
// looks in the machine's classes only (its HKEY_CLASSES_ROOT is not merged).
TEST_F(PrintTest, ViewStartsTheTextProgramOfTheUsersOwnRegistration) {
  if (UnderWine())
    GTEST_SKIP() << "wine does not merge HKEY_CURRENT_USER\\Software\\Classes into its classes";
  Register(Association{"the user's own", HKEY_CURRENT_USER, kUserClasses,
                       L"\"" + StandInProgram() + L"\" \"%1\""});
  const std::string listing = PathOf("mine.txt.bat");
  Print(listing, [&](DialogDriver& driver) { driver.OnDialog([](HWND) { PressKey(VK_RETURN); }); });
  EXPECT_EQ(Recorded(), listing + "\n");
}

// The result shows a path that does not fit shortened in the middle, so that the drive and the
// file name stay in view; the whole path is the control's text and its tooltip.
TEST_F(PrintTest, ALongPathIsShortenedInTheMiddleAndWholeInItsTooltip) {
  std::string folder = "C:\\";
  for (int i = 0; i < 12; ++i)
    folder += "a long folder name " + std::to_string(i) + "\\";
  const std::string listing = folder + "kiln line 3.txt";
  std::string shown, tip;
  std::wstring drawnText;
  DialogDriver driver;
  driver.OnDialog([&](HWND result) {
    const HWND control = ::GetDlgItem(result, IDC_RESULT_LISTING);
    shown = Text(control);
    wchar_t tipText[1024] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = result;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = tipText;
    ::SendMessageW(win32::ToolTipOf(result, IDC_RESULT_LISTING), TTM_GETTEXTW, 1024,
                   reinterpret_cast<LPARAM>(&tool));
    tip = Utf8(tipText);
    // What the control draws in its width.
    RECT client;
    ::GetClientRect(control, &client);
    std::wstring text = Wide(shown);
    text.resize(text.size() + 8);
    HDC dc = ::GetDC(control);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    ::DrawTextW(dc, text.data(), -1, &client,
                DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    drawnText = text.c_str();
    PressKey(VK_ESCAPE);
  });
  win32::ShowPrintResultDialog(nullptr, "C:\\data\\kiln.kvr", listing);
  EXPECT_EQ(shown, listing);
  EXPECT_EQ(tip, listing);
  const std::string drawn = Utf8(drawnText);
  EXPECT_LT(drawn.size(), listing.size());
  EXPECT_EQ(drawn.rfind("C:\\", 0), 0u) << drawn;
  EXPECT_TRUE(drawn.ends_with("kiln line 3.txt")) << drawn;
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

// NTFS takes a name that is not Unicode (an unpaired surrogate). Chosen in a file dialog, such a
// name reaches the file layer unchanged: Windows writes the listing and shows its name; wine,
// which cannot store such a name, refuses it, and the message names it unchanged too. A name
// turned into U+FFFD on the way would be another file's.
TEST_F(PrintTest, ANameThatIsNotUnicodeReachesTheFileUnchanged) {
  const std::wstring odd = Wide(folder.path()) + L"\\odd-\xD800.txt";
  std::wstring shown;
  std::string caption;
  CMainDialog dialog(services);
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        Type(main, IDC_SOURCE_PATH, source);
        Click(main, IDC_PRINT_COEFFICIENTS);
      })
      .OnDialog([&](HWND save) { ChooseFileName(save, odd); })
      .OnDialog([&](HWND shownWindow) {
        caption = Text(shownWindow);
        shown = caption == "Print successful!"
                    ? WideText(::GetDlgItem(shownWindow, IDC_RESULT_LISTING))
                    : WideMessageText(shownWindow);
        PressKey(VK_ESCAPE);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  if (caption == "Print successful!") {
    EXPECT_EQ(shown, odd);
  } else {
    EXPECT_TRUE(UnderWine()) << "Windows refused the name: " << Utf8(shown);
    std::wstring expected = Wide(messages::ListingWriteProblem("<path>"));
    expected.replace(expected.find(L"<path>"), 6, odd);
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
}  // namespace zendrik::testing
