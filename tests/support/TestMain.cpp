// Test entry: a QApplication on the offscreen platform, so that timers,
// fonts and widgets work in every test program.
#include <QApplication>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
