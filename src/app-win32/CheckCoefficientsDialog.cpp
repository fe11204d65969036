#include "app-win32/CheckCoefficientsDialog.h"

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "app-win32/ResourceIds.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"
#include "operations/NumberText.h"

namespace zendrik::win32 {

namespace {

constexpr const wchar_t* kColumns[] = {L"Pair", L"Forward type [range]", L"Inverse type [range]",
                                       L"Worst round trip", L"Result"};
// Column widths in dialog units; together the table's width less its border and scroll bar.
constexpr int kColumnWidths[] = {30, 100, 100, 130, 50};

std::string Plural(std::size_t count, const char* word, const char* ending) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : ending);
}

void FillTable(HWND dialog, const CoefficientCheck& check) {
  HWND table = ::GetDlgItem(dialog, IDC_CHECK_TABLE);
  ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
    RECT width = {0, 0, kColumnWidths[c], 0};
    ::MapDialogRect(dialog, &width);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(kColumns[c]);
    column.cx = width.right;
    column.iSubItem = c;
    ListView_InsertColumn(table, c, &column);
  }
  const std::vector<CheckRow> rows = check.Rows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const CheckRow& row = rows[static_cast<std::size_t>(r)];
    const std::string cells[] = {row.pair, row.forward, row.inverse, row.roundTrip, row.result};
    for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
      std::wstring text = Wide(cells[c]);
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      item.iSubItem = c;
      item.pszText = text.data();
      if (c == 0)
        ListView_InsertItem(table, &item);
      else
        ListView_SetItem(table, &item);
    }
  }
}

std::string WarningLines(const CoefficientCheck& check) {
  std::string lines;
  for (const std::string& warning : check.warnings)
    lines += (lines.empty() ? "" : "\r\n") + warning;
  return lines;
}

INT_PTR HandleCheckDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto& check = *reinterpret_cast<const CoefficientCheck*>(lParam);
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    ::SetWindowTextW(dialog, (L"Check Coefficients - " + ApplicationTitle()).c_str());
    SetControlText(dialog, IDC_CHECK_SUMMARY, CheckSummary(check));
    SetControlText(dialog, IDC_CHECK_WARNINGS, WarningLines(check));
    FillTable(dialog, check);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    ::EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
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

void ShowCheckCoefficientsDialog(const CoefficientCheck& check) {
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CHECK_COEFFICIENTS),
                    ::GetActiveWindow(), CheckDialogProcedure, reinterpret_cast<LPARAM>(&check));
}

}  // namespace zendrik::win32
