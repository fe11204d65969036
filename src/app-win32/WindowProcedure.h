#pragma once

// No exception may leave a window procedure: the system's code between it and the message loop
// knows nothing of C++ exceptions. Each procedure of this program runs its handler through here.

#include <windows.h>

namespace zendrik::win32 {

// Called inside a catch block: tells the user what ended the action, in a message box.
void ReportEscapedFailure(HWND window) noexcept;

template <typename Handler>
INT_PTR GuardedDialogCall(HWND window, Handler&& handler) noexcept {
  try {
    return handler();
  } catch (...) {
    ReportEscapedFailure(window);
    return TRUE;
  }
}

}  // namespace zendrik::win32
