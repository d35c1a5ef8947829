/*
 * Gives the drawing layer its own colour space holder. Naming is left to the static functions of
 * CGColorSpace, so both holders name a space alike. The methods get their reference through space
 * and pass their own name for the error text.
 */
#include "graphics/CoreGraphicsColorSpace.h"

#include "graphics/CGColorSpace.h"
#include "platform/framework/Exceptions.h"

namespace cg = coregraphics;

namespace CoreGraphics {

framework::String colorSpace::displayName() const {
  return CGColorSpace::displayNameOf(space("CoreGraphics.colorSpace.displayName"));
}

framework::String colorSpace::name() const { return CGColorSpace::nameOf(space("CoreGraphics.colorSpace.name")); }

int32_t colorSpace::NumberOfComponents() const {
  return int32_t(cg::CGColorSpaceGetNumberOfComponents(space("CoreGraphics.colorSpace.NumberOfComponents")));
}

cg::CGColorSpaceRef colorSpace::space(const char* operation) const {
  auto* space = corefoundation::cf_cast<cg::ColorSpaceObject>(requireHandle(operation));
  // The cast gives null for an object of another Core Foundation type.
  if (!space) throw framework::TypeMismatchException(std::string(operation) + ": the object is no colour space");
  return space;
}

colorSpacePtr createDeviceRGBColorSpace() {
  // The holder takes over the reference that comes with the new space.
  return std::make_shared<colorSpace>(cg::CGColorSpaceCreateDeviceRGB(), false);
}

colorSpacePtr createDeviceGrayColorSpace() {
  return std::make_shared<colorSpace>(cg::CGColorSpaceCreateDeviceGray(), false);
}

}  // namespace CoreGraphics
