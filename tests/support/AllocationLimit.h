#pragma once

// Memory that runs short for one piece of a test, on any system: while an AllocationLimit lives,
// every request to the global operator new for more than `largest` bytes at once fails with
// std::bad_alloc, as a large allocation does on a machine short of memory. A test program that
// uses it links AllocationLimit.cpp, which replaces the global operator new and delete.

#include <cstddef>

namespace zendrik::testing {

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t largest);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace zendrik::testing
