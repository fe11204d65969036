// Memory follows what a coefficients file holds, not the counts it claims: the reader runs in a
// child process whose address space is too small for a list sized from the claims.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <sstream>
#include <string>

#include "coeftext/CoefficientReader.h"
#include "coeftext/PolynomialFixtures.h"
#include "coeftext/Results.h"
#include "support/Sanitizers.h"

namespace zendrik {
namespace {

constexpr rlim_t kAddressSpace = rlim_t{256} << 20;

// What the child reports through its exit status.
enum Verdict : int {
  kAsExpected = 0,
  kWrongResult = 1,
  kWrongReason = 2,   // for instance "out of memory": the list was sized from the claim
  kListTooLarge = 3,  // room was made for pairs the file does not hold
  kWrongPairs = 4,
  kLimitNotInForce = 5,  // the limit did not stop a 512 MiB allocation
  kNoLimit = 6,
};

const char* Describe(int verdict) {
  switch (verdict) {
    case kAsExpected:
      return "as expected";
    case kWrongResult:
      return "wrong result code";
    case kWrongReason:
      return "stopped for another reason (ran out of memory?)";
    case kListTooLarge:
      return "the pair list was sized from the count";
    case kWrongPairs:
      return "wrong pairs";
    case kLimitNotInForce:
      return "the address-space limit is not in force";
    case kNoLimit:
      return "setrlimit failed";
    default:
      return "the child died";
  }
}

struct LimitedCase {
  const char* name;
  std::string text;
  int result;
  std::string reason;
  std::size_t maxPairCapacity;
  std::size_t forwardCoefficients = 0;  // of the first pair, when the read succeeds
};

int ReadUnderTheLimit(const LimitedCase& c) {
  const rlimit limit{kAddressSpace, kAddressSpace};
  if (::setrlimit(RLIMIT_AS, &limit) != 0)
    return kNoLimit;
  if (char* big = new (std::nothrow) char[std::size_t{512} << 20]) {
    delete[] big;
    return kLimitNotInForce;
  }
  Configuration configuration = WithProbes({3});
  std::istringstream text(c.text);
  ReadDiagnostics diagnostics;
  if (ReadCoefficients(configuration, text, &diagnostics) != c.result)
    return kWrongResult;
  if (diagnostics.reason != c.reason)
    return kWrongReason;
  if (configuration.polynomialPairs.capacity() > c.maxPairCapacity)
    return kListTooLarge;
  if (c.result == read_result::kRead &&
      configuration.polynomialPairs.at(0).forward.coefficients.size() != c.forwardCoefficients) {
    return kWrongPairs;
  }
  return kAsExpected;
}

// Runs the read in a child process under the limit and returns the child's verdict.
int InChild(const LimitedCase& c) {
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(ReadUnderTheLimit(c));
  if (child < 0)
    return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += line;
  return text;
}

const char* const kOnePair = "3 0 100 1 5\n3 0 1 1 7\n";

TEST(AddressSpace, MemoryFollowsTheFileNotItsCounts) {
#ifdef ZENDRIK_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  const LimitedCase cases[] = {
      {"ClaimedPairsFarBeyondMemory", std::string("2000000000\n") + kOnePair,
       read_result::kBadFormat, "the file ends before the forward line of pair 2", 16},
      // 96 MB of pairs would fit under the limit, but have no business being there.
      {"ClaimedPairsWithinMemory", std::string("999999\n") + kOnePair, read_result::kBadFormat,
       "the file ends before the forward line of pair 2", 16},
      {"CoefficientCountAboveTheLimit", "1\n3 0 100 1000001 5\n3 0 1 1 7\n",
       read_result::kBadFormat, "the forward coefficient count 1000001 of pair 1 is above 1000000",
       16},
      // The largest counts allowed are filled in by the repeat rule, as the format says.
      {"LargestCoefficientCounts", "1\n3 0 100 999999 5 6\n3 0 1 1000000 7\n", read_result::kRead,
       "", 16, 999999},
      // Exactly the most a file may hold.
      {"AsManyCoefficientsAsAFileMayHold", "2\n" + Repeated("3 0 1 1000000 1\n", 4),
       read_result::kRead, "", 16, 1000000},
      // Every line within its own limit, but together some 200 bytes of text claim 1.6 GB.
      {"ManyLargestCoefficientCounts", "100\n" + Repeated("3 0 1 1000000 1\n", 200),
       read_result::kBadFormat, "the coefficient counts of the file add up to more than 4000000",
       16},
  };
  for (const LimitedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int verdict = InChild(c);
    EXPECT_EQ(verdict, kAsExpected) << Describe(verdict);
  }
}

}  // namespace
}  // namespace zendrik
