// Test entry of the interface tests: the application object is a framework
// application (not a plain QApplication), so that its own event dispatch is
// what the tests drive.
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "tests/platform/framework/ui/TestApplication.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  testing::InitGoogleTest(&argc, argv);
  std::vector<char*> arguments(argv, argv + argc);
  arguments.push_back(const_cast<char*>(kLaunchDocument));
  arguments.push_back(nullptr);
  int count = argc + 1;
  TestApplication app(count, arguments.data());
  return RUN_ALL_TESTS();
}
