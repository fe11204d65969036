#include <gtest/gtest.h>

#include <filesystem>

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

TEST(ReadWholeFile, RefusesWhatIsLargerThanItsLimit) {
  TempDir dir;
  WriteBytes(dir / "a", kNew);
  EXPECT_EQ(ReadWholeFile(dir / "a", kNew.size()), kNew);  // exactly at the limit
  try {
    ReadWholeFile(dir / "a", kNew.size() - 1);
    FAIL() << "read beyond the limit";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), std::errc::file_too_large);
    EXPECT_EQ(error.path(), dir / "a");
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

  // A replaced file keeps its own permissions (on Windows: it stays writable).
  using std::filesystem::perms;
  WriteBytes(dir / "b", kOld);
  std::filesystem::permissions(dir / "b",
                               perms::owner_read | perms::owner_write | perms::group_read);
  const perms own = std::filesystem::status(dir / "b").permissions();
  ASSERT_TRUE(ReplaceFile(dir / "b", kNew, Permissions::kKeep));
  EXPECT_EQ(std::filesystem::status(dir / "b").permissions(), own);
  EXPECT_FALSE(IsReadOnly(dir / "b"));

  // Unless the file is to become read-only, a file its owner protected is not replaced.
  std::filesystem::permissions(dir / "b",
                               perms::owner_read | perms::group_read | perms::others_read);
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
  std::vector<Step> expected = {Step::kOpen,        Step::kWrite, Step::kFsync,
                                Step::kPermissions, Step::kClose, Step::kRename};
#ifndef _WIN32
  // The folder is flushed after the rename; on Windows the move itself is written through.
  expected.insert(expected.end(), {Step::kOpen, Step::kFsync, Step::kClose});
#endif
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
