#pragma once

// A machine short of memory, for one piece of a test: the piece runs in a child process whose
// address space may grow only a little beyond what it already uses, so that a large allocation
// fails with std::bad_alloc as it would there. And inputs large enough to need more than that.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "configfile/ConfigurationFile.h"
#include "model/Configuration.h"
#include "support/Sanitizers.h"

namespace zendrik::testing {

#ifdef ZENDRIK_ADDRESS_SANITIZER
// The sanitizer's shadow memory cannot live under a lowered limit.
inline constexpr bool kCanLimitAddressSpace = false;
#else
inline constexpr bool kCanLimitAddressSpace = true;
#endif

// How much more than it uses at the start the child may take.
inline constexpr std::size_t kHeadroom = std::size_t{16} << 20;

// Exit statuses of the child besides what the piece returns.
inline constexpr int kNoLimit = 120;          // setrlimit failed
inline constexpr int kLimitNotInForce = 121;  // an allocation beyond the headroom succeeded
inline constexpr int kEscaped = 122;          // the piece let an exception escape

inline std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `piece` in a child process under the limit; its result, one of the statuses above, or -1
// when the child died (an abrupt end, as std::terminate would make).
inline int WithLittleMemory(const std::function<int()>& piece) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlim_t size = AddressSpaceInUse() + kHeadroom;
    const rlimit limit{size, size};
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
      ::_exit(kNoLimit);
    if (char* big = new (std::nothrow) char[2 * kHeadroom]) {
      delete[] big;
      ::_exit(kLimitNotInForce);
    }
    int result = kEscaped;
    try {
      result = piece();
    } catch (...) {
    }
    ::_exit(result);
  }
  if (child < 0)
    return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A configuration file whose rows of values need twice the headroom in memory once loaded.
inline void WriteLargeConfiguration(const std::string& path) {
  Configuration configuration;
  ProbeRecord probe;
  probe.name = "large";
  probe.typeCode = 2201;
  probe.needsPolynomials = true;
  constexpr std::size_t kValuesInARow = 65535;
  const std::size_t rows = 2 * kHeadroom / (kValuesInARow * sizeof(double)) + 1;
  probe.rowsA.assign(rows, ProbeRow{{}, std::vector<double>(kValuesInARow, 1.5)});
  configuration.probes.push_back(std::move(probe));
  configuration.RefreshCarriesPolynomials();
  if (SaveConfigurationFile(configuration, path) != 0)
    throw std::runtime_error("cannot write " + path);
}

// A coefficients file (its count line first) of twice the headroom: comment lines after it.
inline void WriteLargeCoefficients(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "1\n";
  const std::string comment = ";" + std::string(1022, 'c') + "\n";
  for (std::size_t written = 0; written < 2 * kHeadroom; written += comment.size())
    out << comment;
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace zendrik::testing
