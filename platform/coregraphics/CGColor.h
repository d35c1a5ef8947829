#pragma once
// Core Graphics colours: a colour space and 32-bit float components, the
// space's colour components followed by alpha.
#include <vector>

#include "platform/coregraphics/CGColorSpace.h"

namespace coregraphics {

class ColorObject : public corefoundation::CFObject {
 public:
  // Retains the space; takes componentCount + 1 values.
  ColorObject(CGColorSpaceRef space, std::vector<float> components);
  ~ColorObject() override;
  CGColorSpaceRef space() const { return space_; }
  const std::vector<float>& components() const { return components_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

 private:
  CGColorSpaceRef space_;
  std::vector<float> components_;
};
using CGColorRef = ColorObject*;

corefoundation::CFTypeID CGColorGetTypeID();
// `components` holds the space's component count plus one (alpha) values.
CGColorRef CGColorCreate(CGColorSpaceRef space, const float* components);
CGColorRef CGColorCreateGenericRGB(float red, float green, float blue, float alpha);
CGColorRef CGColorCreateGenericGray(float gray, float alpha);
// Colour components plus alpha.
size_t CGColorGetNumberOfComponents(CGColorRef color);
const float* CGColorGetComponents(CGColorRef color);
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);
float CGColorGetAlpha(CGColorRef color);
// The colour as red, green, blue and alpha: RGB unchanged, grey gives
// r = g = b, CMYK gives r = (1 - c)(1 - k) and likewise g and b; other
// models give opaque black.
void CGColorGetRGBA(CGColorRef color, float rgba[4]);

}  // namespace coregraphics
