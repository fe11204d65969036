#pragma once

// The texts that the Windows dialog shows beyond the commands' messages (operations/Messages.h).

namespace zendrik::win32::texts {

// More paths on the command line than the dialog has fields.
inline constexpr char kUsage[] =
    "Usage: zendrik.exe [SOURCE.kvr] [COEFFICIENTS.txt]\n\nThe paths given fill the dialog's "
    "fields in place of the remembered source.";

// The check window's title, before the program's name.
inline constexpr wchar_t kCheckTitle[] = L"Check Coefficients - ";

// The Make Coefficients window's title, before the program's name.
inline constexpr wchar_t kMakeTitle[] = L"Make Coefficients - ";

// A file dialog that the system could not show, even with no name filled in; the reason and
// the system's code follow.
inline constexpr char kFileDialogFailed[] = "Error: the file dialog could not be shown: ";
inline constexpr char kInvalidFileName[] = "the file name is not valid";
inline constexpr char kNameTooLong[] = "the file name is too long";
inline constexpr char kDialogNotCreated[] = "the system could not create it";

}  // namespace zendrik::win32::texts
