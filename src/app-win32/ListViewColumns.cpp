/*
 * Fills report list-views and sizes their columns. AddColumns sets up headings at planned widths,
 * AddRow then puts in the rows, and WidenColumnsToTheirTexts comes last, as it measures the cells
 * and headings in the list at that moment.
 */
#include "app-win32/ListViewColumns.h"

// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include <algorithm>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

// Room beside a heading's text: its margins and the line between headings.
constexpr int kHeadingPadding = 16;

// A new device context starts with the system font, so the header's own font is selected for
// measuring and the earlier one put back before the release.
int HeadingWidth(HWND header, int column) {
  wchar_t text[256] = {};
  HDITEMW item = {};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 256;
  Header_GetItem(header, column, &item);
  HDC dc = ::GetDC(header);
  const HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(header, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  ::GetTextExtentPoint32W(dc, text, ::lstrlenW(text), &extent);
  ::SelectObject(dc, previous);
  ::ReleaseDC(header, dc);
  return extent.cx + kHeadingPadding;
}

}  // namespace

void WidenColumnsToTheirTexts(HWND list) {
  const HWND header = ListView_GetHeader(list);
  for (int c = 0; c < Header_GetItemCount(header); ++c) {
    const int planned = ListView_GetColumnWidth(list, c);
    // The list works this width out when it is set, so it is read back afterwards. With 60
    // planned, 45 for the cells and 50 + 16 for the heading, the column ends at 66.
    ListView_SetColumnWidth(list, c, LVSCW_AUTOSIZE);  // the widest cell
    const int cells = ListView_GetColumnWidth(list, c);
    ListView_SetColumnWidth(list, c, std::max({planned, cells, HeadingWidth(header, c)}));
  }
}

void AddColumns(HWND list, std::span<const char* const> headings, std::span<const int> widths) {
  for (int c = 0; c < static_cast<int>(headings.size()); ++c) {
    // MapDialogRect converts a whole rectangle, so the width travels as its right edge; the list's
    // parent must be the dialog.
    RECT width = {0, 0, widths[static_cast<std::size_t>(c)], 0};
    ::MapDialogRect(::GetParent(list), &width);
    std::wstring heading = Wide(headings[static_cast<std::size_t>(c)]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = heading.data();
    column.cx = width.right;
    column.iSubItem = c;
    ListView_InsertColumn(list, c, &column);
  }
}

void AddRow(HWND list, int row, const std::vector<std::string>& cells) {
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
    std::wstring text = Wide(cells[static_cast<std::size_t>(c)]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = c;
    item.pszText = text.data();
    // Inserting creates the row and takes column 0 alone; the other cells are set on the row that
    // then exists.
    if (c == 0)
      ListView_InsertItem(list, &item);
    else
      ListView_SetItem(list, &item);
  }
}

}  // namespace zendrik::win32
