#pragma once

// Exit codes of zendrik-cli. Load, save and read failures exit with the result code of the
// routine that failed (1, 2, 3, 5; 4; 10 to 13), so scripts see the same numbers as the dialog's
// messages are chosen by.

namespace zendrik::exit_code {

inline constexpr int kSuccess = 0;
inline constexpr int kWriteFailure = 4;
inline constexpr int kTargetExists = 20;
inline constexpr int kTypeRefused = 21;
inline constexpr int kCurvesFailed = 30;     // some polynomial pair fails a curve check
inline constexpr int kToleranceNotMet = 30;  // fit: no pairs meet the tolerances, not even split
inline constexpr int kUsage = 64;            // as sysexits' EX_USAGE
inline constexpr int kInvalidJson = 65;      // as EX_DATAERR
inline constexpr int kBadPoints = 65;        // fit: points, or a curve, that cannot be fitted
inline constexpr int kInternalError = 70;    // as EX_SOFTWARE: a fault of the program itself
inline constexpr int kOutOfMemory = 71;      // as EX_OSERR: the system had no memory to give
inline constexpr int kIoError = 74;          // as EX_IOERR: an opened file failed

}  // namespace zendrik::exit_code
