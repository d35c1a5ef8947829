// Test entry of the application tests: the application object is the
// program's own App, with a home and XDG folders of the run's own, and the
// web engine prepared as a test (never a user) runs it.
#include <gtest/gtest.h>

#include "platform/framework/web/WebEngineProcess.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  testing_support::TempDir home;
  const std::string runtime = home.file("runtime");
  testing_support::ScopedEnv homeEnv("HOME", home.path().c_str());
  testing_support::ScopedEnv config("XDG_CONFIG_HOME", home.file("config").c_str());
  testing_support::ScopedEnv data("XDG_DATA_HOME", home.file("data").c_str());
  testing_support::ScopedEnv cache("XDG_CACHE_HOME", home.file("cache").c_str());
  testing_support::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.c_str());
  AppUnderTest app(argc, argv);
  int childExit = 0;
  if (testing_support::runChildPartIfAsked(argc, argv, childExit)) return childExit;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
