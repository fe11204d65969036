// Why a file cannot be created, as the details of a message name it: the entry at fault and the
// system's reason, for files directly in the root folder as anywhere else.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "fileio/Diagnosis.h"

namespace zendrik::fileio {
namespace {

TEST(Diagnosis, TheFolderOfAFileDirectlyInTheRootIsTheRoot) {
  // A name that nobody keeps in the root folder.
  const std::string absent = "/zendrik-test-absent-" + std::to_string(::getpid());
  ASSERT_NE(::access(absent.c_str(), F_OK), 0) << absent << " exists";
  // As root the folder may be written, and nothing is found wrong; otherwise the folder is named.
  const bool mayWriteRoot = ::access("/", W_OK | X_OK) == 0;

  struct Case {
    const char* label;
    OpenFailure failure;
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"new file directly in the root folder", CreateFailure(absent, Permissions::kKeep),
       mayWriteRoot ? absent : "/", mayWriteRoot ? "" : "Permission denied"},
      {"new configuration file directly in the root folder",
       CreateFailure(absent, Permissions::kReadOnly), mayWriteRoot ? absent : "/",
       mayWriteRoot ? "" : "Permission denied"},
      {"new file in a missing folder of the root",
       CreateFailure(absent + "/new.txt", Permissions::kKeep), absent, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.failure.path, c.path);
    EXPECT_EQ(c.failure.reason, c.reason);
  }
}

}  // namespace
}  // namespace zendrik::fileio
