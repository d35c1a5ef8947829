#pragma once
// The test entry of a test program that shows HTML viewers: the web
// engine on the offscreen platform as a test (never a user) runs it, and
// the program's own link schemes declared, both before the application
// object is made. Each such test folder's main calls it.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/framework/web/WebEngineProcess.h"
#include "tests/support/TestSupport.h"

// Included by one test entry per program only.
#include "platform/framework/web/WebEngineSanitizerOptions.h"

namespace testing_support {

inline int runWebEngineTests(int argc, char** argv) {
  setTestEnvironmentDefaults();
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testing_support
