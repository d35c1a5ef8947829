// Test entry of the application tests: the application object is the
// program's own App.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/app/AppUnderTest.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  AppUnderTest app(argc, argv);
  return RUN_ALL_TESTS();
}
