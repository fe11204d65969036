#include "app-win32/CheckCoefficientsDialog.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app-win32/ListViewColumns.h"
#include "app-win32/PlotView.h"
#include "app-win32/ResourceIds.h"
#include "app-win32/Texts.h"
#include "app-win32/WindowPlacement.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"
#include "operations/CoefficientCheck.h"
#include "operations/CurvesPlot.h"
#include "operations/NumberText.h"

namespace zendrik::win32 {

namespace {

// Column widths in dialog units; together the table's width less its border and scroll bar.
constexpr int kColumnWidths[] = {30, 110, 95, 125, 50};
static_assert(std::size(kColumnWidths) == std::size(kCheckHeadings));

// A failing row: dark red text on a light red ground, beside the word in its Result column.
constexpr COLORREF kFailingText = RGB(160, 0, 0);
constexpr COLORREF kFailingGround = RGB(255, 228, 228);

struct CheckWindow {
  const CoefficientCheck* check = nullptr;
  plot::Figure curves;      // a cell per pair, as zendrik-cli curves --svg draws them
  SIZE smallestFrame = {};  // the size it opened with
};

std::string Plural(std::size_t count, const char* word, const char* ending) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : ending);
}

void FillTable(HWND dialog, const CoefficientCheck& check) {
  HWND table = ::GetDlgItem(dialog, IDC_CHECK_TABLE);
  ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddColumns(table, kCheckHeadings, kColumnWidths);
  const std::vector<CheckRow> rows = check.Rows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    AddRow(table, r, CheckRowCells(rows[static_cast<std::size_t>(r)]));
}

std::string WarningLines(const CoefficientCheck& check) {
  std::string lines;
  for (const std::string& warning : check.warnings)
    lines += (lines.empty() ? "" : "\r\n") + warning;
  return lines;
}

// Dialog units between the parts and around them, and the table's height: five rows and its
// headings before it scrolls.
constexpr int kMargin = 7;
constexpr int kTableHeight = 70;

POINT Pixels(HWND dialog, int x, int y) {
  RECT rect = {0, 0, x, y};
  ::MapDialogRect(dialog, &rect);
  return {rect.right, rect.bottom};
}

// The summary, the warnings and the table keep their height across the top, the plot takes what
// the window gains, "Close" stays in the bottom right corner.
void PlaceControls(HWND dialog, int clientWidth, int clientHeight) {
  const POINT margin = Pixels(dialog, kMargin, kMargin);
  const POINT button = Pixels(dialog, 50, 14);
  const int width = clientWidth - 2 * margin.x;
  const auto move = [dialog](int id, int x, int y, int w, int h) {
    ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, x, y, std::max(w, 0), std::max(h, 0),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const POINT summary = Pixels(dialog, 0, 16);
  const POINT warnings = Pixels(dialog, 0, 30);
  const int warningsTop = margin.y + summary.y + Pixels(dialog, 0, 2).y;
  const int gap = Pixels(dialog, 0, 4).y;
  const int tableTop = warningsTop + warnings.y + gap;
  const int tableHeight = Pixels(dialog, 0, kTableHeight).y;
  const int plotTop = tableTop + tableHeight + gap;
  const int buttonTop = clientHeight - margin.y - button.y;
  move(IDC_CHECK_SUMMARY, margin.x, margin.y, width, summary.y);
  move(IDC_CHECK_WARNINGS, margin.x, warningsTop, width, warnings.y);
  move(IDC_CHECK_TABLE, margin.x, tableTop, width, tableHeight);
  move(IDC_CHECK_PLOT, margin.x, plotTop, width, buttonTop - gap - plotTop);
  move(IDCANCEL, clientWidth - margin.x - button.x, buttonTop, button.x, button.y);
}

// A failing row is drawn in red; the word in its Result column says so in text.
LRESULT DrawRow(const CoefficientCheck& check, NMLVCUSTOMDRAW& draw) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
    return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
    return CDRF_DODEFAULT;
  const std::size_t row = draw.nmcd.dwItemSpec;
  if (row < check.findings.size() && !check.findings[row].passed) {
    draw.clrText = kFailingText;
    draw.clrTextBk = kFailingGround;
    return CDRF_NEWFONT;
  }
  return CDRF_DODEFAULT;
}

INT_PTR HandleCheckDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<CheckWindow*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      window = reinterpret_cast<CheckWindow*>(lParam);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const CoefficientCheck& check = *window->check;
      ::SetWindowTextW(dialog, (texts::kCheckTitle + ApplicationTitle()).c_str());
      SetControlText(dialog, IDC_CHECK_SUMMARY, CheckSummary(check));
      SetControlText(dialog, IDC_CHECK_WARNINGS, WarningLines(check));
      FillTable(dialog, check);
      window->curves = CurvesFigure(check.origin, check.pairs, check.findings, check.tolerance);
      RECT client;
      ::GetClientRect(dialog, &client);
      PlaceControls(dialog, client.right, client.bottom);  // as every later size places them
      RECT frame;
      ::GetWindowRect(dialog, &frame);
      window->smallestFrame = {frame.right - frame.left, frame.bottom - frame.top};
      CenterOverOwner(dialog);
      // The rows are what the user came for: the table has the focus, on its first row.
      const HWND table = ::GetDlgItem(dialog, IDC_CHECK_TABLE);
      ListView_SetItemState(table, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
      ShowPlotCell(::GetDlgItem(dialog, IDC_CHECK_PLOT), window->curves,
                   check.pairs.empty() ? std::nullopt : std::optional<std::size_t>(0));
      ::SetFocus(table);
      return FALSE;  // the focus is set
    }
    case WM_SIZE:
      PlaceControls(dialog, LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_GETMINMAXINFO:
      if (window != nullptr && window->smallestFrame.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {window->smallestFrame.cx, window->smallestFrame.cy};
      }
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (window == nullptr || header->idFrom != IDC_CHECK_TABLE)
        return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        // The plot follows the row chosen.
        const auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
          ShowPlotCell(::GetDlgItem(dialog, IDC_CHECK_PLOT), window->curves,
                       static_cast<std::size_t>(change->iItem));
        return FALSE;
      }
      if (header->code != NM_CUSTOMDRAW)
        return FALSE;
      ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                          DrawRow(*window->check, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CheckDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedDialogCall(dialog,
                           [&] { return HandleCheckDialog(dialog, message, wParam, lParam); });
}

}  // namespace

std::string CheckSummary(const CoefficientCheck& check) {
  const auto failed = static_cast<std::size_t>(
      std::count_if(check.findings.begin(), check.findings.end(),
                    [](const CurveFindings& findings) { return !findings.passed; }));
  std::string text = check.origin + ": " + Plural(check.pairs.size(), "polynomial pair", "s");
  if (!check.pairs.empty()) {
    text += failed == 0
                ? "; every pair passes"
                : "; " + std::to_string(failed) + " of them fail" + (failed == 1 ? "s" : "");
  }
  return text + " (round-trip tolerance " + RoundedText(check.tolerance, 6) + ").";
}

void ShowCheckCoefficientsDialog(HWND owner, const CoefficientCheck& check) {
  RegisterPlotView();
  CheckWindow window{&check, {}, {}};
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CHECK_COEFFICIENTS), owner,
                    CheckDialogProcedure, reinterpret_cast<LPARAM>(&window));
}

}  // namespace zendrik::win32
