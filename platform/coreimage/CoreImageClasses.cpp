/*
 * Runs the registration function of each class, colours first and filters last, behind one local
 * static.
 */
#include "platform/coreimage/CoreImageClasses.h"

#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIImage.h"
#include "platform/coreimage/CIVector.h"

namespace coreimage {

void registerCoreImageClasses() {
  // The language runs this initialiser once even when threads race here; the others wait for it.
  static const bool registered = [] {
    registerColorClass();
    registerImageClass();
    registerContextClass();
    registerVectorClass();
    registerFilterClass();
    return true;
  }();
  (void)registered;
}

}  // namespace coreimage
