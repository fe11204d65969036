#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "fileio/Files.h"
#include "support/TempDir.h"

namespace zendrik::fileio {
namespace {

using testing::IsReadOnly;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xff};

TEST(ReadWholeFile, ReadsEveryByteOrReportsThatItCannotOpen) {
  TempDir dir;
  WriteBytes(dir / "a", kNew);
  EXPECT_EQ(ReadWholeFile(dir / "a"), kNew);
  WriteBytes(dir / "empty", {});
  EXPECT_EQ(ReadWholeFile(dir / "empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(ReadWholeFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);  // a folder is not a file
}

TEST(ReadWholeFile, ReadsDevicesUntilTheirEnd) {
  EXPECT_EQ(ReadWholeFile("/dev/null"), std::vector<std::uint8_t>{});
}

TEST(ReadWholeFile, RefusesWhatIsLargerThanItsLimit) {
  TempDir dir;
  WriteBytes(dir / "a", kNew);
  EXPECT_EQ(ReadWholeFile(dir / "a", kNew.size()), kNew);  // exactly at the limit
  for (const std::string& path : {dir / "a", std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    try {
      ReadWholeFile(path, kNew.size() - 1);  // /dev/zero never ends
      FAIL() << "read beyond the limit";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), std::errc::file_too_large);
      EXPECT_EQ(error.path(), path);
    }
  }
}

TEST(ReplaceFile, CreatesOrReplacesWithTheRequestedPermissions) {
  TempDir dir;
  ASSERT_TRUE(ReplaceFile(dir / "a", kNew, Permissions::kReadOnly));
  EXPECT_EQ(ReadBytes(dir / "a"), kNew);
  EXPECT_TRUE(IsReadOnly(dir / "a"));

  // A read-only file is replaced all the same, and the new one is read-only too.
  ASSERT_TRUE(ReplaceFile(dir / "a", kOld, Permissions::kReadOnly));
  EXPECT_EQ(ReadBytes(dir / "a"), kOld);
  EXPECT_TRUE(IsReadOnly(dir / "a"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});

  // A replaced file keeps its own permissions.
  WriteBytes(dir / "b", kOld);
  ::chmod((dir / "b").c_str(), 0640);
  ASSERT_TRUE(ReplaceFile(dir / "b", kNew, Permissions::kKeep));
  struct stat status {};
  ::stat((dir / "b").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  // Unless the file is to become read-only, a file its owner protected is not replaced.
  ::chmod((dir / "b").c_str(), 0444);
  EXPECT_FALSE(ReplaceFile(dir / "b", kOld, Permissions::kKeep));
  EXPECT_EQ(ReadBytes(dir / "b"), kNew);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceFile, ReportsWhatCannotBeCreated) {
  TempDir dir;
  EXPECT_FALSE(ReplaceFile(dir / "no/such/folder/a", kNew, Permissions::kKeep));
  EXPECT_FALSE(ReplaceFile(dir.path(), kNew, Permissions::kKeep));  // a folder stays a folder
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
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
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// Every step of a replacement fails once. Up to the rename the old file stays intact and nothing
// is left; after it, the new file stands and only the folder's flush, which makes the rename
// survive a power cut, was missed.
TEST(ReplaceFile, AnyFailingStepLeavesTheOldOrTheNewFile) {
  std::vector<Step> steps;
  {
    TempDir dir;
    FaultInjection record(0);
    ASSERT_TRUE(ReplaceFile(dir / "a", kNew, Permissions::kReadOnly));
    steps = record.steps();
  }
  const std::vector<Step> expected = {Step::kOpen,  Step::kWrite,  Step::kFsync, Step::kPermissions,
                                      Step::kClose, Step::kRename, Step::kOpen,  Step::kFsync,
                                      Step::kClose};  // the folder
  ASSERT_EQ(steps, expected);

  bool renamed = false;
  for (std::size_t failAt = 1; failAt <= steps.size(); ++failAt) {
    SCOPED_TRACE(::testing::Message() << "step " << failAt << ", " << StepName(steps[failAt - 1]));
    TempDir dir;
    WriteBytes(dir / "a", kOld);
    FaultInjection fault(static_cast<int>(failAt));
    if (renamed) {
      EXPECT_TRUE(ReplaceFile(dir / "a", kNew, Permissions::kReadOnly));
    } else if (steps[failAt - 1] == Step::kOpen) {
      EXPECT_FALSE(ReplaceFile(dir / "a", kNew, Permissions::kReadOnly));
    } else {
      EXPECT_THROW(ReplaceFile(dir / "a", kNew, Permissions::kReadOnly), FileError);
    }
    EXPECT_EQ(ReadBytes(dir / "a"), renamed ? kNew : kOld);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});
    renamed = renamed || steps[failAt - 1] == Step::kRename;
  }
}

TEST(ReadWholeFile, AFailedReadOrCloseThrowsWithThePath) {
  TempDir dir;
  WriteBytes(dir / "a", kNew);
  for (int failAt : {2, 3}) {  // open, read, close
    FaultInjection fault(failAt, EIO);
    try {
      ReadWholeFile(dir / "a");
      FAIL() << "step " << failAt << " failed silently";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), dir / "a");
      EXPECT_EQ(error.reason(), std::errc::io_error);
    }
  }
  FaultInjection failOpen(1, EACCES);
  EXPECT_EQ(ReadWholeFile(dir / "a"), std::nullopt);
}

}  // namespace
}  // namespace zendrik::fileio
