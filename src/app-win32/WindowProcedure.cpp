#include "app-win32/WindowProcedure.h"

#include <exception>
#include <new>
#include <string>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

constexpr char kUnexpectedFailure[] = "Error: an unexpected error has occurred: ";

std::string CurrentReason() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

void ReportEscapedFailure(HWND window) noexcept {
  try {
    const std::wstring text = Wide(kUnexpectedFailure + CurrentReason());
    ::MessageBoxW(window, text.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // Not even the message could be made: the action ends silently rather than the program.
    ::MessageBoxW(window, L"Error: an unexpected error has occurred.", L"", MB_OK | MB_ICONERROR);
  }
}

}  // namespace zendrik::win32
