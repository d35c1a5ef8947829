/*
 * Prepares the process, registers the program's parts and only then makes the App object, whose
 * result becomes the exit code.
 */
#include "app/App.h"
#include "app/ProgramParts.h"
#include "platform/framework/Resources.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"

int main(int argc, char** argv) {
  framework::setProgramPath(argc > 0 ? argv[0] : "");
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::KeptUnlessRoot);
  registerProgramParts();
  App app(argc, argv);
  const int32_t handedOver = app.becomeSingleInstance();
  // A negative answer lets this process go on; zero or more ends it with that code.
  if (handedOver >= 0) return handedOver;
  return app.run();
}
