#pragma once

#include <cstdint>

namespace zendrik {

// The number stored ahead of each written body: pseudo-random from 0 to 32767, and never the
// same twice in a row, so two saves of one model always give two different files.
std::uint32_t NextRandomPrefix();

}  // namespace zendrik
