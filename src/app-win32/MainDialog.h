#pragma once

#include <windows.h>
// Needs the types of windows.h, so it comes after it.
#include <shellapi.h>

#include "app-win32/Win32DialogServices.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {

// The one window of the tool on Windows, from dialog template 102: the source and coefficients
// paths with their Browse buttons, "Convert" (the default button), "Print Coefficients" and
// "Done", the About, Check Coefficients and Make Coefficients items of the system menu. The
// paths and commands are those of MainDialogCommands; this class shows the paths and routes the
// user's actions. While it is up, it owns every window that the services open.
class CMainDialog : public MainDialogCommands {
 public:
  // `named`: the paths of the command line, which take the remembered path's place.
  explicit CMainDialog(Win32DialogServices& services, StartupPaths named = {});
  ~CMainDialog() override;

  // Shows the dialog modally; returns when "Done", Escape or the close box ended it.
  INT_PTR DoModal(HWND parent = nullptr);

  // The dialog's window while it is shown, else null.
  HWND window() const { return m_window; }

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool OnInitDialog();
  void AddSystemMenuItems();
  bool OnSysCommand(WPARAM commandId);
  bool OnPaint();
  // The window moved to a monitor of another scale: the size Windows suggests, icons drawn for
  // the new scale.
  bool OnDpiChanged(UINT dpi, const RECT& suggested);
  // Files dropped on the window, each into the field its name calls for.
  bool OnDropFiles(HDROP drop);
  void LoadIcons(UINT dpi);
  void OnCommand(int id, int notification);
  void OnEditKillFocus();
  // A command started with Enter leaves the focus in an edit, whose text would then be ignored.
  void RefreshIfEditHasFocus();
  // Copies the fields into the edits (the only direction the dialog ever copies).
  void UpdateData();
  // Runs a command on what the edits show; the edits' focus changes while its dialogs are up
  // are not the user's.
  template <typename Command>
  void RunCommand(Command&& command);

  Win32DialogServices& m_services;
  StartupPaths m_named;
  HWND m_window = nullptr;
  HWND m_previousOwner = nullptr;
  HICON m_hIcon = nullptr;
  HICON m_smallIcon = nullptr;
  bool m_commandRunning = false;
};

}  // namespace zendrik
