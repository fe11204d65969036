// The main dialog on the real Win32 controls: start-up from the registry, the system menu and
// its About box, Enter inside an edit, both Browse buttons and the ways out.

#include <gtest/gtest.h>
#include <windows.h>
// Needs the types of windows.h, so they come after it.
#include <cderr.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "Win32Fixture.h"
#include "app-win32/CommandLine.h"
#include "app-win32/FileDialogs.h"
#include "app-win32/ResourceIds.h"
#include "app-win32/SmallDialogs.h"
#include "app-win32/TextFit.h"
#include "app-win32/WindowPlacement.h"

namespace zendrik::testing {
namespace {

using MainDialogTest = Win32DialogTest;

std::string MenuText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  const int length = ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return Utf8(std::wstring(text, static_cast<std::size_t>(length)));
}

// --- start-up -------------------------------------------------------------------------------

struct StartUpCase {
  const char* name;
  std::optional<std::wstring> stored;  // nothing: no value at all
  std::string shown;

  friend void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }
};

std::wstring PathOfLength(std::size_t length) {
  std::wstring path = L"C:\\data\\";
  path.append(length - path.size() - 4, L'a');
  return path + L".kvr";
}

// Opens the dialog, reads the source field as it comes up and closes it with "Done".
std::string SourceFieldAtStart(CMainDialog& dialog) {
  std::string shown;
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    shown = ControlText(main, IDC_SOURCE_PATH);
    Click(main, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  return shown;
}

class MainDialogStartUp : public MainDialogTest,
                          public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(MainDialogStartUp, ShowsTheRememberedPathAndProposesIt) {
  const StartUpCase& c = GetParam();
  if (c.stored)
    StoreRawLastPath(*c.stored);

  CMainDialog dialog(services);
  const std::string shown = SourceFieldAtStart(dialog);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(dialog.m_sourcePath, c.shown);
  EXPECT_EQ(dialog.m_targetPath, c.shown);
  EXPECT_EQ(dialog.m_coefficientsPath, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogStartUp,
    ::testing::Values(StartUpCase{"NoValue", std::nullopt, ""},
                      StartUpCase{"APath", L"C:\\data\\kiln.kvr", "C:\\data\\kiln.kvr"},
                      StartUpCase{"Empty", L"", ""},
                      StartUpCase{"Longest259", PathOfLength(259), Utf8(PathOfLength(259))},
                      StartUpCase{"TooLong260", PathOfLength(260), ""},
                      StartUpCase{"TooLong300", PathOfLength(300), ""},
                      StartUpCase{"NonAscii", L"C:\\Daten\\Ofen-\u00e4\u20ac\u4e2d.kvr",
                                  "C:\\Daten\\Ofen-\u00e4\u20ac\u4e2d.kvr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDialogStartUp, ReadsAValueThatAnAnsiProgramStored) {
  // The older tool wrote the value in the ANSI code page; the system keeps it as UTF-16.
  const std::string ansi = "C:\\Daten\\Ofen-\xe4.kvr";  // "ä" in code page 1252
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel\\Vantrel Monitor\\Config", 0,
                              nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(
      ::RegSetValueExA(key, "LastPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi.c_str()),
                       static_cast<DWORD>(ansi.size() + 1)),
      ERROR_SUCCESS);
  ::RegCloseKey(key);
  wchar_t expected[64] = {};
  ::MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, expected, 64);

  CMainDialog dialog(services);
  const std::string shown = SourceFieldAtStart(dialog);
  EXPECT_EQ(shown, Utf8(expected));
  if (::GetACP() == 1252) {
    EXPECT_EQ(shown, "C:\\Daten\\Ofen-\u00e4.kvr");
  }
}

// --- the window and its system menu -----------------------------------------------------------

TEST_F(MainDialogTest, HasItsTemplateTextsIconsAndTheSystemMenuItems) {
  CMainDialog dialog(services);
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    EXPECT_EQ(Text(main), "Zendrik");
    EXPECT_EQ(ControlText(main, IDOK), "Convert");
    EXPECT_EQ(ControlText(main, IDCANCEL), "Done");
    EXPECT_EQ(ControlText(main, IDC_PRINT_COEFFICIENTS), "Print Coefficients");
    EXPECT_EQ(ControlText(main, IDC_BROWSE_SOURCE), "Browse");
    EXPECT_EQ(ControlText(main, IDC_BROWSE_COEFFICIENTS), "Browse");
    EXPECT_EQ(ControlText(main, IDC_CONVERT_HINT),
              "To make a new KVR with custom thermocouple coefficients, please select the source "
              "KVR file then the file containing your custom coefficients and choose 'Convert'.  ");
    EXPECT_TRUE(::GetWindowLongPtrW(::GetDlgItem(main, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(::GetWindowLongPtrW(main, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(::GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_NE(::SendMessageW(main, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageW(main, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(::SendMessageW(main, WM_QUERYDRAGICON, 0, 0), 0);

    // The separator, then About with its old id, then Check and Make Coefficients.
    HMENU menu = ::GetSystemMenu(main, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 4);
    EXPECT_TRUE(::GetMenuState(menu, static_cast<UINT>(count - 4), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(::GetMenuItemID(menu, count - 3), static_cast<UINT>(IDM_ABOUT));
    EXPECT_EQ(MenuText(menu, static_cast<UINT>(count - 3)), "&About Zendrik...");
    EXPECT_EQ(::GetMenuItemID(menu, count - 2), static_cast<UINT>(IDM_CHECK_COEFFICIENTS));
    EXPECT_EQ(MenuText(menu, static_cast<UINT>(count - 2)), "Chec&k Coefficients...");
    EXPECT_EQ(::GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_MAKE_COEFFICIENTS));
    EXPECT_EQ(MenuText(menu, static_cast<UINT>(count - 1)), "Make Co&efficients...");

    // The tab order is the template's: Convert, Done, the source edit, its Browse...
    std::vector<int> tabOrder;
    HWND control = ::GetNextDlgTabItem(main, nullptr, FALSE);
    for (int i = 0; i < 6 && control != nullptr; ++i) {
      tabOrder.push_back(::GetDlgCtrlID(control));
      control = ::GetNextDlgTabItem(main, control, FALSE);
    }
    EXPECT_EQ(tabOrder, (std::vector<int>{IDOK, IDCANCEL, IDC_SOURCE_PATH, IDC_BROWSE_SOURCE,
                                          IDC_COEFFICIENTS_PATH, IDC_BROWSE_COEFFICIENTS}));
    Click(main, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The letter that Alt and the key choose in a menu item's text ("&Close" is C); 0 for none.
wchar_t AccessLetter(const std::wstring& text) {
  for (std::size_t at = text.find(L'&'); at != std::wstring::npos && at + 1 < text.size();
       at = text.find(L'&', at + 2)) {
    if (text[at + 1] != L'&')
      return static_cast<wchar_t>(std::towupper(text[at + 1]));
  }
  return 0;
}

// Wine adds an item of its own to every system menu, which Windows does not have.
constexpr wchar_t kWinesOwnItem[] = L"&About Wine";

// Alt+Space, then a letter: each letter picks one item of the system menu, so that the items
// added to it never take the system's own (Alt+Space, C must not close the program).
TEST_F(MainDialogTest, EveryItemOfTheSystemMenuHasALetterOfItsOwn) {
  CMainDialog dialog(services);
  std::map<wchar_t, std::vector<std::string>> byLetter;
  std::size_t added = 0;
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    HMENU menu = ::GetSystemMenu(main, FALSE);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      if (std::wstring(text) == kWinesOwnItem)
        continue;
      if (const wchar_t letter = AccessLetter(text); letter != 0)
        byLetter[letter].push_back(Utf8(text));
      const UINT id = ::GetMenuItemID(menu, i);
      added += id == IDM_ABOUT || id == IDM_CHECK_COEFFICIENTS || id == IDM_MAKE_COEFFICIENTS;
    }
    Click(main, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(added, 3u);
  EXPECT_GE(byLetter.size(), 3u);  // the system's own items, and ours
  for (const auto& [letter, items] : byLetter)
    EXPECT_EQ(items.size(), 1u) << "items sharing a letter: " << ::testing::PrintToString(items);
}

// The main window opens centred on its monitor's work area.
TEST_F(MainDialogTest, OpensCentredOnItsMonitor) {
  CMainDialog dialog(services);
  RECT window = {}, workArea = {};
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    ::GetWindowRect(main, &window);
    workArea = win32::WorkAreaOf(main);
    Click(main, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_NEAR((window.left + window.right) / 2, (workArea.left + workArea.right) / 2, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, (workArea.top + workArea.bottom) / 2, 1);
}

// The width of an icon's image, in pixels.
int IconWidth(HICON icon) {
  ICONINFO info = {};
  if (icon == nullptr || !::GetIconInfo(icon, &info))
    return 0;
  BITMAP bitmap = {};
  ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  if (info.hbmColor != nullptr)
    ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// Moved to a monitor of another scale, the window takes the size Windows suggests and icons
// drawn for the new scale: 48 pixels for the 32-pixel icon at 144 DPI, 24 for the small one.
TEST_F(MainDialogTest, FollowsAChangeOfScale) {
  constexpr UINT kDpiChanged = 0x02E0;
  CMainDialog dialog(services);
  RECT suggested = {}, after = {};
  int bigBefore = 0, bigAfter = 0, smallAfter = 0;
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    RECT before;
    ::GetWindowRect(main, &before);
    bigBefore = IconWidth(reinterpret_cast<HICON>(::SendMessageW(main, WM_GETICON, ICON_BIG, 0)));
    suggested = {before.left + 10, before.top + 20,
                 before.left + 10 + (before.right - before.left) * 3 / 2,
                 before.top + 20 + (before.bottom - before.top) * 3 / 2};
    ::SendMessageW(main, kDpiChanged, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ::GetWindowRect(main, &after);
    bigAfter = IconWidth(reinterpret_cast<HICON>(::SendMessageW(main, WM_GETICON, ICON_BIG, 0)));
    smallAfter =
        IconWidth(reinterpret_cast<HICON>(::SendMessageW(main, WM_GETICON, ICON_SMALL, 0)));
    Click(main, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  EXPECT_EQ(after.right, suggested.right);
  EXPECT_EQ(after.bottom, suggested.bottom);
  EXPECT_EQ(bigBefore, ::GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(bigAfter, 48);
  EXPECT_EQ(smallAfter, 24);
}

// Labels cut off where the font that stands in for the templates' one is wider (wine's is).
std::vector<std::string> ClippedTexts(HWND dialog) {
  std::vector<std::string> clipped;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!win32::TextFitsControl(child))
      clipped.push_back(Text(child));
  }
  return clipped;
}

// Each dialog is checked while it is up; the print result's is shown on its own.
TEST_F(MainDialogTest, EveryLabelAndButtonTextFitsItsBox) {
  std::vector<std::string> mainClipped, aboutClipped, resultClipped;
  CMainDialog dialog(services);
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        mainClipped = ClippedTexts(main);
        ::PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUT, 0);
      })
      .OnDialog([&](HWND about) {
        aboutClipped = ClippedTexts(about);
        Click(about, IDOK);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  {
    DialogDriver resultDriver;
    resultDriver.OnDialog([&](HWND result) {
      resultClipped = ClippedTexts(result);
      Click(result, IDCANCEL);
    });
    win32::ShowPrintResultDialog(nullptr, "C:\\data\\kiln.kvr", "C:\\data\\kiln.txt");
  }
  EXPECT_EQ(mainClipped, std::vector<std::string>{});
  EXPECT_EQ(aboutClipped, std::vector<std::string>{});
  EXPECT_EQ(resultClipped, std::vector<std::string>{});
}

struct AboutCloseCase {
  const char* name;
  std::function<void(HWND)> close;

  friend void PrintTo(const AboutCloseCase& c, std::ostream* out) { *out << c.name; }
};

class MainDialogAbout : public MainDialogTest,
                        public ::testing::WithParamInterface<AboutCloseCase> {};

TEST_P(MainDialogAbout, SystemMenuItemShowsTheAboutBoxAndLeavesTheDialogAsItWas) {
  StoreRawLastPath(L"C:\\data\\kiln.kvr");
  CMainDialog dialog(services);
  std::string caption, version, button;
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        Type(main, IDC_COEFFICIENTS_PATH, "C:\\data\\pairs.txt");
        ::PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUT, 0);
      })
      .OnDialog([&](HWND about) {
        caption = Text(about);
        version = MessageText(about);
        button = ControlText(about, IDOK);
        GetParam().close(about);
      })
      .WhenIdle([&](HWND main) {
        EXPECT_EQ(ControlText(main, IDC_SOURCE_PATH), "C:\\data\\kiln.kvr");
        EXPECT_EQ(ControlText(main, IDC_COEFFICIENTS_PATH), "C:\\data\\pairs.txt");
        Click(main, IDCANCEL);
      });
  dialog.DoModal();
  EXPECT_EQ(caption, "About Zendrik");
  EXPECT_EQ(version, "Zendrik Version 1.0");
  EXPECT_EQ(button, "OK");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogAbout,
    ::testing::Values(AboutCloseCase{"Ok", [](HWND about) { Click(about, IDOK); }},
                      AboutCloseCase{"Escape", [](HWND) { PressKey(VK_ESCAPE); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, EscapeAndTheCloseBoxEndTheDialogWithoutStoringAnything) {
  for (const bool closeBox : {false, true}) {
    CMainDialog dialog(services);
    DialogDriver driver;
    driver.OnDialog([&](HWND main) {
      Type(main, IDC_SOURCE_PATH, "C:\\data\\typed.kvr");
      if (closeBox)
        ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
      else
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(StoredLastPath(), std::nullopt);
  }
}

// --- the edits ----------------------------------------------------------------------------

TEST_F(MainDialogTest, EnterInTheSourceEditConvertsWhatTheEditShows) {
  StoreRawLastPath(L"C:\\data\\old.kvr");
  CMainDialog dialog(services);
  std::string proposed;
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        Type(main, IDC_SOURCE_PATH, source);  // the focus stays in the edit
        PressKey(VK_RETURN);
      })
      .OnDialog([&](HWND save) {
        proposed = FileNameShown(save);
        CancelFileDialog(save);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(StoredLastPath(), source);
  EXPECT_NE(proposed.find("source.kvr"), std::string::npos) << proposed;
  EXPECT_EQ(dialog.m_targetPath, source);
}

TEST_F(MainDialogTest, LeavingAnEditRefreshesThePathsAndTheTargetFollowsTheSource) {
  CMainDialog dialog(services);
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    dialog.m_targetPath = "C:\\data\\chosen-by-convert.kvr";
    Type(main, IDC_COEFFICIENTS_PATH, "C:\\data\\pairs.txt");
    Type(main, IDC_SOURCE_PATH, "C:\\data\\kiln.kvr");  // the coefficients edit loses the focus
    EXPECT_EQ(dialog.m_coefficientsPath, "C:\\data\\pairs.txt");
    EXPECT_EQ(dialog.m_sourcePath, "");  // not yet left
    ::SetFocus(::GetDlgItem(main, IDC_BROWSE_SOURCE));
    EXPECT_EQ(dialog.m_sourcePath, "C:\\data\\kiln.kvr");
    EXPECT_EQ(dialog.m_targetPath, "C:\\data\\kiln.kvr");
    Click(main, IDCANCEL);
  });
  dialog.DoModal();
}

// --- Browse ---------------------------------------------------------------------------------

TEST_F(MainDialogTest, BrowseSourceOpensOnTheRememberedFileAndTakesTheChosenOne) {
  MakeSourceFiles();
  StoreRawLastPath(Wide(source));
  const std::string other = PathOf("other.kvr");
  SaveConfiguration(SourceConfiguration(), other);

  CMainDialog dialog(services);
  std::string proposed, title;
  DialogDriver driver;
  driver.OnDialog([&](HWND main) { Click(main, IDC_BROWSE_SOURCE); })
      .OnDialog([&](HWND open) {
        proposed = FileNameShown(open);
        ChooseFileName(open, other);
      })
      .WhenIdle([&](HWND main) {
        EXPECT_EQ(ControlText(main, IDC_SOURCE_PATH), other);
        Click(main, IDCANCEL);
      });
  dialog.DoModal();
  EXPECT_NE(proposed.find("source.kvr"), std::string::npos) << proposed;
  EXPECT_EQ(dialog.m_sourcePath, other);
  EXPECT_EQ(dialog.m_targetPath, other);
}

TEST_F(MainDialogTest, BrowseCoefficientsChangesNeitherSourceNorTarget) {
  MakeSourceFiles();
  StoreRawLastPath(Wide(source));
  CMainDialog dialog(services);
  DialogDriver driver;
  driver.OnDialog([&](HWND main) { Click(main, IDC_BROWSE_COEFFICIENTS); })
      .OnDialog([&](HWND open) { ChooseFileName(open, coefficients); })
      .WhenIdle([&](HWND main) { Click(main, IDC_BROWSE_COEFFICIENTS); })
      .OnDialog([&](HWND open) {
        EXPECT_NE(FileNameShown(open).find("pairs.txt"), std::string::npos);
        CancelFileDialog(open);  // a cancel changes nothing
      })
      .WhenIdle([&](HWND main) {
        EXPECT_EQ(ControlText(main, IDC_COEFFICIENTS_PATH), coefficients);
        Click(main, IDCANCEL);
      });
  dialog.DoModal();
  EXPECT_EQ(dialog.m_coefficientsPath, coefficients);
  EXPECT_EQ(dialog.m_sourcePath, source);
  EXPECT_EQ(dialog.m_targetPath, source);
}

// The folder a file dialog shows, as the dialog itself reports it.
std::string FolderShown(HWND fileDialog) {
  wchar_t folder[MAX_PATH] = {};
  ::SendMessageW(fileDialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  return Utf8(folder);
}

// With nothing remembered, the first Browse opens in the user's Documents, not in the folder
// the program was started in (the installation's, which the user may not write to).
TEST_F(MainDialogTest, BrowseWithNothingRememberedOpensInDocuments) {
  const std::string documents = Utf8(win32::DocumentsFolder());
  ASSERT_FALSE(documents.empty());
  for (const int browse : {IDC_BROWSE_SOURCE, IDC_BROWSE_COEFFICIENTS}) {
    SCOPED_TRACE(browse);
    CMainDialog dialog(services);
    std::string shown;
    DialogDriver driver;
    driver.OnDialog([&](HWND main) { Click(main, browse); })
        .OnDialog([&](HWND open) {
          shown = FolderShown(open);
          CancelFileDialog(open);
        })
        .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
    dialog.DoModal();
    EXPECT_EQ(::CompareStringOrdinal(Wide(shown).c_str(), -1, Wide(documents).c_str(), -1, TRUE),
              CSTR_EQUAL)
        << shown << " is not " << documents;
  }
}

// Stands in for the system's dialog call where Windows refuses an initial name (a path pasted
// with its quotes): any name given fails with the error Windows gives; an empty one fails too
// when `alwaysFail` is set, else shows the real dialog.
struct RefusingFileDialog {
  static inline bool alwaysFail = false;
  static inline std::vector<std::wstring> initialNames;
  static win32::FileDialogOutcome Call(OPENFILENAMEW& dialog, FileDialogMode mode) {
    initialNames.push_back(dialog.lpstrFile);
    if (alwaysFail || dialog.lpstrFile[0] != L'\0')
      return {false, FNERR_INVALIDFILENAME};
    return {mode == FileDialogMode::kSave ? ::GetSaveFileNameW(&dialog) != FALSE
                                          : ::GetOpenFileNameW(&dialog) != FALSE,
            0};
  }
};

class RefusedFileDialogTest : public MainDialogTest {
 protected:
  void SetUp() override {
    MainDialogTest::SetUp();
    RefusingFileDialog::initialNames.clear();
    previous = win32::SetFileDialogCall(RefusingFileDialog::Call);
  }
  void TearDown() override {
    win32::SetFileDialogCall(previous);
    MainDialogTest::TearDown();
  }
  win32::FileDialogCall previous = nullptr;
};

TEST_F(RefusedFileDialogTest, IsShownAgainWithNoNameAndItsChoiceTaken) {
  MakeSourceFiles();
  RefusingFileDialog::alwaysFail = false;
  const std::string quoted = "\"" + source + "\"";
  CMainDialog dialog(services);
  std::string nameShown = "<not shown>";
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        Type(main, IDC_SOURCE_PATH, quoted);
        Click(main, IDC_BROWSE_SOURCE);
      })
      .OnDialog([&](HWND open) {
        nameShown = FileNameShown(open);
        ChooseFileName(open, source);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(RefusingFileDialog::initialNames, (std::vector<std::wstring>{Wide(quoted), L""}));
  EXPECT_EQ(nameShown, "");
  EXPECT_EQ(dialog.m_sourcePath, source);
}

TEST_F(RefusedFileDialogTest, SaysWhyWhenItCannotBeShownAtAll) {
  RefusingFileDialog::alwaysFail = true;
  CMainDialog dialog(services);
  std::string shown;
  HWND owner = nullptr, main = nullptr;
  DialogDriver driver;
  driver
      .OnDialog([&](HWND mainDialog) {
        main = mainDialog;
        Type(mainDialog, IDC_COEFFICIENTS_PATH, "C:\\data\\\"pairs.txt\"");
        Click(mainDialog, IDC_BROWSE_COEFFICIENTS);
      })
      .OnDialog([&](HWND box) {
        shown = MessageText(box);
        owner = ::GetWindow(box, GW_OWNER);
        PressKey(VK_RETURN);
      })
      .WhenIdle([&](HWND mainDialog) { Click(mainDialog, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(RefusingFileDialog::initialNames.size(), 2u);
  EXPECT_EQ(shown, win32::FileDialogFailure(FNERR_INVALIDFILENAME));
  EXPECT_EQ(shown,
            "Error: the file dialog could not be shown: the file name is not valid (common dialog "
            "error 0x3002).");
  EXPECT_EQ(owner, main);
  EXPECT_EQ(dialog.m_coefficientsPath, "C:\\data\\\"pairs.txt\"");  // a failure changes nothing
}

// --- files from the shell -------------------------------------------------------------------

// The command line as Windows hands it over, split as the C runtime does, in UTF-8.
TEST(ProgramArguments, AreTheWordsAfterTheProgramsName) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {L"zendrik.exe", {}},
      {L"\"C:\\Program Files\\Zendrik\\zendrik.exe\" \"C:\\my data\\LINE3.KVR\" C:\\k.txt",
       {"C:\\my data\\LINE3.KVR", "C:\\k.txt"}},
      {L"zendrik.exe \"\" C:\\k.txt", {"", "C:\\k.txt"}},
      {L"zendrik.exe C:\\Ofen-\x00E4\\odd-\xD800.kvr", {"C:\\Ofen-\xC3\xA4\\odd-\xED\xA0\x80.kvr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.commandLine));
    EXPECT_EQ(win32::ProgramArguments(c.commandLine), c.arguments);
  }
}

// `zendrik.exe SOURCE COEFFICIENTS`: the paths given fill the fields for this start; the
// remembered path stays stored for the next.
TEST_F(MainDialogTest, PathsFromTheCommandLineTakeTheRememberedPathsPlace) {
  StoreRawLastPath(L"C:\\data\\old.kvr");
  StartupPaths named;
  named.source = "C:\\data\\new.kvr";
  named.coefficients = "C:\\data\\pairs.txt";
  CMainDialog dialog(services, named);
  std::string sourceShown, coefficientsShown;
  DialogDriver driver;
  driver.OnDialog([&](HWND main) {
    sourceShown = ControlText(main, IDC_SOURCE_PATH);
    coefficientsShown = ControlText(main, IDC_COEFFICIENTS_PATH);
    Click(main, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(sourceShown, "C:\\data\\new.kvr");
  EXPECT_EQ(coefficientsShown, "C:\\data\\pairs.txt");
  EXPECT_EQ(dialog.m_targetPath, "C:\\data\\new.kvr");
  EXPECT_EQ(StoredLastPath(), "C:\\data\\old.kvr");
}

// What the shell hands a window when files are dropped on it: the names, wide, in one block.
HGLOBAL DroppedFiles(const std::vector<std::wstring>& names) {
  std::size_t characters = 1;  // the list ends with an empty name
  for (const std::wstring& name : names)
    characters += name.size() + 1;
  HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* at = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
  for (const std::wstring& name : names) {
    at = std::copy(name.begin(), name.end(), at);
    *at++ = L'\0';
  }
  ::GlobalUnlock(memory);
  return memory;
}

// A dropped file goes to Source when its name ends in "kvr" in any case, to Coefficients
// otherwise; a new source is the proposed target.
TEST_F(MainDialogTest, DroppedFilesGoToTheFieldTheirNamesCallFor) {
  CMainDialog dialog(services);
  std::string sourceShown, coefficientsShown;
  DialogDriver driver;
  driver
      .OnDialog([&](HWND main) {
        EXPECT_TRUE(::GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        ::PostMessageW(main, WM_DROPFILES,
                       reinterpret_cast<WPARAM>(
                           DroppedFiles({L"C:\\plant\\LINE3.KVR", L"C:\\plant\\pairs.txt"})),
                       0);
      })
      .WhenIdle([&](HWND main) {
        sourceShown = ControlText(main, IDC_SOURCE_PATH);
        coefficientsShown = ControlText(main, IDC_COEFFICIENTS_PATH);
        Click(main, IDCANCEL);
      });
  dialog.DoModal();
  EXPECT_EQ(sourceShown, "C:\\plant\\LINE3.KVR");
  EXPECT_EQ(coefficientsShown, "C:\\plant\\pairs.txt");
  EXPECT_EQ(dialog.m_sourcePath, "C:\\plant\\LINE3.KVR");
  EXPECT_EQ(dialog.m_targetPath, "C:\\plant\\LINE3.KVR");
  EXPECT_EQ(dialog.m_coefficientsPath, "C:\\plant\\pairs.txt");
}

}  // namespace
}  // namespace zendrik::testing
