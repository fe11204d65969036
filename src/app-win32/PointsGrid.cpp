/*
 * Makes a list view into an editable grid over the rows of a CoefficientMaker. The maker's rows
 * are the data and the list's texts are copies of them: typing, deleting and pasting change the
 * rows, refill the list and then call the `edited` callback. ShowOutcome and DrawCell read the
 * maker's outcome for the residuals and the marked cells. A cell is edited in a temporary edit
 * control laid over it, which BeginEdit makes and EndEditing destroys. The list's notifications go
 * to its parent, which has to pass them on to OnNotify.
 */
#include "app-win32/PointsGrid.h"

#include <algorithm>
#include <vector>

#include "app-win32/ListViewColumns.h"
#include "app-win32/WindowText.h"
#include "operations/Messages.h"

namespace zendrik::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;
// Column widths in dialog units: the number, the two numbers typed, the two residuals.
constexpr int kColumnWidths[] = {22, 60, 60, 56, 56};
// A cell that is not whole: dark red on light red, as the Check window marks a failing row.
constexpr COLORREF kProblemText = RGB(160, 0, 0);
constexpr COLORREF kProblemGround = RGB(255, 228, 228);

bool Editable(int column) {
  return column == PointsGrid::kTemperatureColumn || column == PointsGrid::kValueColumn;
}

// MapDialogRect converts with the font of a dialog, so the list must be a direct child of the
// dialog.
int DialogUnitsToPixels(HWND control, int units) {
  RECT rect = {0, 0, units, 0};
  ::MapDialogRect(::GetParent(control), &rect);
  return rect.right;
}

void SetItemText(HWND list, int row, int column, const std::string& text) {
  // The list view macro takes a pointer to writable text, hence the local string.
  std::wstring wide = Wide(text);
  ListView_SetItemText(list, row, column, wide.data());
}

}  // namespace

std::string ClipboardText(HWND owner) {
  // Another program may hold the clipboard open. The caller gets an empty string then, just as
  // when there is no text on it.
  if (!::OpenClipboard(owner))
    return std::string();
  std::string text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data)); wide != nullptr) {
      // Copied while the memory is locked: the handle stays the clipboard's, so it is not freed
      // here and not used after CloseClipboard.
      text = Utf8(wide);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

PointsGrid::PointsGrid(HWND list, CoefficientMaker& maker, std::function<void()> edited)
    : m_list(list), m_maker(maker), m_edited(std::move(edited)) {
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  // In the order of kColumnWidths, which the loop reads by the same index. The residuals come out
  // as columns 3 and 4, the numbers ShowOutcome writes to.
  const std::string headings[] = {"", messages::kTemperatureColumn, messages::kEmfColumn,
                                  messages::kResidualMillivoltsColumn,
                                  messages::kResidualDegreesColumn};
  for (int c = 0; c < static_cast<int>(std::size(headings)); ++c) {
    std::wstring text = Wide(headings[c]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    column.fmt = c == kNumberColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = text.data();
    column.cx = DialogUnitsToPixels(m_list, kColumnWidths[c]);
    column.iSubItem = c;
    ListView_InsertColumn(m_list, c, &column);
  }
  WidenColumnsToTheirTexts(m_list);  // the font here may be wider than the one planned for
  ::SetWindowSubclass(m_list, ListProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// The subclass holds a raw pointer to this object, so it must be gone before the object is. If the
// list is destroyed first, ListProcedure has removed it already.
PointsGrid::~PointsGrid() {
  ::RemoveWindowSubclass(m_list, ListProcedure, kSubclassId);
}

void PointsGrid::SetValueHeading(const std::string& heading) {
  std::wstring text = Wide(heading);
  LVCOLUMNW column = {};
  // With the text alone in the mask, the column keeps its width and alignment.
  column.mask = LVCF_TEXT;
  column.pszText = text.data();
  ListView_SetColumn(m_list, kValueColumn, &column);
}

void PointsGrid::Fill() {
  // Read before any item is deleted, since the focused one may be among them; it is clamped to the
  // remaining rows below.
  const int focused = currentRow();
  // One row more than there are points, so that a blank one is there to type the next point into:
  // 5 points show as 6 rows.
  const int rows = static_cast<int>(m_maker.rows.size()) + 1;
  ::SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
  // Items come and go only at the end. The others keep the number they were inserted with, which
  // stays right because item r reads r + 1.
  while (ListView_GetItemCount(m_list) > rows)
    ListView_DeleteItem(m_list, ListView_GetItemCount(m_list) - 1);
  for (int r = ListView_GetItemCount(m_list); r < rows; ++r) {
    std::wstring number = std::to_wstring(r + 1);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = number.data();
    ListView_InsertItem(m_list, &item);
  }
  // Rewrites the two typed columns only; the residuals stay as they are until ShowOutcome runs.
  for (int r = 0; r < rows; ++r) {
    const bool point = r < static_cast<int>(m_maker.rows.size());
    const PointRow* row = point ? &m_maker.rows[static_cast<std::size_t>(r)] : nullptr;
    SetItemText(m_list, r, kTemperatureColumn, row != nullptr ? row->temperature : "");
    SetItemText(m_list, r, kValueColumn, row != nullptr ? row->value : "");
  }
  SetCurrentCell(std::clamp(focused, 0, rows - 1), m_column);
  ::SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_list, nullptr, TRUE);
}

// Residuals belong to points by row index. Rows without one, the blank last row among them, are
// cleared, so that nothing of an earlier fit stays. Works on the items that Fill has made, and the
// redraw at the end also brings the problem colours up to date.
void PointsGrid::ShowOutcome() {
  const MakerOutcome& outcome = m_maker.outcome();
  for (int r = 0; r < ListView_GetItemCount(m_list); ++r) {
    const auto row = static_cast<std::size_t>(r);
    const bool shown = row < outcome.residuals.size();
    SetItemText(m_list, r, 3, shown ? outcome.residuals[row].millivolts : "");
    SetItemText(m_list, r, 4, shown ? outcome.residuals[row].degrees : "");
  }
  ::InvalidateRect(m_list, nullptr, TRUE);
}

int PointsGrid::currentRow() const {
  // With no focused item the list answers -1, which counts as row 0 here.
  return std::max(ListView_GetNextItem(m_list, -1, LVNI_FOCUSED), 0);
}

// A column that cannot be typed in moves the row alone, so a click on a number or residual keeps
// the column last used. A row past either end stops at the nearest one.
void PointsGrid::SetCurrentCell(int row, int column) {
  if (Editable(column))
    m_column = column;
  const int rows = ListView_GetItemCount(m_list);
  if (rows == 0)
    return;
  row = std::clamp(row, 0, rows - 1);
  // Item -1 stands for all items: clearing them first leaves exactly one row selected and focused.
  ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(m_list, row, FALSE);
  ::InvalidateRect(m_list, nullptr, FALSE);
}

std::string PointsGrid::CellText(int row, int column) const {
  // The blank last row has no point behind it and reads as empty.
  if (row < 0 || static_cast<std::size_t>(row) >= m_maker.rows.size())
    return std::string();
  const PointRow& cells = m_maker.rows[static_cast<std::size_t>(row)];
  return column == kTemperatureColumn ? cells.temperature : cells.value;
}

void PointsGrid::SetCell(int row, int column, const std::string& text) {
  auto& rows = m_maker.rows;
  // Writing into the blank row makes a point of it: with 5 points, a text in row 5 grows the rows
  // to 6, and Fill adds a new blank one. `row` must not be negative, as the cast would turn it
  // into a huge size.
  if (rows.size() <= static_cast<std::size_t>(row))
    rows.resize(static_cast<std::size_t>(row) + 1);
  PointRow& cells = rows[static_cast<std::size_t>(row)];
  (column == kTemperatureColumn ? cells.temperature : cells.value) = text;
  // The list is refilled before the callback, so that a ShowOutcome called from there finds the
  // new row in place.
  Fill();
  m_edited();
}

void PointsGrid::Paste(const std::string& text) {
  const PointColumn column =
      m_column == kValueColumn ? PointColumn::kValue : PointColumn::kTemperature;
  // A result of 0 leaves the list as it is and does not call back. The paste starts at the current
  // cell, in whichever of the two typed columns it is.
  if (m_maker.Paste(static_cast<std::size_t>(currentRow()), column, text) == 0)
    return;
  Fill();
  m_edited();
}

void PointsGrid::PasteClipboard() {
  Paste(ClipboardText(::GetParent(m_list)));
}

void PointsGrid::BeginEdit(int row, int column, const std::wstring& typed) {
  if (!Editable(column) || row < 0 || row >= ListView_GetItemCount(m_list))
    return;
  // An edit still open is kept first. That can refill the list, and SetCurrentCell can scroll it,
  // so the cell's rectangle is measured only after both.
  EndEdit(true);
  SetCurrentCell(row, column);
  RECT cell = {};
  ListView_GetSubItemRect(m_list, row, column, LVIR_BOUNDS, &cell);
  m_editRow = row;
  m_editColumn = column;
  // Without a typed character the editor opens on the cell's text, all selected, so that the next
  // key replaces it. A typed character replaces the text at once, and the caret goes behind it.
  const std::wstring text = typed.empty() ? Wide(CellText(row, column)) : typed;
  // A child of the list, so the rectangle, in the list's client coordinates, serves as it is.
  m_editor = ::CreateWindowExW(0, L"EDIT", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell.left,
                               cell.top, cell.right - cell.left, cell.bottom - cell.top, m_list,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (m_editor == nullptr)
    return;
  ::SendMessageW(m_editor, WM_SETFONT, ::SendMessageW(m_list, WM_GETFONT, 0, 0), FALSE);
  ::SetWindowSubclass(m_editor, EditorProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  ::SetFocus(m_editor);
  if (typed.empty())
    ::SendMessageW(m_editor, EM_SETSEL, 0, -1);
  else
    ::SendMessageW(m_editor, EM_SETSEL, text.size(), text.size());
}

void PointsGrid::EndEdit(bool keep) {
  EndEditing(keep, true);
}

void PointsGrid::EndEditing(bool keep, bool refocus) {
  // Destroying the editor takes its focus away, and the WM_KILLFOCUS that follows would lead back
  // here; m_ending and the cleared m_editor stop that second pass.
  if (m_editor == nullptr || m_ending)
    return;
  m_ending = true;
  const HWND editor = m_editor;
  // Has to be read while the window still exists.
  const std::string text = WindowText(editor);
  m_editor = nullptr;
  // Asked before the editor goes. The list takes the focus only if the editor had it and the
  // caller wants it back.
  const bool hadFocus = ::GetFocus() == editor;
  ::DestroyWindow(editor);
  if (refocus && hadFocus)
    ::SetFocus(m_list);
  m_ending = false;
  // An unchanged text causes no refill and no new fit. This comes last because SetCell runs the
  // callback, by which time the edit is completely over.
  if (keep && text != CellText(m_editRow, m_editColumn))
    SetCell(m_editRow, m_editColumn, text);
}

// For the owner to call: a dialog turns Enter into the command of its default button, so the key
// does not arrive as LVN_KEYDOWN.
void PointsGrid::OnEnter() {
  BeginEdit(currentRow(), m_column);
}

// Nothing means that the notification is not handled here; a value is its result, which the list
// needs for NM_CUSTOMDRAW. The sender is not checked, so only notifications of this grid's list
// may be passed in.
std::optional<LRESULT> PointsGrid::OnNotify(const NMHDR& header) {
  switch (header.code) {
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      const bool control = ::GetKeyState(VK_CONTROL) < 0;
      if (control && key.wVKey == 'V') {
        PasteClipboard();
      } else if (key.wVKey == VK_F2) {
        BeginEdit(currentRow(), m_column);
      } else if (key.wVKey == VK_LEFT || key.wVKey == VK_RIGHT) {
        SetCurrentCell(currentRow(), key.wVKey == VK_LEFT ? kTemperatureColumn : kValueColumn);
      } else if (key.wVKey == VK_DELETE) {
        SetCell(currentRow(), m_column, "");
      }
      return 0;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      // A click that hits no item has index -1 and leaves the current cell alone.
      if (click.iItem < 0)
        return 0;
      SetCurrentCell(click.iItem, click.iSubItem);
      if (header.code == NM_DBLCLK)
        BeginEdit(click.iItem, click.iSubItem);
      return 0;
    }
    // The editor was placed by the cell's rectangle when it opened, and nothing here moves it
    // along with the rows.
    case LVN_BEGINSCROLL:
      EndEdit(true);
      return 0;
    case NM_CUSTOMDRAW:
      // The list reads the colours back out of its own structure, so DrawCell needs it writable.
      return DrawCell(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    default:
      return std::nullopt;
  }
}

// The list asks in stages: the answers to the first two request a notification for each item and
// then for each cell, and only there are colours set.
LRESULT PointsGrid::DrawCell(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      break;
    default:
      return CDRF_DODEFAULT;
  }
  const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
  const int column = draw.iSubItem;
  // Colours set for one cell carry over to the next in the row, so each cell starts from the plain
  // ones.
  draw.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  draw.clrTextBk = ::GetSysColor(COLOR_WINDOW);
  for (const CellProblem& problem : m_maker.outcome().cellProblems) {
    const int marked =
        problem.column == PointColumn::kTemperature ? kTemperatureColumn : kValueColumn;
    if (problem.row == row && marked == column) {
      draw.clrText = kProblemText;
      draw.clrTextBk = kProblemGround;
    }
  }
  // Comes after the problems, so the highlight wins over the red; once the focus leaves the list,
  // the red shows again.
  if (column == m_column && static_cast<int>(row) == currentRow() && ::GetFocus() == m_list) {
    draw.clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    draw.clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
  }
  // The selection marks the row in its number's cell only; the current cell is drawn above.
  if (column != kNumberColumn)
    draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
  return CDRF_NEWFONT;
}

LRESULT CALLBACK PointsGrid::ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
  auto* grid = reinterpret_cast<PointsGrid*>(self);
  switch (message) {
    case WM_CHAR:
      // A character typed on the grid starts an edit of the current cell with it.
      if (wParam >= L' ' && wParam != 0x7F && ::GetKeyState(VK_CONTROL) >= 0) {
        grid->BeginEdit(grid->currentRow(), grid->m_column,
                        std::wstring(1, static_cast<wchar_t>(wParam)));
        // Not passed on, as the list would search its items for the typed character.
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(window, nullptr, FALSE);  // the current cell's colours follow the focus
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ListProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

std::optional<LRESULT> PointsGrid::OnEditorKey(WPARAM key) {
  // Copied first, since ending the edit runs the callback, and an edit begun from there would
  // overwrite both members.
  const int row = m_editRow, column = m_editColumn;
  switch (key) {
    case VK_RETURN:
      // Before the move, because keeping the text can add a row: after typing in blank row 5, row
      // 6 exists as the new blank one. If nothing was typed there, SetCurrentCell stays on the
      // last row.
      EndEdit(true);
      SetCurrentCell(row + 1, column);
      return 0;
    case VK_TAB:
      EndEdit(true);
      // Tab goes from the temperature to the value of the same row, then to the temperature of the
      // next.
      if (column == kTemperatureColumn)
        SetCurrentCell(row, kValueColumn);
      else
        SetCurrentCell(row + 1, kTemperatureColumn);
      return 0;
    case VK_ESCAPE:
      EndEdit(false);
      return 0;
    case 'V':
      // Rows copied from a spreadsheet go into the grid, not into the one cell.
      if (::GetKeyState(VK_CONTROL) < 0) {
        const std::string text = ClipboardText(::GetParent(m_list));
        // A tab or line end means more than one cell. Any other text is left to the edit control,
        // which inserts it at the caret.
        if (text.find_first_of("\t\n") != std::string::npos) {
          // What was typed is dropped, as the paste begins at this same cell.
          EndEdit(false);
          Paste(text);
          return 0;
        }
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

LRESULT CALLBACK PointsGrid::EditorProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* grid = reinterpret_cast<PointsGrid*>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter, Escape and Tab end the edit here rather than reach the dialog.
      return DLGC_WANTALLKEYS | ::DefSubclassProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
      // The editor may be gone once a key has ended the edit: nothing touches it after that.
      if (const auto handled = grid->OnEditorKey(wParam))
        return *handled;
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == L'\t' || wParam == 27)
        return 0;  // handled as keys; no beep
      break;
    case WM_KILLFOCUS:
      if (!grid->m_ending && grid->m_editor == window) {
        // The focus is on its way elsewhere: the edit ends where the user went.
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        // After the default handling, since this destroys the window. The list does not take the
        // focus, which would pull the user back from where they went.
        grid->EndEditing(true, false);
        return result;
      }
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, EditorProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace zendrik::win32
