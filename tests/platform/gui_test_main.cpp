// Test entry for GUI tests: a QApplication on the offscreen platform (unless
// another platform was asked for) at a device pixel ratio of 1, with Korvan's
// resources installed and settings of this process's own, then every
// GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "korvan_resources.h"

int main(int argc, char** argv) {
  // What a test remembers (a pace, a plot's axes, a colour scale) stays in
  // this process: CTest runs every case as a process of its own, many at
  // once, and none may read a choice another has just made.
  const QTemporaryDir settings(QDir::tempPath() + "/korvan-test-settings-XXXXXX");
  if (!settings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests read pixels at one pixel per logical pixel, whatever scaling
  // the developer's desktop asks of Qt; screens of other densities come from
  // the platform's screen configuration instead.
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QApplication app(argc, argv);
  InstallKorvanResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
