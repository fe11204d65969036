#include "app-win32/MainDialog.h"

#include <string>

#include "app-win32/ResourceIds.h"
#include "app-win32/SmallDialogs.h"
#include "app-win32/TextFit.h"
#include "app-win32/WindowProcedure.h"
#include "app-win32/WindowText.h"

namespace zendrik {

namespace {

constexpr WPARAM kSystemCommandMask = 0xFFF0;

HICON LoadApplicationIcon(int widthMetric, int heightMetric) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZENDRIK),
                                         IMAGE_ICON, ::GetSystemMetrics(widthMetric),
                                         ::GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

std::wstring LoadResourceString(UINT id) {
  const wchar_t* text = nullptr;
  // With a zero buffer size the call hands out the read-only resource text itself.
  const int length =
      ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

CMainDialog::CMainDialog(DialogServices& services)
    : MainDialogCommands(services),
      m_hIcon(LoadApplicationIcon(SM_CXICON, SM_CYICON)),
      m_smallIcon(LoadApplicationIcon(SM_CXSMICON, SM_CYSMICON)) {}

CMainDialog::~CMainDialog() {
  if (m_hIcon != nullptr)
    ::DestroyIcon(m_hIcon);
  if (m_smallIcon != nullptr)
    ::DestroyIcon(m_smallIcon);
}

INT_PTR CMainDialog::DoModal(HWND parent) {
  const INT_PTR result = ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MAIN),
                                           parent, DialogProcedure, reinterpret_cast<LPARAM>(this));
  m_window = nullptr;
  return result;
}

INT_PTR CALLBACK CMainDialog::DialogProcedure(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<CMainDialog*>(lParam)->m_window = dialog;
  }
  auto* self = reinterpret_cast<CMainDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr)
    return FALSE;
  return win32::GuardedDialogCall(dialog,
                                  [&] { return self->HandleMessage(message, wParam, lParam); });
}

INT_PTR CMainDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam);
    case WM_PAINT:
      return OnPaint();
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      (void)lParam;
      return FALSE;
  }
}

bool CMainDialog::OnInitDialog() {
  win32::WidenToFitTexts(m_window);
  UpdateData();
  AddSystemMenuItems();
  ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
  LoadLastPath();
  UpdateData();
  return true;  // the system puts the focus on the first tab stop
}

void CMainDialog::AddSystemMenuItems() {
  HMENU menu = ::GetSystemMenu(m_window, FALSE);
  if (menu == nullptr)
    return;
  const std::wstring about = LoadResourceString(IDS_ABOUT_ITEM);
  if (about.empty())
    return;
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, IDM_ABOUT, about.c_str());
  // Linux has Check Coefficients beside About in its context menu; here it follows About.
  const std::wstring check = LoadResourceString(IDS_CHECK_ITEM);
  if (!check.empty())
    ::AppendMenuW(menu, MF_STRING, IDM_CHECK_COEFFICIENTS, check.c_str());
}

bool CMainDialog::OnSysCommand(WPARAM commandId) {
  switch (commandId & kSystemCommandMask) {
    case IDM_ABOUT:
      win32::ShowAboutDialog(m_window);
      return true;
    case IDM_CHECK_COEFFICIENTS:
      RunCommand([this] { OnCheckCoefficients(); });
      return true;
    default:
      return false;  // move, close, restore: the system's own handling
  }
}

bool CMainDialog::OnPaint() {
  if (!::IsIconic(m_window))
    return false;
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_window, &paint);
  ::SendMessageW(m_window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const int iconWidth = ::GetSystemMetrics(SM_CXICON);
  const int iconHeight = ::GetSystemMetrics(SM_CYICON);
  RECT client;
  ::GetClientRect(m_window, &client);
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  ::DrawIcon(dc, x, y, m_hIcon);
  ::EndPaint(m_window, &paint);
  return true;
}

void CMainDialog::OnCommand(int id, int notification) {
  switch (id) {
    case IDOK:  // "Convert", also Enter
      RunCommand([this] { MainDialogCommands::OnOK(); });
      break;
    case IDCANCEL:  // "Done", Escape, the close box
      ::EndDialog(m_window, IDCANCEL);
      break;
    case IDC_BROWSE_SOURCE:
      RunCommand([this] {
        if (BrowseSource())
          UpdateData();
      });
      break;
    case IDC_BROWSE_COEFFICIENTS:
      RunCommand([this] {
        if (BrowseCoefficients())
          UpdateData();
      });
      break;
    case IDC_PRINT_COEFFICIENTS:
      RunCommand([this] { MainDialogCommands::OnPrintCoefficients(); });
      break;
    case IDC_SOURCE_PATH:
    case IDC_COEFFICIENTS_PATH:
      if (notification == EN_KILLFOCUS && !m_commandRunning)
        OnEditKillFocus();
      break;
    default:
      break;
  }
}

template <typename Command>
void CMainDialog::RunCommand(Command&& command) {
  if (m_commandRunning)
    return;  // a nested dialog is up; the main dialog takes no second command meanwhile
  m_commandRunning = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_commandRunning};
  RefreshIfEditHasFocus();  // Enter or a click while an edit has the focus acts on what it shows
  command();
}

void CMainDialog::OnEditKillFocus() {
  RefreshFromEdits(win32::ControlText(m_window, IDC_SOURCE_PATH),
                   win32::ControlText(m_window, IDC_COEFFICIENTS_PATH));
  UpdateData();
}

void CMainDialog::RefreshIfEditHasFocus() {
  const HWND focus = ::GetFocus();
  if (focus == ::GetDlgItem(m_window, IDC_SOURCE_PATH) ||
      focus == ::GetDlgItem(m_window, IDC_COEFFICIENTS_PATH)) {
    OnEditKillFocus();
  }
}

void CMainDialog::UpdateData() {
  win32::SetControlText(m_window, IDC_SOURCE_PATH, m_sourcePath);
  win32::SetControlText(m_window, IDC_COEFFICIENTS_PATH, m_coefficientsPath);
}

}  // namespace zendrik
