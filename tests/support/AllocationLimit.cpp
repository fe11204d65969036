#include "support/AllocationLimit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The largest request that may succeed. Tests run in one thread, so a plain variable will do.
std::size_t largestAllowed = std::numeric_limits<std::size_t>::max();

}  // namespace

namespace zendrik::testing {

AllocationLimit::AllocationLimit(std::size_t largest) {
  largestAllowed = largest;
}

AllocationLimit::~AllocationLimit() {
  largestAllowed = std::numeric_limits<std::size_t>::max();
}

}  // namespace zendrik::testing

// The plain and the nothrow forms with the deletes that free what they return; the array forms
// of the library call these. Under AddressSanitizer the array forms stay the sanitizer's own, in
// pairs, so every block is still freed the way it was allocated.
void* operator new(std::size_t size) {
  if (size > largestAllowed)
    throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size))
    return block;
  throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
