#pragma once

// The result codes of loading and saving configuration files; the dialog picks its message by them.

namespace zendrik {

namespace load_result {
inline constexpr int kLoaded = 0;
inline constexpr int kBadVersion = 1;  // the body's version byte is not 20
inline constexpr int kBadTrailer =
    2;                                // the length trailer differs from the bytes read ("checksum")
inline constexpr int kTruncated = 3;  // the body ends early or cannot be read
inline constexpr int kCannotOpen = 5;  // the file cannot be opened for reading
}  // namespace load_result

namespace save_result {
inline constexpr int kSaved = 0;
inline constexpr int kCannotCreate = 4;  // the file cannot be created for writing
}  // namespace save_result

}  // namespace zendrik
