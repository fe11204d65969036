// main() of the GUI tests: one QApplication for all tests of a process, on the offscreen
// platform, with a home and settings of its own so that tests running side by side never share
// them, and the settings of whoever runs the tests are never read or written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include <QApplication>

#include "support/TempDir.h"

int main(int argc, char** argv) {
  const zendrik::testing::TempDir root;
  for (const auto& [variable, folder] : {std::pair{"HOME", "home"},
                                         {"XDG_CONFIG_HOME", "config"},
                                         {"XDG_DATA_HOME", "data"},
                                         {"XDG_CACHE_HOME", "cache"},
                                         {"XDG_STATE_HOME", "state"},
                                         {"XDG_RUNTIME_DIR", "runtime"}}) {
    const std::string path = root / folder;
    ::mkdir(path.c_str(), 0700);
    qputenv(variable, QByteArray::fromStdString(path));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication application(argc, argv);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
