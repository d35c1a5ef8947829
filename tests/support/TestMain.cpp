// Test entry: a QApplication on the offscreen platform, so that timers,
// fonts and widgets work in every test program.
#include <QApplication>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  QApplication app(argc, argv);
  int childExit = 0;
  if (testing_support::runChildPartIfAsked(argc, argv, childExit)) return childExit;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
