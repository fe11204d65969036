#pragma once

// The points table of Make Coefficients as an edit grid over a report list-view: a column of
// row numbers, the temperature and the value that a person types or pastes, and the residuals
// the fit gives each point. One cell of the two editable columns is the current one (drawn in
// the selection's colours while the grid has the focus; Left and Right move it); F2, Enter, a
// double click or a typed character edits it in place, Enter or Tab ends the edit, Escape drops
// it; Delete empties it; Ctrl+V puts the clipboard's rows in from it on. A cell that is not
// whole is drawn dark red on light red.

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "operations/CoefficientMaker.h"

namespace zendrik::win32 {

class PointsGrid {
 public:
  // The grid's list-view columns: the row's number, then the two of the maker's columns.
  static constexpr int kNumberColumn = 0;
  static constexpr int kTemperatureColumn = 1;
  static constexpr int kValueColumn = 2;

  // `edited` is called after each change of the maker's rows.
  PointsGrid(HWND list, CoefficientMaker& maker, std::function<void()> edited);
  ~PointsGrid();
  PointsGrid(const PointsGrid&) = delete;
  PointsGrid& operator=(const PointsGrid&) = delete;

  // The maker's rows into the list, with one empty row to type into after them.
  void Fill();
  // The residuals and the marks of the maker's outcome.
  void ShowOutcome();
  void SetValueHeading(const std::string& heading);

  // The list-view's notifications to its dialog; the result to give, when one was handled.
  std::optional<LRESULT> OnNotify(const NMHDR& header);
  // Enter pressed while the grid has the focus (the dialog hears it as IDOK).
  void OnEnter();

  // Puts text in from the current cell on, as Ctrl+V does with the clipboard's.
  void Paste(const std::string& text);
  void BeginEdit(int row, int column, const std::wstring& typed = L"");
  // Ends an edit, keeping what was typed when `keep`.
  void EndEdit(bool keep);
  bool editing() const { return m_editor != nullptr; }

  int currentRow() const;
  int currentColumn() const { return m_column; }
  void SetCurrentCell(int row, int column);
  HWND editor() const { return m_editor; }

 private:
  static LRESULT CALLBACK ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK EditorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
  std::optional<LRESULT> OnEditorKey(WPARAM key);
  // Ends an edit; the grid takes the focus back from the editor when `refocus`.
  void EndEditing(bool keep, bool refocus);
  LRESULT DrawCell(NMLVCUSTOMDRAW& draw) const;
  void PasteClipboard();
  void SetCell(int row, int column, const std::string& text);
  std::string CellText(int row, int column) const;

  HWND m_list;
  CoefficientMaker& m_maker;
  std::function<void()> m_edited;
  HWND m_editor = nullptr;
  int m_editRow = 0;
  int m_editColumn = 0;
  int m_column = kTemperatureColumn;
  bool m_ending = false;
};

// The text on the clipboard, as UTF-8; empty when it holds none.
std::string ClipboardText(HWND owner);

}  // namespace zendrik::win32
