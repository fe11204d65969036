// main() of the GUI tests: one QApplication for all tests of a process, on the offscreen
// platform, with settings of its own so that tests running side by side never share them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>

#include "support/TempDir.h"

int main(int argc, char** argv) {
  const zendrik::testing::TempDir home;
  const std::string config = home / "config";
  const std::string runtime = home / "runtime";
  ::mkdir(config.c_str(), 0700);
  ::mkdir(runtime.c_str(), 0700);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication application(argc, argv);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
