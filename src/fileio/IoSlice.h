#pragma once

#include <cstddef>

namespace zendrik::fileio {

// Large buffers go to the system in slices, so a failure can strike in the middle of a file.
// Internal to fileio.
inline constexpr std::size_t kIoSlice = std::size_t{1} << 20;

}  // namespace zendrik::fileio
