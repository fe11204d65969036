/*
 * Runs the Make Coefficients window, in which every change of an input leads to a new fit. The
 * inputs live in the CoefficientMaker: a handler writes the changed one there, Refit has the maker
 * evaluate, and ShowOutcome copies the outcome into the grid, status, note, results and plot.
 * Colours are not stored but worked out from the latest outcome whenever a control is painted.
 * OnInit has to fill the controls before it measures the layout, and Place later moves them
 * relative to those first positions. The window object lives on the stack of
 * ShowMakeCoefficientsDialog for as long as the dialog is up.
 */
#include "app-win32/MakeCoefficientsDialog.h"

// Needs the types of windows.h, so it comes after it.
#include <commctrl.h>

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include "app-win32/ListViewColumns.h"
#include "app-win32/PlotView.h"
#include "app-win32/PointsGrid.h"
#include "app-win32/ResourceIds.h"
#include "app-win32/TextFit.h"
#include "app-win32/Texts.h"
#include "app-win32/WindowPlacement.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"
#include "operations/Messages.h"

namespace zendrik::win32 {

namespace {

constexpr char kStandards[] = "BEJKNRST";
// The results' column widths in dialog units.
constexpr int kResultWidths[] = {24, 50, 48, 80, 110, 80, 32};
// AddColumns takes one width for each heading, so a heading added without its width would read
// past this array.
static_assert(std::size(kResultWidths) == std::size(messages::kFitColumns));
// What is not whole: dark red on light red, as the Check window marks a failing row.
constexpr COLORREF kProblemText = RGB(160, 0, 0);
constexpr COLORREF kProblemGround = RGB(255, 228, 228);

// The inputs in the order of FitInput.
constexpr int kInputIds[] = {IDC_FIT_STANDARD, IDC_FIT_RANGES,    IDC_FIT_PAIR_TYPE,
                             IDC_FIT_DEGREE,   IDC_FIT_TOLERANCE, IDC_FIT_FORWARD_TOLERANCE};

// How a control follows the window as it is resized: its left and top edges move with the
// window's right and bottom edges, or its right and bottom edges do, or neither.
struct Anchor {
  // A move flag shifts both edges and keeps the size; a grow flag shifts the far edge alone. With
  // neither, the control stays as it opened.
  int id;
  bool moveX, growX, moveY, growY;
};
// m_placed is filled in this order and read by the same index.
constexpr Anchor kAnchors[] = {
    {IDC_FIT_POINTS, false, false, false, true}, {IDC_FIT_STATUS, false, false, true, false},
    {IDC_FIT_NOTE, false, false, true, false},   {IDC_FIT_RESULTS, false, false, true, false},
    {IDC_FIT_PLOT, false, true, false, true},    {IDC_FIT_SAVE, true, false, true, false},
    {IDCANCEL, true, false, true, false},
};

// The state of one open window. The maker is held by reference, so inputs changed here are still
// in it after the window has closed.
class MakeWindow {
 public:
  MakeWindow(Win32DialogServices& services, CoefficientMaker& maker)
      : m_services(services), m_maker(maker) {}
  // The system does not take over a brush returned from a colour message, so it is deleted here.
  ~MakeWindow() {
    if (m_problemBrush != nullptr)
      ::DeleteObject(m_problemBrush);
  }

  INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void OnInit(HWND dialog);
  void FillInputs();
  void FillResultColumns();
  void OnCommand(int id, int notification);
  std::optional<LRESULT> OnNotify(const NMHDR& header);
  INT_PTR OnColour(HDC dc, HWND control, bool edit);
  void Refit();
  void ShowOutcome();
  void ShowPlot(int row);
  void OnSave();
  void Place(int width, int height);
  HWND Item(int id) const { return ::GetDlgItem(m_dialog, id); }
  std::string ComboText(int id, int notification) const;

  Win32DialogServices& m_services;
  CoefficientMaker& m_maker;
  HWND m_dialog = nullptr;
  std::unique_ptr<PointsGrid> m_grid;
  std::vector<RECT> m_placed;  // each anchored control where it opened, in client coordinates
  SIZE m_opened = {};          // the client area it opened with
  // The outer size the window opened with, below which it cannot be dragged; zero until OnInit has
  // measured it.
  SIZE m_smallestFrame = {};
  HBRUSH m_problemBrush = nullptr;
  bool m_filling = false;  // the window is filling its controls: the changes are not the user's
};

void AddItems(HWND combo, const std::vector<std::string>& items) {
  for (const std::string& item : items)
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
}

// The search starts at -1, before the first item, and so covers the whole list. A text that is not
// found selects the first item.
void Select(HWND combo, const std::string& text) {
  const LRESULT index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(Wide(text).c_str()));
  ::SendMessageW(combo, CB_SETCURSEL, index == CB_ERR ? 0 : index, 0);
}

void MakeInputs(HWND dialog, CoefficientMaker& maker) {
  const HWND standard = ::GetDlgItem(dialog, IDC_FIT_STANDARD);
  for (const char letter : std::string_view(kStandards))
    AddItems(standard, {std::string(1, letter)});
  std::string given = maker.inputs.standard;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : given)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Select(standard, given);

  const HWND pairType = ::GetDlgItem(dialog, IDC_FIT_PAIR_TYPE);
  for (const PairTypeOffer& offer : maker.offers())
    AddItems(pairType, {OfferText(offer)});
  // Set as text, not as a choice, so it may also be a pair type that is not among the offers.
  SetControlText(dialog, IDC_FIT_PAIR_TYPE, maker.inputs.pairType);

  const HWND degree = ::GetDlgItem(dialog, IDC_FIT_DEGREE);
  AddItems(degree, DegreeChoices());
  // Automatic is kept as an empty degree and shown as a word; OnCommand translates the word back
  // to empty.
  Select(degree, maker.inputs.degree.empty() ? messages::kAutomaticDegree : maker.inputs.degree);

  const HWND form = ::GetDlgItem(dialog, IDC_FIT_POINT_FORM);
  AddItems(form, {messages::kEmfColumn, messages::kErrorColumn});
  ::SendMessageW(form, CB_SETCURSEL, maker.pointForm == PointForm::kError ? 1 : 0, 0);

  SetControlText(dialog, IDC_FIT_RANGES, maker.inputs.ranges);
  SetControlText(dialog, IDC_FIT_TOLERANCE, maker.inputs.tolerance);
  SetControlText(dialog, IDC_FIT_FORWARD_TOLERANCE, maker.inputs.forwardTolerance);
}

// The dialog handle has to be stored first, since Item looks up the controls through it.
void MakeWindow::OnInit(HWND dialog) {
  m_dialog = dialog;
  m_services.SetOwner(dialog);
  ::SetWindowTextW(dialog, (std::wstring(texts::kMakeTitle) + ApplicationTitle()).c_str());
  // Setting an edit's text sends EN_CHANGE just as typing does. Without this flag the first one
  // would refit with half of the inputs shown and no grid yet, which ShowOutcome uses.
  m_filling = true;
  MakeInputs(dialog, m_maker);
  m_grid = std::make_unique<PointsGrid>(Item(IDC_FIT_POINTS), m_maker, [this] { Refit(); });
  m_grid->SetValueHeading(m_maker.pointForm == PointForm::kError
                              ? messages::kErrorColumn
                              : messages::kEmfColumn);
  m_grid->Fill();
  FillResultColumns();
  m_filling = false;

  WidenToFitTexts(dialog);
  RECT client;
  ::GetClientRect(dialog, &client);
  // Measured after the widening, so that the size and the control positions below belong to the
  // same layout.
  m_opened = {client.right, client.bottom};
  for (const Anchor& anchor : kAnchors) {
    RECT rect;
    ::GetWindowRect(Item(anchor.id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    m_placed.push_back(rect);
  }
  RECT frame;
  ::GetWindowRect(dialog, &frame);
  m_smallestFrame = {frame.right - frame.left, frame.bottom - frame.top};
  CenterOverOwner(dialog);
  // The first fit, for the inputs the maker came with; it also sets whether Save is enabled.
  Refit();
  // The points are what the user came for: the grid has the focus, on its first cell.
  m_grid->SetCurrentCell(0, PointsGrid::kTemperatureColumn);
  ::SetFocus(Item(IDC_FIT_POINTS));
}

void MakeWindow::FillResultColumns() {
  const HWND results = Item(IDC_FIT_RESULTS);
  ListView_SetExtendedListViewStyle(results, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddColumns(results, messages::kFitColumns, kResultWidths);
}

std::string MakeWindow::ComboText(int id, int notification) const {
  const HWND combo = Item(id);
  // While the choice changes, the combo box's own text is still the old one.
  const LRESULT chosen = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (notification == CBN_SELCHANGE && chosen != CB_ERR) {
    // The reported length leaves out the NUL, which CB_GETLBTEXT writes over the string's own
    // terminator.
    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, chosen, 0)),
                      L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text.data()));
    return Utf8(text.c_str());
  }
  return ControlText(m_dialog, id);
}

void MakeWindow::Refit() {
  m_maker.Evaluate();
  ShowOutcome();
}

void MakeWindow::ShowOutcome() {
  const MakerOutcome& outcome = m_maker.outcome();
  m_grid->ShowOutcome();
  SetControlText(m_dialog, IDC_FIT_STATUS, outcome.status);
  SetControlText(m_dialog, IDC_FIT_NOTE, outcome.note);
  // Another input may be the faulty one now; repainting them all makes each ask OnColour again.
  for (const int id : kInputIds)
    ::InvalidateRect(Item(id), nullptr, TRUE);

  const HWND results = Item(IDC_FIT_RESULTS);
  // Remembered before the list is emptied, so that a refit keeps the user's row; with nothing
  // selected, -1 becomes row 0.
  const int shown = std::max(ListView_GetNextItem(results, -1, LVNI_SELECTED), 0);
  ListView_DeleteAllItems(results);
  for (int r = 0; r < static_cast<int>(outcome.rows.size()); ++r) {
    const FitRow& row = outcome.rows[static_cast<std::size_t>(r)];
    AddRow(results, r, FitRowCells(row));
  }
  WidenColumnsToTheirTexts(results);
  ::EnableWindow(Item(IDC_FIT_SAVE), outcome.canSave ? TRUE : FALSE);
  // With row 5 chosen before and 3 rows now, row 2 is selected. With no rows this gives -1, and
  // ShowPlot is called without a row.
  const int row = std::min(shown, static_cast<int>(outcome.rows.size()) - 1);
  if (row >= 0)
    ListView_SetItemState(results, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ShowPlot(row);
}

void MakeWindow::ShowPlot(int row) {
  const plot::Figure& figure = m_maker.outcome().figure;
  ShowPlotCell(Item(IDC_FIT_PLOT), figure,
               row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
}

// Changes the maker's inputs and refits. The tests on the notification matter, because the same
// controls also report focus changes and opened lists, which change no input.
void MakeWindow::OnCommand(int id, int notification) {
  if (m_filling)
    return;
  switch (id) {
    // Returning without EndDialog keeps Enter from closing the window when the focus is elsewhere.
    case IDOK:  // Enter: on the points, it edits the current cell
      if (::GetFocus() == Item(IDC_FIT_POINTS))
        m_grid->OnEnter();
      return;
    case IDCANCEL:  // Escape, the close box, "Close"
      // The edit is ended while the grid's window still exists.
      m_grid->EndEdit(false);
      ::EndDialog(m_dialog, IDCANCEL);
      return;
    case IDC_FIT_SAVE:
      OnSave();
      return;
    case IDC_FIT_RANGES:
    case IDC_FIT_TOLERANCE:
    case IDC_FIT_FORWARD_TOLERANCE:
      if (notification != EN_CHANGE)
        return;
      (id == IDC_FIT_RANGES      ? m_maker.inputs.ranges
       : id == IDC_FIT_TOLERANCE ? m_maker.inputs.tolerance
                                 : m_maker.inputs.forwardTolerance) = ControlText(m_dialog, id);
      Refit();
      return;
    case IDC_FIT_STANDARD:
    case IDC_FIT_DEGREE:
    case IDC_FIT_PAIR_TYPE:
    case IDC_FIT_POINT_FORM: {
      if (notification != CBN_SELCHANGE && notification != CBN_EDITCHANGE)
        return;
      // Read before the fields are set: a choice comes from the list, typed text from the edit
      // part.
      const std::string text = ComboText(id, notification);
      if (id == IDC_FIT_STANDARD) {
        m_maker.inputs.standard = text;
      } else if (id == IDC_FIT_DEGREE) {
        m_maker.inputs.degree = text == messages::kAutomaticDegree ? std::string() : text;
      } else if (id == IDC_FIT_PAIR_TYPE) {
        m_maker.inputs.pairType = text;
      } else {
        const bool errors = text == messages::kErrorColumn;
        m_maker.pointForm = errors ? PointForm::kError : PointForm::kEmf;
        m_grid->SetValueHeading(text);
      }
      Refit();
      return;
    }
    default:
      return;
  }
}

// An empty result means that the notification is not handled here; a value is the answer that
// Handle passes on to the control.
std::optional<LRESULT> MakeWindow::OnNotify(const NMHDR& header) {
  if (header.idFrom == IDC_FIT_POINTS)
    return m_grid->OnNotify(header);
  if (header.idFrom != IDC_FIT_RESULTS)
    return std::nullopt;
  if (header.code == LVN_ITEMCHANGED) {
    // The plot follows the row chosen.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Choosing another row reports the old row losing the selection as well; only a row that gains
    // it changes the plot.
    if ((change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
      ShowPlot(change.iItem);
    return 0;
  }
  if (header.code != NM_CUSTOMDRAW)
    return std::nullopt;
  // The list reads the colours back from this same structure, hence the cast from const.
  auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header));
  // The list reports single rows only if this first stage asks for them.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
    return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
    return CDRF_DODEFAULT;
  // A pair that fails is drawn in red; its Result column says so in words.
  const auto& rows = m_maker.outcome().rows;
  const std::size_t row = draw.nmcd.dwItemSpec;
  // The outcome and the list are not renewed in the same step, so the row is checked against the
  // outcome before it is used.
  if (row < rows.size() && !rows[row].passed) {
    draw.clrText = kProblemText;
    draw.clrTextBk = kProblemGround;
    return CDRF_NEWFONT;
  }
  return CDRF_DODEFAULT;
}

// The status line in red while nothing can be saved; an input that is not whole in red on red.
INT_PTR MakeWindow::OnColour(HDC dc, HWND control, bool edit) {
  const MakerOutcome& outcome = m_maker.outcome();
  if (!edit && control == Item(IDC_FIT_STATUS) && !outcome.canSave) {
    ::SetTextColor(dc, kProblemText);
    ::SetBkMode(dc, TRANSPARENT);
    // The returned brush paints the control's ground. This one belongs to the system and is not
    // deleted.
    return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_3DFACE));
  }
  if (!edit || !outcome.inputProblem)
    return FALSE;
  // The enum value of the input is the index, so kInputIds must keep the order of FitInput.
  const HWND input = Item(kInputIds[static_cast<int>(outcome.inputProblem->input)]);
  // An editable combo box's own edit asks through the combo box.
  if (control != input && ::GetParent(control) != input)
    return FALSE;
  // Made on first use and kept, because the control still paints with it after this call has
  // returned.
  if (m_problemBrush == nullptr)
    m_problemBrush = ::CreateSolidBrush(kProblemGround);
  ::SetTextColor(dc, kProblemText);
  ::SetBkColor(dc, kProblemGround);
  return reinterpret_cast<INT_PTR>(m_problemBrush);
}

void MakeWindow::OnSave() {
  m_grid->EndEdit(true);
  // Ending the edit may have changed a point, so the outcome is renewed before it is saved. If
  // Save returns false, the window stays open.
  Refit();  // what the window shows is what is saved
  if (m_maker.Save())
    ::EndDialog(m_dialog, IDOK);
}

// Works from the opening layout, not the current one, so repeated resizing adds up no drift.
// Opened at 600 by 400 and now 700 by 450, Save moves 100 right and 50 down, while the plot grows
// by 100 and 50. WM_SIZE can arrive before OnInit has measured, when there is nothing to place.
void MakeWindow::Place(int width, int height) {
  if (m_placed.empty())
    return;
  // Both are negative when the client area is smaller than at the start, as when minimised to 0 by
  // 0; the sizes below are therefore held at 0 or more.
  const int dx = width - m_opened.cx, dy = height - m_opened.cy;
  for (std::size_t i = 0; i < std::size(kAnchors); ++i) {
    const Anchor& anchor = kAnchors[i];
    RECT rect = m_placed[i];
    rect.left += anchor.moveX ? dx : 0;
    rect.right += anchor.moveX || anchor.growX ? dx : 0;
    rect.top += anchor.moveY ? dy : 0;
    rect.bottom += anchor.moveY || anchor.growY ? dy : 0;
    ::SetWindowPos(Item(anchor.id), nullptr, rect.left, rect.top,
                   std::max(0L, rect.right - rect.left), std::max(0L, rect.bottom - rect.top),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::InvalidateRect(m_dialog, nullptr, TRUE);
}

INT_PTR MakeWindow::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      if (!result)
        return FALSE;
      ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, *result);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                      message == WM_CTLCOLOREDIT);
    case WM_SIZE:
      Place(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_GETMINMAXINFO:
      // This message can come before OnInit has measured the frame; the system's own limits hold
      // until then.
      if (m_smallestFrame.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {m_smallestFrame.cx, m_smallestFrame.cy};
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// The MakeWindow arrives with WM_INITDIALOG and is kept in the dialog; until then messages get the
// default handling.
INT_PTR CALLBACK MakeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG)
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* window = reinterpret_cast<MakeWindow*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  if (window == nullptr)
    return FALSE;
  return GuardedDialogCall(dialog, [&] { return window->Handle(dialog, message, wParam, lParam); });
}

}  // namespace

void ShowMakeCoefficientsDialog(Win32DialogServices& services, CoefficientMaker& maker) {
  // Comes before the dialog is created, since a dialog fails to open if its template names a
  // window class that is not registered.
  RegisterPlotView();
  const HWND owner = services.owner();
  MakeWindow window(services, maker);
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MAKE_COEFFICIENTS), owner,
                    MakeProcedure, reinterpret_cast<LPARAM>(&window));
  // OnInit made the dialog the owner of the services' windows; its handle is dead now, so the
  // earlier owner is put back.
  services.SetOwner(owner);
}

}  // namespace zendrik::win32
