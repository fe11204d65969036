#pragma once

// ZENDRIK_ADDRESS_SANITIZER is 1 in a build with the address sanitizer, which reserves more
// address space than the tests that limit it allow.

#if defined(__SANITIZE_ADDRESS__)
#define ZENDRIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENDRIK_ADDRESS_SANITIZER 1
#endif
#endif
