#include "app/App.h"
#include "app/ProgramParts.h"
#include "platform/framework/Resources.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"

#include <unistd.h>
#include <QCoreApplication>
#include <cstdlib>

namespace {

// The web engine refuses to start its sandbox as root; only then (never
// for a normal user) it runs without one and without the GPU.
void letRootRunTheWebEngine() {
  if (geteuid() != 0) return;
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing", 0);
}

}  // namespace

int main(int argc, char** argv) {
  framework::setProgramPath(argc > 0 ? argv[0] : "");
  letRootRunTheWebEngine();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  registerProgramParts();
  App app(argc, argv);
  const int32_t handedOver = app.becomeSingleInstance();
  if (handedOver >= 0) return handedOver;
  return app.run();
}
