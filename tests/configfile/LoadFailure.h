#pragma once

// A load whose file layer fails after the file was opened must throw the FileError that names
// the file and the system's reason; tests inject EIO.

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "configfile/ConfigurationFile.h"
#include "fileio/FileError.h"

namespace zendrik::testing {

inline void ExpectLoadThrowsIoError(const std::string& path) {
  Configuration configuration;
  try {
    LoadConfigurationFile(configuration, path);
    FAIL() << "the failure was not reported";
  } catch (const fileio::FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), std::errc::io_error);
  }
}

}  // namespace zendrik::testing
