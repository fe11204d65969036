#pragma once

// Windows only: the system's error codes as std::error_code, with the system's own wording
// (FormatMessageW) and the errno condition each one means. Internal to fileio.

#include <system_error>

namespace zendrik::fileio::win32 {

const std::error_category& WindowsCategory();

// The errno value that stands for a Windows error code in the shared code of the layer.
int ErrnoFor(unsigned long code);

// Records a failed system call: sets errno and remembers the Windows code for Reason; returns -1.
int Fail(unsigned long code);
// Forgets the last recorded failure (an injected failure has no Windows code).
void ForgetFailure();
// The Windows code of the last failure, when errno still holds what it was mapped to.
std::error_code LastFailure(int error);

}  // namespace zendrik::fileio::win32
