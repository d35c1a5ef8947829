// Test entry of the services tests: a framework application, so that an
// exception leaving an event handler reaches the unhandled-exception hook
// as it does in the program.
#include <gtest/gtest.h>

#include "platform/framework/ui/Application.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  testing::InitGoogleTest(&argc, argv);
  framework::ui::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
