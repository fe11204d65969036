// A load holds a piece of the file at a time, never the whole file: a file far larger than the
// memory left to the loader still loads. The load runs in a child process whose address space
// has only a little room beyond what it uses already, too little to hold the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "GoldenBytes.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "configfile/Scrambler.h"
#include "support/LittleMemory.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::Bytes;
using testing::TempDir;

constexpr std::size_t kFileSize = 3 * testing::kHeadroom;

// What the load reports through the child's exit status.
enum Verdict : int {
  kAsExpected = 0,
  kWrongResult = 1,
  kOutOfMemory = 2,
};

const char* Describe(int verdict) {
  switch (verdict) {
    case kAsExpected:
      return "as expected";
    case kWrongResult:
      return "wrong result code or model";
    case kOutOfMemory:
      return "out of memory: the load holds the file";
    case testing::kLimitNotInForce:
      return "the address-space limit is not in force";
    case testing::kNoLimit:
      return "setrlimit failed";
    case testing::kEscaped:
      return "the load let an exception escape";
    default:
      return "the child died";
  }
}

void Append(Bytes& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A valid file of `size` bytes whose body is one section of a tag this tool skips, holding one
// item: loaded, it is an empty model, so what the load keeps is no measure of the file.
Bytes SkippedSectionFile(std::size_t size) {
  const std::size_t framing = 4 + 1 + 2 + 4 + 4 + 2 + 4;  // prefix .. item size, end tag, trailer
  const std::size_t item = size - framing;
  Bytes file = {1, 2, 3, 4, 20};
  Append(file, 7, 2);  // a tag of no meaning here
  Append(file, 1, 4);
  Append(file, item, 4);
  file.resize(file.size() + item, 0x5A);
  Append(file, 0xFFFF, 2);
  Append(file, size - 4 - 4, 4);  // the body's bytes up to the trailer
  ScrambleBuffer(file);
  return file;
}

int Load(const std::string& path) {
  try {
    Configuration configuration;
    if (LoadConfigurationFile(configuration, path) != load_result::kLoaded ||
        !(configuration == Configuration{})) {
      return kWrongResult;
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kAsExpected;
}

TEST(LoadMemory, AFileThreeTimesTheRoomLeftLoads) {
#ifdef ZENDRIK_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  TempDir dir;
  testing::WriteBytes(dir / "large.kvr", SkippedSectionFile(kFileSize));
  const int verdict = testing::WithLittleMemory([&] { return Load(dir / "large.kvr"); });
  EXPECT_EQ(verdict, kAsExpected) << Describe(verdict);
}

}  // namespace
}  // namespace zendrik
