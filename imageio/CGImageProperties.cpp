#include "imageio/CGImageProperties.h"

#include "graphics/imageProperties.h"

namespace CoreGraphics {

namespace {

// The same reading as imageProperties', over the same dictionary.
imageProperties sameDictionary(const CGImageProperties& properties) {
  return imageProperties(properties.Handle(), true);
}

}  // namespace

int32_t CGImageProperties::pixelWidth() const { return sameDictionary(*this).pixelWidth(); }

int32_t CGImageProperties::pixelHeight() const { return sameDictionary(*this).pixelHeight(); }

}  // namespace CoreGraphics
