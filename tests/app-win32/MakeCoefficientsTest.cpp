// Make Coefficients from the system menu, as a person uses it under Windows: a certificate's rows
// pasted into the grid with Ctrl+V, a bad cell mended in place, the rows and the plot of the fit,
// Save through the real file dialog filling the main dialog's field, Convert with it, and
// zendrik-cli.exe run as a program to compare with.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "Win32Fixture.h"
#include "app-win32/FitSettingsStore.h"
#include "app-win32/ResourceIds.h"
#include "calibration/Messages.h"
#include "operations/Messages.h"

namespace zendrik::testing {
namespace {

using MakeCoefficientsTest = Win32DialogTest;

// The rows of examples/certificate-type-k.txt as a spreadsheet in a German locale copies them.
constexpr char kCertificateRows[] =
    "0,01\t0,004\r\n99,96\t4,101\r\n250,12\t10,168\r\n399,85\t16,403\r\n"
    "600,3\t24,934\r\n800,05\t33,295\r\n999,7\t41,283\r\n1199,6\t48,843\r\n";

// A dark red on light red: the colours of what is not whole.
constexpr COLORREF kProblemText = RGB(160, 0, 0);
constexpr COLORREF kProblemGround = RGB(255, 228, 228);

void StoreFitValue(const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, win32::kFitSettingsKey, 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring text = Wide(value);
  ::RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

std::string StoredFitValue(const char* name) {
  wchar_t value[512] = {};
  DWORD bytes = sizeof(value) - sizeof(wchar_t);
  if (::RegGetValueW(HKEY_CURRENT_USER, win32::kFitSettingsKey, Wide(name).c_str(), RRF_RT_REG_SZ,
                     nullptr, value, &bytes) != ERROR_SUCCESS) {
    return "<none>";
  }
  return Utf8(value);
}

// What a user does to open the window: the source typed, the system menu's item chosen.
DialogDriver::Step OpenMake(std::string sourcePath) {
  return [sourcePath = std::move(sourcePath)](HWND main) {
    Type(main, IDC_SOURCE_PATH, sourcePath);
    ::PostMessageW(main, WM_SYSCOMMAND, IDM_MAKE_COEFFICIENTS, 0);
  };
}

// Rows copied in a spreadsheet, pasted into the grid from its first cell with Ctrl+V.
void PasteRows(HWND make, const std::string& rows) {
  const HWND points = ::GetDlgItem(make, IDC_FIT_POINTS);
  ::SetFocus(points);
  PutOnClipboard(rows);
  SendKey(points, 'V', true);
}

// The colours the grid gives a cell, as it answers its custom draw.
std::pair<COLORREF, COLORREF> CellColours(HWND make, int row, int column) {
  const HWND points = ::GetDlgItem(make, IDC_FIT_POINTS);
  NMLVCUSTOMDRAW draw = {};
  draw.nmcd.hdr.hwndFrom = points;
  draw.nmcd.hdr.idFrom = IDC_FIT_POINTS;
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.iSubItem = column;
  ::SendMessageW(make, WM_NOTIFY, IDC_FIT_POINTS, reinterpret_cast<LPARAM>(&draw));
  return {draw.clrText, draw.clrTextBk};
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  for (LRESULT i = 0; i < ::SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    wchar_t text[256] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(Utf8(text));
  }
  return items;
}

// zendrik-cli.exe of this build, as wine sees it, with its arguments.
int RunCli(const std::vector<std::string>& arguments) {
  std::wstring line = L"\"Z:" + Wide(ZENDRIK_CLI) + L"\"";
  for (const std::string& argument : arguments)
    line += L" \"" + Wide(argument) + L"\"";
  return RunProgram(line);
}

// The whole way: the certificate's rows pasted, the fit's rows and plot, Save filling the
// coefficients field, and Convert with it making the configuration that zendrik-cli.exe's fit and
// convert make from the same certificate.
TEST_F(MakeCoefficientsTest, PastedPointsSavedAndConvertedGiveWhatTheCommandLineGives) {
  SaveConfiguration(SourceConfiguration(), source);
  const std::string saved = PathOf("kiln-k.txt");
  const std::string converted = PathOf("calibrated.kvr");
  CMainDialog dialog(services);
  std::string caption, pairType, status, plot, field;
  std::vector<std::string> offers;
  std::vector<std::vector<std::string>> results, points;
  bool saveEnabled = false;
  DialogDriver driver;
  driver.OnDialog(OpenMake(source))
      .OnDialog([&](HWND make) {
        caption = Text(make);
        offers = ComboItems(::GetDlgItem(make, IDC_FIT_PAIR_TYPE));
        pairType = ControlText(make, IDC_FIT_PAIR_TYPE);
        Type(make, IDC_FIT_RANGES, "0:1200");
        PasteRows(make, kCertificateRows);
        results = ListViewCells(::GetDlgItem(make, IDC_FIT_RESULTS));
        points = ListViewCells(::GetDlgItem(make, IDC_FIT_POINTS));
        status = ControlText(make, IDC_FIT_STATUS);
        plot = ControlText(make, IDC_FIT_PLOT);
        saveEnabled = ::IsWindowEnabled(::GetDlgItem(make, IDC_FIT_SAVE));
        Click(make, IDC_FIT_SAVE);
      })
      .OnDialog([&](HWND files) { ChooseFileName(files, PathOf("kiln-k")); })  // ".txt" added
      .WhenIdle([&](HWND main) {
        field = ControlText(main, IDC_COEFFICIENTS_PATH);
        Click(main, IDOK);  // Convert
      })
      .OnDialog([&](HWND files) { ChooseFileName(files, converted); })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(caption, "Make Coefficients - " + ProgramTitle());
  EXPECT_EQ(offers, (std::vector<std::string>{"2201 (TC furnace)", "2501 (TC flue)"}));
  EXPECT_EQ(pairType, "2201");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0],
            (std::vector<std::string>{"1", "[0, 500]", "12 + 13", "max 0.0086 at 157.25",
                                      "max 0.00025 at 261.5; 0.0061 at 261.4",
                                      "max 0.0059 at 115.2", "pass"}));
  EXPECT_EQ(results[1][1], "[500, 1200]");
  ASSERT_EQ(points.size(), 9u);  // the eight points and an empty row to type into
  EXPECT_EQ(points[0], (std::vector<std::string>{"1", "0,01", "0,004", "-0.000123", "-0.00312"}));
  EXPECT_EQ(points[8], (std::vector<std::string>{"9", "", "", "", ""}));
  EXPECT_EQ(status, messages::Fitted(2, 8));
  EXPECT_EQ(plot, "pair 1: type 2201 [0, 500]");
  EXPECT_TRUE(saveEnabled);
  EXPECT_EQ(field, saved);
  EXPECT_EQ(StoredFitValue("Ranges"), "0:1200");
  EXPECT_EQ(StoredFitValue("PairType"), "2201");
  EXPECT_EQ(StoredFitValue("Standard"), "K");

  const std::string cliPairs = PathOf("cli-k.txt");
  const std::string cliKvr = PathOf("cli.kvr");
  ASSERT_EQ(RunCli({"fit", "--standard", "K", "--range", "0:1200", "--pair-type", "2201",
                    "--points", "Z:" ZENDRIK_EXAMPLES_DIR "/certificate-type-k.txt", cliPairs}),
            0);
  ASSERT_EQ(RunCli({"convert", source, cliPairs, cliKvr}), 0);
  ASSERT_EQ(RunCli({"unpack", converted, PathOf("window.json")}), 0);
  ASSERT_EQ(RunCli({"unpack", cliKvr, PathOf("cli.json")}), 0);
  EXPECT_EQ(ReadText(PathOf("window.json")), ReadText(PathOf("cli.json")));
  EXPECT_EQ(ReadText(saved), ReadText(cliPairs));  // CR LF both
}

// Ctrl+V with the EMF column current fills that column from the current row down and leaves the
// temperatures as they were.
TEST_F(MakeCoefficientsTest, CtrlVInTheEmfColumnPastesThere) {
  SaveConfiguration(SourceConfiguration(), source);
  CMainDialog dialog(services);
  std::vector<std::vector<std::string>> cells;
  DialogDriver driver;
  driver.OnDialog(OpenMake(source))
      .OnDialog([&](HWND make) {
        PasteRows(make, "0,01\t1\n99,96\t2\n250,12\t3\n");
        const HWND points = ::GetDlgItem(make, IDC_FIT_POINTS);
        ::SetFocus(points);
        SendKey(points, VK_RIGHT);  // the first row's EMF
        PutOnClipboard("0,004\r\n4,101\r\n10,168\r\n");
        SendKey(points, 'V', true);
        cells = ListViewCells(points);
        PressKey(VK_ESCAPE);  // closes the window, writing nothing
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  ASSERT_GE(cells.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"0,01", "0,004"}, {"99,96", "4,101"}, {"250,12", "10,168"}};
  for (std::size_t r = 0; r < expected.size(); ++r) {
    ASSERT_GE(cells[r].size(), 3u);
    EXPECT_EQ(std::vector<std::string>(cells[r].begin() + 1, cells[r].begin() + 3), expected[r])
        << "row " << r;
  }
}

TEST_F(MakeCoefficientsTest, ABadCellIsMarkedWithItsReasonUntilItIsMendedInPlace) {
  SaveConfiguration(SourceConfiguration(), source);
  StoreFitValue("Ranges", "0:1200");
  const std::string reason = "Row 2, EMF (mV): \"4,1O1\" is not a number";
  CMainDialog dialog(services);
  std::string status, mended, kept;
  std::pair<COLORREF, COLORREF> bad, good, after;
  bool savable = true, savableAfter = false;
  DialogDriver driver;
  driver.OnDialog(OpenMake(source))
      .OnDialog([&](HWND make) {
        PasteRows(make, "0,01\t0,004\n99,96\t4,1O1\n250,12\t10,168\n");
        status = ControlText(make, IDC_FIT_STATUS);
        bad = CellColours(make, 1, 2);
        good = CellColours(make, 1, 1);
        savable = ::IsWindowEnabled(::GetDlgItem(make, IDC_FIT_SAVE));

        // Down to the row, right to the EMF, F2, the digit for the letter, Enter.
        const HWND points = ::GetDlgItem(make, IDC_FIT_POINTS);
        ::SetFocus(points);
        SendKey(points, VK_DOWN);
        SendKey(points, VK_RIGHT);
        SendKey(points, VK_F2);
        const HWND editor = ::FindWindowExW(points, nullptr, L"Edit", nullptr);
        ASSERT_NE(editor, nullptr);
        ::SetWindowTextW(editor, L"4,101");
        SendKey(editor, VK_RETURN);
        mended = ControlText(make, IDC_FIT_STATUS);
        after = CellColours(make, 1, 2);
        savableAfter = ::IsWindowEnabled(::GetDlgItem(make, IDC_FIT_SAVE));

        // A character typed on the grid starts an edit with it; Escape drops it.
        ::SendMessageW(points, WM_CHAR, L'7', 0);
        const HWND typing = ::FindWindowExW(points, nullptr, L"Edit", nullptr);
        ASSERT_NE(typing, nullptr);
        EXPECT_EQ(Text(typing), "7");
        SendKey(typing, VK_ESCAPE);
        EXPECT_EQ(::FindWindowExW(points, nullptr, L"Edit", nullptr), nullptr);
        kept = ListViewCells(points)[2][2];  // Enter moved the current cell a row down
        PressKey(VK_ESCAPE);                 // closes the window, writing nothing
      })
      .WhenIdle([&](HWND main) {
        EXPECT_EQ(ControlText(main, IDC_COEFFICIENTS_PATH), "");
        Click(main, IDCANCEL);
      });
  dialog.DoModal();

  EXPECT_EQ(status, reason);
  EXPECT_EQ(bad, std::make_pair(kProblemText, kProblemGround));
  EXPECT_NE(good.second, kProblemGround);
  EXPECT_FALSE(savable);
  EXPECT_EQ(mended, messages::Fitted(2, 3));
  EXPECT_NE(after.second, kProblemGround);
  EXPECT_TRUE(savableAfter);
  EXPECT_EQ(kept, "10,168");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"source.kvr"});
  EXPECT_EQ(StoredFitValue("Standard"), "<none>");  // remembered only by Save
}

TEST_F(MakeCoefficientsTest, AFailingFitSaysWhyAndWhatWouldHelpAndCannotBeSaved) {
  SaveConfiguration(SourceConfiguration(), source);
  CMainDialog dialog(services);
  std::string status, note;
  std::vector<std::vector<std::string>> results;
  bool savable = true;
  DialogDriver driver;
  driver.OnDialog(OpenMake(source))
      .OnDialog([&](HWND make) {
        Type(make, IDC_FIT_RANGES, "-270:1372");
        Type(make, IDC_FIT_TOLERANCE, "0.0001");
        PasteRows(make, "-250\t-6,4\n0\t0,01\n1000\t41,3\n");
        status = ControlText(make, IDC_FIT_STATUS);
        note = ControlText(make, IDC_FIT_NOTE);
        results = ListViewCells(::GetDlgItem(make, IDC_FIT_RESULTS));
        savable = ::IsWindowEnabled(::GetDlgItem(make, IDC_FIT_SAVE));
        ::PostMessageW(make, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(status.rfind("range [-270, 1372]: the tolerances cannot be met", 0), 0u) << status;
  EXPECT_EQ(note, messages::WhatWouldHelp({messages::LeaveOutHelp("[-270, -269.99]"),
                                           messages::LowerDegreeHelp(2),
                                           messages::kLargerToleranceHelp}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].back(), "FAIL");
  EXPECT_FALSE(savable);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"source.kvr"});
}

TEST_F(MakeCoefficientsTest, ShowsTheRememberedInputsMarksOneThatIsNotWholeAndRemembersSaved) {
  SaveConfiguration(SourceConfiguration(), source);
  StoreFitValue("Standard", "t");
  StoreFitValue("Ranges", "0:500");
  StoreFitValue("Degree", "1");
  StoreFitValue("Tolerance", "0,02");
  StoreFitValue("PointForm", "error");
  CMainDialog dialog(services);
  std::string standard, degree, tolerance, forward, status, degreeProblem, fitted, form;
  COLORREF rangesText = 0, toleranceText = 0;
  DialogDriver driver;
  driver.OnDialog(OpenMake(source))
      .OnDialog([&](HWND make) {
        standard = ControlText(make, IDC_FIT_STANDARD);
        degree = ControlText(make, IDC_FIT_DEGREE);
        tolerance = ControlText(make, IDC_FIT_TOLERANCE);
        forward = ControlText(make, IDC_FIT_FORWARD_TOLERANCE);
        form = ControlText(make, IDC_FIT_POINT_FORM);
        status = ControlText(make, IDC_FIT_STATUS);
        // The colour each edit is given, as it asks before it draws.
        const auto colourOf = [&](int id) {
          const HWND edit = ::GetDlgItem(make, id);
          HDC dc = ::GetDC(edit);
          ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
          ::SendMessageW(make, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(edit));
          const COLORREF text = ::GetTextColor(dc);
          ::ReleaseDC(edit, dc);
          return text;
        };
        rangesText = colourOf(IDC_FIT_RANGES);
        toleranceText = colourOf(IDC_FIT_TOLERANCE);
        // Type T ends at 400 degC; then the degree wants points, until it is automatic again.
        Type(make, IDC_FIT_RANGES, "0:400");
        degreeProblem = ControlText(make, IDC_FIT_STATUS);
        const HWND degrees = ::GetDlgItem(make, IDC_FIT_DEGREE);
        ::SendMessageW(degrees, CB_SETCURSEL, 0, 0);
        ::SendMessageW(make, WM_COMMAND, MAKEWPARAM(IDC_FIT_DEGREE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(degrees));
        fitted = ControlText(make, IDC_FIT_STATUS);
        Click(make, IDC_FIT_SAVE);
      })
      .OnDialog([&](HWND files) { ChooseFileName(files, PathOf("type-t.txt")); })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(standard, "T");
  EXPECT_EQ(degree, "1");
  EXPECT_EQ(tolerance, "0,02");
  EXPECT_EQ(forward, "0.0005");
  EXPECT_EQ(form, messages::kErrorColumn);
  EXPECT_EQ(status,
            "Ranges: " + calibration::message::RangeOutsideStandard({0, 500}, 'T', {-270, 400}));
  EXPECT_EQ(rangesText, kProblemText);
  EXPECT_NE(toleranceText, kProblemText);
  EXPECT_EQ(degreeProblem,
            std::string("Deviation degree: ") + calibration::message::kDegreeWithoutPoints);
  EXPECT_EQ(fitted, messages::Fitted(1, 0));
  EXPECT_EQ(StoredFitValue("Standard"), "t");
  EXPECT_EQ(StoredFitValue("Ranges"), "0:400");
  EXPECT_EQ(StoredFitValue("Degree"), "");
  EXPECT_EQ(StoredFitValue("Tolerance"), "0,02");
  EXPECT_EQ(StoredFitValue("ForwardTolerance"), "0.0005");
  EXPECT_EQ(StoredFitValue("PointForm"), "error");
}

}  // namespace
}  // namespace zendrik::testing
