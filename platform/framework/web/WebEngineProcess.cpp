/*
 * Settles the web engine's environment settings, shared OpenGL contexts and link schemes, all of
 * which must be in place before the application object is made.
 */
#include "platform/framework/web/WebEngineProcess.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>

#include "platform/framework/web/HTMLViewer.h"

namespace framework::web {

void prepareWebEngineProcess(EngineSandbox sandbox) {
  const bool off = sandbox == EngineSandbox::Off;
  if (off || geteuid() == 0) {
    // Zero makes setenv keep a value that is already set.
    const int replace = off ? 1 : 0;
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", replace);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing", replace);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  registerViewerSchemes();
}

}  // namespace framework::web
