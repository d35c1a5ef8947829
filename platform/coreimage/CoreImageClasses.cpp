#include "platform/coreimage/CoreImageClasses.h"

#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/CIImage.h"

namespace coreimage {

void registerCoreImageClasses() {
  static const bool registered = [] {
    registerColorClass();
    registerImageClass();
    registerContextClass();
    return true;
  }();
  (void)registered;
}

}  // namespace coreimage
