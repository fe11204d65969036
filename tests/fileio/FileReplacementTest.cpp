#include <gtest/gtest.h>

#include "fileio/FaultInjection.h"
#include "fileio/FileReplacement.h"
#include "support/IoError.h"
#include "support/TempDir.h"

namespace zendrik::fileio {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kFirst = {'n', 'e', 'w', 0};
const Bytes kSecond = {0xff, 'x'};
const Bytes kBoth = {'n', 'e', 'w', 0, 0xff, 'x'};

// What the folder holds besides the temporary file of a replacement in progress.
std::vector<std::string> VisibleNames(const TempDir& dir) {
  std::vector<std::string> names;
  for (const std::string& name : dir.Names()) {
    if (name.front() != '.')
      names.push_back(name);
  }
  return names;
}

// Until the commit the target keeps its content; then the pieces appear, in order, at once.
TEST(FileReplacement, CommitMakesThePiecesAppear) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a file" : "new name");
    TempDir dir;
    if (existing)
      WriteBytes(dir / "a", kOld);
    auto file = FileReplacement::Begin(dir / "a", Permissions::kKeep);
    ASSERT_TRUE(file);
    file->Write(kFirst);
    file->Write({});
    file->Write(kSecond);
    EXPECT_EQ(dir.Names().size(), existing ? 2u : 1u);  // the target and the temporary file
    if (existing) {
      EXPECT_EQ(ReadBytes(dir / "a"), kOld);
      EXPECT_EQ(VisibleNames(dir), std::vector<std::string>{"a"});
    } else {
      EXPECT_EQ(VisibleNames(dir), std::vector<std::string>{});
    }
    file->Commit();
    EXPECT_EQ(ReadBytes(dir / "a"), kBoth);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});
  }
}

// Abandoned after its writes, or after a write that failed, a replacement leaves the folder as
// it found it.
TEST(FileReplacement, WithoutACommitNothingChanges) {
  for (bool existing : {false, true}) {
    for (bool failing : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (existing ? "over a file" : "new name")
                                        << (failing ? ", second write fails" : ""));
      TempDir dir;
      if (existing)
        WriteBytes(dir / "a", kOld);
      {
        auto file = FileReplacement::Begin(dir / "a", Permissions::kReadOnly);
        ASSERT_TRUE(file);
        FaultInjection fault(failing ? 2 : 0, EIO);
        file->Write(kFirst);
        if (failing) {
          testing::ExpectIoError([&] { file->Write(kSecond); }, dir / "a");
        } else {
          file->Write(kSecond);
        }
      }
      if (existing) {
        EXPECT_EQ(ReadBytes(dir / "a"), kOld);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});
      } else {
        EXPECT_EQ(dir.Names(), std::vector<std::string>{});
      }
    }
  }
}

// The temporary file belongs to whichever object holds the replacement now.
TEST(FileReplacement, AMovedReplacementKeepsItsTemporaryFile) {
  TempDir dir;
  auto file = FileReplacement::Begin(dir / "a", Permissions::kKeep);
  ASSERT_TRUE(file);
  file->Write(kFirst);
  FileReplacement moved(std::move(*file));
  file.reset();
  EXPECT_EQ(dir.Names().size(), 1u) << "the moved-from object removed the temporary file";
  moved.Write(kSecond);
  moved.Commit();
  EXPECT_EQ(ReadBytes(dir / "a"), kBoth);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});

  {
    auto abandoned = FileReplacement::Begin(dir / "b", Permissions::kKeep);
    ASSERT_TRUE(abandoned);
    FileReplacement holder(std::move(*abandoned));
    abandoned.reset();
    holder.Write(kFirst);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace zendrik::fileio
