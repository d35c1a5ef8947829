// Entry of the journeys: the program's own start as main makes it (the
// plug-ins, the registered kinds and file types, the error reporter, the
// web engine, the application object), in a home and XDG folders of the
// run's own, with the staged resources. A child started by a journey takes
// the home its parent names in MERROWICK_JOURNEY_HOME.
#include <cstdlib>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ProgramParts.h"
#include "platform/framework/Resources.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"
#include "tests/journeys/Program.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  testing_support::setTestEnvironmentDefaults();
  std::unique_ptr<testing_support::TempDir> ownHome;
  std::string home = journey::namedHome();
  if (home.empty()) {
    ownHome = std::make_unique<testing_support::TempDir>();
    home = ownHome->path();
    setenv(journey::kHomeVariable, home.c_str(), 1);
  }
  journey::useHome(home);

  framework::setProgramPath(MERROWICK_PROGRAM);
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  registerProgramParts();
  journey::ProgramUnderTest app(argc, argv);
  int childExit = 0;
  if (testing_support::runChildPartIfAsked(argc, argv, childExit)) return childExit;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
