#include "app-win32/TextProgram.h"

// Needs the types of windows.h, so they come after it.
#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "app-win32/WindowText.h"

namespace zendrik::win32 {

namespace {

constexpr wchar_t kTextClass[] = L".txt";

bool Associated(ASSOCSTR what) {
  std::vector<wchar_t> buffer(kLongPathRoom);
  DWORD length = kLongPathRoom;
  return SUCCEEDED(::AssocQueryStringW(ASSOCF_NOTRUNCATE, what, kTextClass, nullptr, buffer.data(),
                                       &length)) &&
         buffer[0] != L'\0';
}

// The shell may hand the request to an extension in this thread; it expects COM there.
class ComForThisCall {
 public:
  ComForThisCall()
      : m_initialized(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComForThisCall() {
    if (m_initialized)
      ::CoUninitialize();
  }
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;

 private:
  bool m_initialized;
};

}  // namespace

bool TextFilesHaveAProgram() {
  // Asked first because a shell with no handler for the class may start the file itself.
  return Associated(ASSOCSTR_COMMAND) || Associated(ASSOCSTR_DELEGATEEXECUTE) ||
         Associated(ASSOCSTR_DDECOMMAND);
}

ViewResult OpenInTextProgram(HWND owner, const std::string& path) {
  if (!TextFilesHaveAProgram())
    return {ViewOutcome::kNoTextProgram, std::string()};
  const ComForThisCall com;
  const std::wstring file = Wide(path);
  SHELLEXECUTEINFOW request = {};
  request.cbSize = sizeof(request);
  // The class decides the program, not the file's name; the call returns once the program has
  // been started (not when it ends), and failures come back as errors rather than system boxes.
  request.fMask = SEE_MASK_CLASSNAME | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  request.hwnd = owner;
  request.lpVerb = nullptr;  // the class's default verb, "open" where it names none
  request.lpFile = file.c_str();
  request.lpClass = kTextClass;
  request.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&request))
    return {ViewOutcome::kOpened, std::string()};
  const DWORD error = ::GetLastError();
  if (error == ERROR_NO_ASSOCIATION)
    return {ViewOutcome::kNoTextProgram, std::string()};
  return {ViewOutcome::kNotStarted, SystemReason(error)};
}

}  // namespace zendrik::win32
