#pragma once

// A generated configuration of about the given size, shaped like a large real one: many probes
// with rows of doubles, some table and compact records, and polynomial pairs.

#include <cstddef>

#include "model/Configuration.h"

namespace zendrik::bench {

Configuration LargeConfiguration(std::size_t bodyBytes);

}  // namespace zendrik::bench
