/*
 * Runs the program's registrations one after another on the calling thread, each as a plain call
 * whose order is the order of the lines.
 */
#include "app/ProgramParts.h"

#include "app/Plugins.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "elements/elementKinds.h"
#include "graphics/CoreFoundationTypes.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/imageKinds.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/native/ServiceClasses.h"
#include "services/errorReporter2014r2.h"

void registerProgramParts() {
  // The answer is not used: a plug-in that fails to load does not stop the start.
  loadPlugins();
  CoreGraphics::registerCoreFoundationTypes();
  coreimage::registerCoreImageClasses();
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  jollipostFormats::init();
  ImagesReadableMac::init();
  ImagesWritableMac::init();
  errorReporter2014r2::install();
}
