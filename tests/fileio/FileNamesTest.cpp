// Where a file's own name begins and its extension, for paths of either system as users type
// them.

#include <gtest/gtest.h>

#include <string>

#include "fileio/FileNames.h"

namespace zendrik::fileio {
namespace {

struct NameCase {
  const char* path;
  std::size_t nameStart;
  const char* extension;
};

void ExpectParts(const NameCase& c) {
  SCOPED_TRACE(c.path);
  EXPECT_EQ(FileNameStart(c.path), c.nameStart);
  EXPECT_EQ(FileExtension(c.path), c.extension);
}

TEST(FileNames, EitherSlashEndsTheFolderOnEverySystem) {
  const NameCase cases[] = {
      {"", 0, ""},
      {"a.kvr", 0, ".kvr"},
      {"testkvr", 0, ""},
      {".kvr", 0, ".kvr"},
      {"/home/anna/a.b.kvr", 11, ".kvr"},
      {"/home/my.dir/testkvr", 13, ""},
      {"C:\\my.dir\\testkvr", 10, ""},
      {"C:\\data\\a.KVR", 8, ".KVR"},
      {"\\\\server\\share.d\\new", 17, ""},
      {"mixed.d/b.e\\c", 12, ""},
      {"folder.d\\", 9, ""},
      {"name.", 0, "."},
  };
  for (const NameCase& c : cases)
    ExpectParts(c);
}

TEST(FileNames, ADriveColonEndsTheFolderOnlyOnWindows) {
#ifdef _WIN32
  const NameCase cases[] = {
      {"C:a.kvr", 2, ".kvr"}, {"c:testkvr", 2, ""}, {"C:", 2, ""}, {"1:a.kvr", 0, ".kvr"}};
#else
  // A colon is part of a name here: "C:a.kvr" is one name in the current folder.
  const NameCase cases[] = {{"C:a.kvr", 0, ".kvr"}, {"C:x.d/testkvr", 6, ""}};
#endif
  for (const NameCase& c : cases)
    ExpectParts(c);
}

}  // namespace
}  // namespace zendrik::fileio
