#pragma once

// Drives the real dialogs of the program in the test's own thread, as a user would: each dialog
// that comes up (the main dialog, a file dialog, a message box, the About box...) is handed to
// the next step, in order; an idle step runs once the main dialog is usable again after a
// command. Steps act by posting what a click or a key would send, so every modal loop keeps
// running. A dialog that no step was written for fails the test and is closed; so is anything
// left up after a time limit, so nothing hangs.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zendrik::testing {

class DialogDriver {
 public:
  using Step = std::function<void(HWND dialog)>;

  DialogDriver();
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // The next dialog that comes up.
  DialogDriver& OnDialog(Step step);
  // Once the first dialog (the main one) takes input again and nothing else is up.
  DialogDriver& WhenIdle(Step step);

  // Every dialog that came up, in order, by its title; for a failure's message.
  const std::vector<std::string>& seen() const { return m_seen; }

 private:
  static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Poll();
  void CloseEverything();

  struct Pending {
    bool idle = false;
    Step step;
  };
  HHOOK m_hook = nullptr;
  UINT_PTR m_timer = 0;
  std::deque<HWND> m_created;
  std::deque<Pending> m_steps;
  HWND m_first = nullptr;
  std::vector<std::string> m_seen;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_inPoll = false;
};

// --- what a user does and sees ------------------------------------------------------------

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

std::string Text(HWND window);
std::wstring WideText(HWND window);
std::string ControlText(HWND dialog, int id);
std::string ClassName(HWND window);
// The text of a message box (its static text that is not an icon).
std::string MessageText(HWND box);
std::wstring WideMessageText(HWND box);

// Types into an edit: the focus goes there and its text is replaced.
void Type(HWND dialog, int id, const std::string& text);
// A click on a button: the focus moves to it, then it is pressed.
void Click(HWND dialog, int id);
// A key pressed on the window that has the focus (Enter, Escape), through the dialog manager.
void PressKey(UINT key);

// The texts of a report list-view's cells, row by row.
std::vector<std::vector<std::string>> ListViewCells(HWND list);

// Puts text on the clipboard, as copying in a spreadsheet does.
void PutOnClipboard(const std::string& text);
// A key sent to a window as the keyboard delivers it while it has the focus, with Ctrl held down
// when asked; returns once the window has handled it.
void SendKey(HWND window, UINT key, bool control = false);

// Runs a program (its path as wine sees it, its arguments quoted where they need it) to its
// end; its exit status, or -1 when it did not start.
int RunProgram(const std::wstring& commandLine);

// A file dialog's name box, as shown, and typing a name into it and pressing its OK button.
std::string FileNameShown(HWND fileDialog);
void ChooseFileName(HWND fileDialog, const std::string& name);
void ChooseFileName(HWND fileDialog, const std::wstring& name);
void CancelFileDialog(HWND fileDialog);

}  // namespace zendrik::testing
