/*
 * A child control that keeps its own copy of a figure and the index of the cell to draw.
 * ShowPlotCell replaces that copy, held through the window's user data, and invalidates the
 * control; painting then draws it with PaintCell by way of a bitmap. The window owns the copy and
 * frees it when it is destroyed. RegisterPlotView has to run before a dialog whose template names
 * the class is created.
 */
#include "app-win32/PlotView.h"

#include <memory>

#include "app-win32/PlotPainter.h"
#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

struct Shown {
  // `cell`, when set, is a valid index into this figure: ShowPlotCell clears it otherwise.
  plot::Figure figure;
  std::optional<std::size_t> cell;
};

// Null until the first ShowPlotCell, and again once the window is being destroyed.
Shown* ShownOf(HWND view) {
  return reinterpret_cast<Shown*>(::GetWindowLongPtrW(view, GWLP_USERDATA));
}

void Paint(HWND view, HDC dc, const RECT& client) {
  const Shown* shown = ShownOf(view);
  if (shown == nullptr || !shown->cell) {
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    return;
  }
  PaintCell(dc, client, shown->figure, *shown->cell);
}

// Drawn off the screen first, so that a resize does not flicker.
void PaintBuffered(HWND view) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(view, &paint);
  RECT client;
  ::GetClientRect(view, &client);
  HDC memory = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
  const HGDIOBJ previous = ::SelectObject(memory, bitmap);
  Paint(view, memory, client);
  ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::EndPaint(view, &paint);
}

LRESULT CALLBACK PlotViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // the painting covers it all
      case WM_PAINT:
        PaintBuffered(view);
        return 0;
      // The sender supplies the device in wParam, so this draws straight into it, without
      // BeginPaint or the bitmap.
      case WM_PRINTCLIENT: {
        RECT client;
        ::GetClientRect(view, &client);
        Paint(view, reinterpret_cast<HDC>(wParam), client);
        return 0;
      }
      // The scale follows the client size, so the whole picture changes and not only the newly
      // uncovered strip.
      case WM_SIZE:
        ::InvalidateRect(view, nullptr, FALSE);
        return 0;
      case WM_NCDESTROY:
        delete ShownOf(view);
        ::SetWindowLongPtrW(view, GWLP_USERDATA, 0);
        break;
      default:
        break;
    }
  } catch (...) {
    // Painting that fails (memory) leaves the control blank; nothing may leave a procedure.
  }
  return ::DefWindowProcW(view, message, wParam, lParam);
}

}  // namespace

void RegisterPlotView() {
  WNDCLASSW plotClass = {};
  plotClass.lpfnWndProc = PlotViewProcedure;
  plotClass.hInstance = ::GetModuleHandleW(nullptr);
  plotClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  plotClass.lpszClassName = kPlotViewClass;
  ::RegisterClassW(&plotClass);  // fails harmlessly when the class is there already
}

void ShowPlotCell(HWND view, const plot::Figure& figure, std::optional<std::size_t> cell) {
  if (view == nullptr)
    return;
  if (cell && *cell >= figure.cells.size())
    cell.reset();
  // The copy is made before the old one is deleted: if memory runs out here, the control still
  // holds what it showed.
  auto shown = std::make_unique<Shown>(Shown{figure, cell});
  delete ShownOf(view);
  ::SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shown.release()));
  const std::string title =
      cell && !figure.cells[*cell].labels.empty() ? figure.cells[*cell].labels.front().text : "";
  ::SetWindowTextW(view, Wide(title).c_str());
  ::InvalidateRect(view, nullptr, FALSE);
}

}  // namespace zendrik::win32
