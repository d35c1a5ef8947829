// Test entry of the application tests: the application object is the
// program's own App.

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "tests/app/AppUnderTest.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  testing::InitGoogleTest(&argc, argv);
  AppUnderTest app(argc, argv);
  return RUN_ALL_TESTS();
}
