#include "app/App.h"
#include "app/Plugins.h"
#include "elements/elementKinds.h"
#include "graphics/CoreFoundationTypes.h"
#include "images/imageKinds.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/Resources.h"
#include "platform/native/ServiceClasses.h"

int main(int argc, char** argv) {
  framework::setProgramPath(argc > 0 ? argv[0] : "");
  loadPlugins();
  CoreGraphics::registerCoreFoundationTypes();
  coreimage::registerCoreImageClasses();
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  App app(argc, argv);
  return app.run();
}
