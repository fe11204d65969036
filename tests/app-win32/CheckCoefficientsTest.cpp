// Check Coefficients from the system menu: the rows, warnings and summary of the check, shown in
// the Win32 window, and its messages when the files do not read.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "Win32Fixture.h"
#include "app-win32/CheckCoefficientsDialog.h"
#include "app-win32/ResourceIds.h"
#include "coeftext/CoefficientReader.h"
#include "operations/CoefficientCheck.h"
#include "operations/CurveChecks.h"
#include "operations/Messages.h"

namespace zendrik::testing {
namespace {

using CheckCoefficientsTest = Win32DialogTest;

// The check of the coefficients file against the source, as the operations make it.
CoefficientCheck ExpectedCheck(const std::string& source, const std::string& coefficients) {
  Configuration configuration = LoadConfiguration(source);
  EXPECT_EQ(ReadCoefficientFile(configuration, coefficients), 0);
  return CheckPairs(configuration, coefficients, kDefaultTolerance);
}

// What a user does to check: types the paths (the coefficients path only when given) and
// chooses the system menu's item.
DialogDriver::Step StartCheck(std::string sourcePath, std::string coefficientsPath = "") {
  return [sourcePath = std::move(sourcePath),
          coefficientsPath = std::move(coefficientsPath)](HWND main) {
    Type(main, IDC_SOURCE_PATH, sourcePath);
    if (!coefficientsPath.empty())
      Type(main, IDC_COEFFICIENTS_PATH, coefficientsPath);  // still focused: the typed path counts
    ::PostMessageW(main, WM_SYSCOMMAND, IDM_CHECK_COEFFICIENTS, 0);
  };
}

TEST_F(CheckCoefficientsTest, SystemMenuItemShowsARowPerPairAndTheSummary) {
  MakeSourceFiles();
  const CoefficientCheck expected = ExpectedCheck(source, coefficients);
  std::vector<std::vector<std::string>> expectedCells;
  for (const CheckRow& row : expected.Rows())
    expectedCells.push_back(CheckRowCells(row));

  CMainDialog dialog(services);
  std::string caption, summary, warnings;
  std::vector<std::vector<std::string>> cells;
  DialogDriver driver;
  driver.OnDialog(StartCheck(source, coefficients))
      .OnDialog([&](HWND check) {
        caption = Text(check);
        summary = ControlText(check, IDC_CHECK_SUMMARY);
        warnings = ControlText(check, IDC_CHECK_WARNINGS);
        cells = ListViewCells(::GetDlgItem(check, IDC_CHECK_TABLE));
        PressKey(VK_ESCAPE);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(caption, "Check Coefficients - " + ProgramTitle());
  EXPECT_EQ(summary.rfind(coefficients + ": 2 polynomial pairs", 0), 0u) << summary;
  EXPECT_EQ(summary, win32::CheckSummary(expected));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells, expectedCells);
  EXPECT_EQ(cells[0][0], "1");
  EXPECT_EQ(cells[1][0], "2");
  EXPECT_EQ(warnings, "");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pairs.txt", "source.kvr"}));
}

TEST_F(CheckCoefficientsTest, ShowsTheWarningsOfTheCheck) {
  // With no coefficients file the source's own pairs are checked: here none, and the source
  // would store none either.
  SaveConfiguration(ConfigurationWithoutPolynomials(), source);
  CMainDialog dialog(services);
  std::string summary, warnings;
  std::vector<std::vector<std::string>> cells;
  DialogDriver driver;
  driver.OnDialog(StartCheck(source))
      .OnDialog([&](HWND check) {
        summary = ControlText(check, IDC_CHECK_SUMMARY);
        warnings = ControlText(check, IDC_CHECK_WARNINGS);
        cells = ListViewCells(::GetDlgItem(check, IDC_CHECK_TABLE));
        Click(check, IDCANCEL);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(summary.rfind(source + ": 0 polynomial pairs", 0), 0u) << summary;
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(warnings.rfind(source + " carries no correction polynomials", 0), 0u) << warnings;
}

TEST_F(CheckCoefficientsTest, ASourceThatDoesNotLoadIsReportedAndNothingShown) {
  const std::string missing = PathOf("missing.kvr");
  CMainDialog dialog(services);
  std::string shown;
  DialogDriver driver;
  driver.OnDialog(StartCheck(missing))
      .OnDialog([&](HWND box) {
        shown = MessageText(box);
        PressKey(VK_RETURN);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(shown, messages::CannotOpenSource(missing));
}

// A window with its frame, and the free area of the screen it is on.
struct Placement {
  RECT window{};
  RECT workArea{};
};

Placement PlacementOf(HWND window) {
  Placement placement;
  ::GetWindowRect(window, &placement.window);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  placement.workArea = monitor.rcWork;
  return placement;
}

void ExpectOnTheWorkArea(const Placement& placement) {
  const RECT& w = placement.window;
  const RECT& area = placement.workArea;
  EXPECT_TRUE(w.left >= area.left && w.top >= area.top && w.right <= area.right &&
              w.bottom <= area.bottom)
      << "window (" << w.left << ", " << w.top << ") to (" << w.right << ", " << w.bottom
      << ") on a free area of (" << area.left << ", " << area.top << ") to (" << area.right << ", "
      << area.bottom << ")";
}

// Both windows stay on the screen, frames and all: the Check window holds five pairs in its
// table, rather than growing with them.
TEST_F(CheckCoefficientsTest, TheWindowsFitTheScreenWithFivePairs) {
  SaveConfiguration(SourceConfiguration(), source);
  std::string fivePairs = "5\n";
  for (int i = 1; i <= 5; ++i) {
    const std::string slope = std::to_string(0.01 * i);  // mV per degree
    const std::string span = std::to_string(i);          // mV at 100 degrees
    fivePairs +=
        "2201 0 100 2 0 " + slope + "\n2201 0 " + span + " 2 0 " + std::to_string(100.0 / i) + "\n";
  }
  WriteText(coefficients, fivePairs);

  CMainDialog dialog(services);
  std::optional<Placement> main, check;
  int rows = 0;
  DialogDriver driver;
  driver
      .OnDialog([&](HWND window) {
        main = PlacementOf(window);
        StartCheck(source, coefficients)(window);
      })
      .OnDialog([&](HWND window) {
        check = PlacementOf(window);
        rows = ListView_GetItemCount(::GetDlgItem(window, IDC_CHECK_TABLE));
        PressKey(VK_ESCAPE);
      })
      .WhenIdle([&](HWND window) { Click(window, IDCANCEL); });
  dialog.DoModal();

  ASSERT_TRUE(main && check) << "a window did not come up";
  EXPECT_EQ(rows, 5);
  {
    SCOPED_TRACE("main dialog");
    ExpectOnTheWorkArea(*main);
  }
  {
    SCOPED_TRACE("Check window");
    ExpectOnTheWorkArea(*check);
  }
}

// The colour a row is drawn in, as the window answers the table's custom draw for it.
struct RowColours {
  LRESULT answer = 0;
  COLORREF text = 0;
  COLORREF ground = 0;
};

RowColours ColoursOfRow(HWND check, int row) {
  const HWND table = ::GetDlgItem(check, IDC_CHECK_TABLE);
  NMLVCUSTOMDRAW draw = {};
  draw.nmcd.hdr.hwndFrom = table;
  draw.nmcd.hdr.idFrom = IDC_CHECK_TABLE;
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.clrText = CLR_DEFAULT;
  draw.clrTextBk = CLR_DEFAULT;
  ::SendMessageW(check, WM_NOTIFY, IDC_CHECK_TABLE, reinterpret_cast<LPARAM>(&draw));
  return {::GetWindowLongPtrW(check, DWLP_MSGRESULT), draw.clrText, draw.clrTextBk};
}

// One pair that passes (t = E / 2 takes 2 t back exactly) and one whose inverse is a constant.
constexpr char kOnePassingOneFailing[] =
    "2\r\n"
    "2201\t0 100\t2 0 2\r\n"
    "2201\t0 200\t2 0 0.5\r\n"
    "2501 0 100 2 1.5 2.5\r\n"
    "2501 0 4.1 1 24.4\r\n";

// The window can be resized with the plot taking the room, opens with the focus on the table,
// names the quantities in its headings, and marks a failing row in colour beside its word.
TEST_F(CheckCoefficientsTest, TheTableHasTheFocusUnitsAndAFailingRowInRed) {
  SaveConfiguration(SourceConfiguration(), source);
  WriteText(coefficients, kOnePassingOneFailing);
  CMainDialog dialog(services);
  std::string focused;
  std::vector<std::string> headings, results;
  RowColours passing, failing;
  LONG_PTR style = 0;
  SIZE tableGrowth = {}, plotGrowth = {};
  DialogDriver driver;
  driver.OnDialog(StartCheck(source, coefficients))
      .OnDialog([&](HWND check) {
        const HWND table = ::GetDlgItem(check, IDC_CHECK_TABLE);
        focused = ::GetFocus() == table ? "table" : ClassName(::GetFocus());
        const HWND header = ListView_GetHeader(table);
        for (int c = 0; c < Header_GetItemCount(header); ++c) {
          wchar_t text[128] = {};
          HDITEMW item = {};
          item.mask = HDI_TEXT;
          item.pszText = text;
          item.cchTextMax = 128;
          Header_GetItem(header, c, &item);
          headings.push_back(Utf8(text));
        }
        for (const auto& row : ListViewCells(table))
          results.push_back(row.back());
        passing = ColoursOfRow(check, 0);
        failing = ColoursOfRow(check, 1);
        style = ::GetWindowLongPtrW(check, GWL_STYLE);
        const HWND plot = ::GetDlgItem(check, IDC_CHECK_PLOT);
        RECT window, before, after, plotBefore, plotAfter;
        ::GetWindowRect(check, &window);
        ::GetWindowRect(table, &before);
        ::GetWindowRect(plot, &plotBefore);
        ::SetWindowPos(check, nullptr, 0, 0, window.right - window.left + 100,
                       window.bottom - window.top + 80, SWP_NOMOVE | SWP_NOZORDER);
        ::GetWindowRect(table, &after);
        ::GetWindowRect(plot, &plotAfter);
        tableGrowth = {(after.right - after.left) - (before.right - before.left),
                       (after.bottom - after.top) - (before.bottom - before.top)};
        plotGrowth = {(plotAfter.right - plotAfter.left) - (plotBefore.right - plotBefore.left),
                      (plotAfter.bottom - plotAfter.top) - (plotBefore.bottom - plotBefore.top)};
        PressKey(VK_ESCAPE);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();

  EXPECT_EQ(focused, "table");
  EXPECT_EQ(headings, (std::vector<std::string>{"Pair", "Forward type [temperature range]",
                                                "Inverse type [EMF range]",
                                                "Worst round trip [temperature]", "Result"}));
  EXPECT_EQ(results, (std::vector<std::string>{"pass", "FAIL"}));
  EXPECT_EQ(passing.answer, CDRF_DODEFAULT);
  EXPECT_EQ(passing.text, CLR_DEFAULT);
  EXPECT_EQ(failing.answer, CDRF_NEWFONT);
  EXPECT_NE(failing.text, CLR_DEFAULT);
  EXPECT_NE(failing.ground, CLR_DEFAULT);
  EXPECT_NE(failing.text, failing.ground);
  EXPECT_TRUE(style & WS_THICKFRAME);
  // The table keeps its rows' height; the plot takes what the window gains.
  EXPECT_EQ(tableGrowth.cx, 100);
  EXPECT_EQ(tableGrowth.cy, 0);
  EXPECT_EQ(plotGrowth.cx, 100);
  EXPECT_EQ(plotGrowth.cy, 80);
}

// The number of pixels of a colour in what a window paints of itself.
int PixelsOfColour(HWND window, COLORREF colour) {
  RECT client;
  ::GetClientRect(window, &client);
  HDC screen = ::GetDC(window);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  int count = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x)
      count += ::GetPixel(memory, x, y) == colour;
  }
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(window, screen);
  return count;
}

// Below the rows, the plot of the pair chosen in them, as zendrik-cli curves --svg draws it.
TEST_F(CheckCoefficientsTest, ThePlotShowsThePairChosenInTheTable) {
  SaveConfiguration(SourceConfiguration(), source);
  WriteText(coefficients, kOnePassingOneFailing);
  CMainDialog dialog(services);
  std::string first, second;
  int forwardPixels = 0;
  DialogDriver driver;
  driver.OnDialog(StartCheck(source, coefficients))
      .OnDialog([&](HWND check) {
        const HWND plot = ::GetDlgItem(check, IDC_CHECK_PLOT);
        first = Text(plot);
        forwardPixels = PixelsOfColour(plot, RGB(0x1f, 0x5f, 0xa8));
        const HWND table = ::GetDlgItem(check, IDC_CHECK_TABLE);
        ::SetFocus(table);
        SendKey(table, VK_DOWN);
        second = Text(plot);
        PressKey(VK_ESCAPE);
      })
      .WhenIdle([&](HWND main) { Click(main, IDCANCEL); });
  dialog.DoModal();
  EXPECT_EQ(first, "pair 1: forward type 2201, inverse type 2201");
  EXPECT_EQ(second, "pair 2: forward type 2501, inverse type 2501");
  EXPECT_GT(forwardPixels, 100);  // the forward curve, in its colour
}

}  // namespace
}  // namespace zendrik::testing
