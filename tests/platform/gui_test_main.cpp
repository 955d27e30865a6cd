// Test entry for GUI tests: a QApplication on the offscreen platform (unless
// another platform was asked for) with Korvan's resources installed, then
// every GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>

#include "korvan_resources.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallKorvanResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
