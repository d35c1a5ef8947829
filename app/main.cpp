#include "app/App.h"
#include "app/Plugins.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "elements/elementKinds.h"
#include "graphics/CoreFoundationTypes.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/imageKinds.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/Resources.h"
#include "platform/framework/web/HTMLViewer.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"
#include "platform/native/ServiceClasses.h"
#include "services/errorReporter2014r2.h"

#include <unistd.h>
#include <QCoreApplication>
#include <cstdlib>

namespace {

// The web engine refuses to start its sandbox as root; only then (never
// for a normal user) it runs without one and without the GPU.
void prepareWebEngine() {
  if (geteuid() == 0) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing", 0);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  framework::web::registerViewerSchemes();
}

}  // namespace

int main(int argc, char** argv) {
  framework::setProgramPath(argc > 0 ? argv[0] : "");
  loadPlugins();
  CoreGraphics::registerCoreFoundationTypes();
  coreimage::registerCoreImageClasses();
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  // The program's own file types come before the image type sets.
  jollipostFormats::init();
  ImagesReadableMac::init();
  ImagesWritableMac::init();
  // From here on an exception that leaves an event handler, a timer action
  // or a thread opens a report window.
  errorReporter2014r2::install();
  prepareWebEngine();
  App app(argc, argv);
  const int32_t handedOver = app.becomeSingleInstance();
  if (handedOver >= 0) return handedOver;
  return app.run();
}
