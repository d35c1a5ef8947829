// Test entry of the recent-items tests: a recording framework application
// on the offscreen platform.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/storage/recent/RecordingApplication.h"

namespace {
RecordingApplication* application = nullptr;
}

RecordingApplication& recordingApplication() { return *application; }

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("MERROWICK_RESOURCES", MERROWICK_TEST_RESOURCES, 0);
  setenv("MERROWICK_FIXTURES", MERROWICK_TEST_FIXTURES, 0);
  testing::InitGoogleTest(&argc, argv);
  RecordingApplication app(argc, argv);
  application = &app;
  return RUN_ALL_TESTS();
}
