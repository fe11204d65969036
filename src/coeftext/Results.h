#pragma once

// The result codes of the coefficient text files, as the operations turn them into messages.

namespace zendrik {

namespace read_result {
inline constexpr int kRead = 0;
inline constexpr int kCannotOpen = 10;      // the path is empty or names nothing readable
inline constexpr int kBadFormat = 11;       // the file ends early, or the read failed
inline constexpr int kUnknownType = 12;     // a forward type equals no probe's type code
inline constexpr int kNoCoefficients = 13;  // a coefficient count is 0 (or missing and still 0)
}  // namespace read_result

namespace listing_result {
inline constexpr int kWritten = 0;
inline constexpr int kCannotWrite = 4;  // nothing could be created, or writing failed
}  // namespace listing_result

}  // namespace zendrik
