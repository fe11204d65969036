// The file layer on POSIX pipes and devices; tests/fileio/win32 has the Windows counterparts.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <string>

#include "fileio/FileError.h"
#include "fileio/FileReader.h"
#include "fileio/Files.h"

namespace zendrik::fileio {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(FileReader, PipesAndDevicesHaveNoLengthAndAreReadToTheirEnd) {
  auto null = FileReader::Open("/dev/null");
  ASSERT_TRUE(null);
  EXPECT_EQ(null->length(), std::nullopt);
  Bytes piece(10);
  EXPECT_EQ(null->Read(piece), 0u);

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abcde", 5), 5);
  ::close(ends[1]);
  // Opening the descriptor's path under /proc gives the reader its own descriptor on the same
  // pipe, so this must come before ends[0] is closed. The write end is closed already; if it were
  // still open, the last Read would wait for more bytes instead of returning 0.
  auto pipe = FileReader::Open("/proc/self/fd/" + std::to_string(ends[0]));
  ::close(ends[0]);
  ASSERT_TRUE(pipe);
  EXPECT_EQ(pipe->length(), std::nullopt);
  Bytes two(2);
  EXPECT_EQ(pipe->Read(two), 2u);
  EXPECT_EQ(two, (Bytes{'a', 'b'}));
  // Only three bytes are left for a buffer of ten, so the count is short.
  EXPECT_EQ(pipe->Read(piece), 3u);
  EXPECT_EQ(Bytes(piece.begin(), piece.begin() + 3), (Bytes{'c', 'd', 'e'}));
  EXPECT_EQ(pipe->Read(piece), 0u);
}

TEST(FileReader, ReadsAnEndlessDeviceUpToItsLimit) {
  // An endless device is read up to the limit, and not a byte further.
  auto zero = FileReader::Open("/dev/zero", 100);
  ASSERT_TRUE(zero);
  // Filled with ones, so that the zeros found afterwards must come from the device.
  Bytes piece(100, 1);
  EXPECT_EQ(zero->Read(piece), 100u);
  EXPECT_EQ(piece, Bytes(100, 0));
  try {
    // The 100 bytes allowed are used up, so one more must throw; a return of 0 would pass for the
    // end of the device.
    zero->Read(std::span(piece).first(1));
    FAIL() << "read beyond the limit";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), std::errc::file_too_large);
    EXPECT_EQ(error.path(), "/dev/zero");
  }
}

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xff};

TEST(ReadWholeFile, ReadsDevicesUntilTheirEnd) {
  EXPECT_EQ(ReadWholeFile("/dev/null"), std::vector<std::uint8_t>{});
}

TEST(ReadWholeFile, RefusesAnEndlessDeviceBeyondItsLimit) {
  try {
    ReadWholeFile("/dev/zero", kNew.size() - 1);
    FAIL() << "read beyond the limit";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), std::errc::file_too_large);
    EXPECT_EQ(error.path(), "/dev/zero");
  }
}

TEST(ReplaceFile, WritesDevicesInPlace) {
  EXPECT_TRUE(ReplaceFile("/dev/null", kNew, Permissions::kKeep));
  try {
    ReplaceFile("/dev/full", kNew, Permissions::kKeep);
    FAIL() << "a full device accepted the write";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), std::errc::no_space_on_device);
    EXPECT_STREQ(error.what(), "could not write \"/dev/full\": No space left on device");
  }
  // A new file renamed over the name would have left a regular file here; the mode shows that the
  // device node is still in place after the failed write.
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

}  // namespace
}  // namespace zendrik::fileio
