// Test entry of the recent-items tests: a recording framework application
// on the offscreen platform.
#include <gtest/gtest.h>

#include "tests/storage/recent/RecordingApplication.h"
#include "tests/support/TestSupport.h"

namespace {
RecordingApplication* application = nullptr;
}

RecordingApplication& recordingApplication() { return *application; }

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  testing::InitGoogleTest(&argc, argv);
  RecordingApplication app(argc, argv);
  application = &app;
  return RUN_ALL_TESTS();
}
