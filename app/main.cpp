#include "app/App.h"
#include "app/Plugins.h"
#include "elements/elementKinds.h"
#include "graphics/CoreFoundationTypes.h"
#include "images/imageKinds.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/Resources.h"
#include "platform/native/ServiceClasses.h"
#include "services/errorReporter2014r2.h"

int main(int argc, char** argv) {
  framework::setProgramPath(argc > 0 ? argv[0] : "");
  loadPlugins();
  CoreGraphics::registerCoreFoundationTypes();
  coreimage::registerCoreImageClasses();
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  // From here on an exception that leaves an event handler, a timer action
  // or a thread opens a report window.
  errorReporter2014r2::install();
  App app(argc, argv);
  return app.run();
}
