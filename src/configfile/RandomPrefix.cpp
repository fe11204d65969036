/*
 * Draws from a generator seeded once per process, and draws again while the number equals the
 * previous one.
 */
#include "configfile/RandomPrefix.h"

#include <random>

namespace zendrik {

namespace {
constexpr std::uint32_t kLargestPrefix = 32767;
}  // namespace

std::uint32_t NextRandomPrefix() {
  static std::minstd_rand generator{std::random_device{}()};
  // Starts outside the drawn range, so the first draw is accepted.
  static std::uint32_t previous = kLargestPrefix + 1;
  std::uniform_int_distribution<std::uint32_t> draw(0, kLargestPrefix);
  std::uint32_t prefix;
  do {
    prefix = draw(generator);
  } while (prefix == previous);
  previous = prefix;
  return prefix;
}

}  // namespace zendrik
