#pragma once

// A file-layer call that fails after the file was opened must throw the FileError that names
// the file and the system's reason; tests inject EIO.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <system_error>

#include "fileio/FileError.h"

namespace zendrik::testing {

// Runs `action` and expects it to throw that error for `path`, and for `verb` when one is given.
template <class Action>
void ExpectIoError(Action&& action, const std::string& path, std::string_view verb = {}) {
  try {
    action();
    ADD_FAILURE() << "the failure was not reported";
  } catch (const fileio::FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), std::errc::io_error);
    if (!verb.empty()) {
      EXPECT_EQ(error.verb(), verb);
    }
  }
}

}  // namespace zendrik::testing
