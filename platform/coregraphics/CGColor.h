#pragma once
// Core Graphics colours: a colour space and 32-bit float components, the
// space's colour components followed by alpha. A pattern colour has the
// pattern space, alpha alone as its component and the image it tiles.
#include <vector>

#include "platform/coregraphics/CGColorSpace.h"

namespace coregraphics {

class ImageObject;  // CGImage.h
using CGImageRef = ImageObject*;

class ColorObject : public corefoundation::CFObject {
 public:
  // Retains the space (and the pattern image); takes componentCount + 1
  // values.
  ColorObject(CGColorSpaceRef space, std::vector<float> components, CGImageRef patternImage = nullptr);
  ~ColorObject() override;
  CGColorSpaceRef space() const { return space_; }
  const std::vector<float>& components() const { return components_; }
  CGImageRef patternImage() const { return patternImage_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

 private:
  CGColorSpaceRef space_;
  std::vector<float> components_;
  CGImageRef patternImage_;
};
using CGColorRef = ColorObject*;

corefoundation::CFTypeID CGColorGetTypeID();
// `components` holds the space's component count plus one (alpha) values.
// NULL for a NULL space or components, and for the pattern space.
CGColorRef CGColorCreate(CGColorSpaceRef space, const float* components);
// In device RGB, device grey and device CMYK spaces.
CGColorRef CGColorCreateGenericRGB(float red, float green, float blue, float alpha);
CGColorRef CGColorCreateGenericGray(float gray, float alpha);
CGColorRef CGColorCreateGenericCMYK(float cyan, float magenta, float yellow, float black, float alpha);
// A pattern colour that fills by tiling the image (retained), opaque.
// NULL for a NULL image.
CGColorRef CGColorCreateWithPatternImage(CGImageRef image);
// The same colour with its alpha replaced; NULL for NULL.
CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, float alpha);
// NULL-safe retain and release.
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
// Same space and components (and pattern image); NULL equals only NULL.
bool CGColorEqualToColor(CGColorRef a, CGColorRef b);

// Colour components plus alpha.
size_t CGColorGetNumberOfComponents(CGColorRef color);
const float* CGColorGetComponents(CGColorRef color);
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);
float CGColorGetAlpha(CGColorRef color);
// The image a pattern colour tiles (borrowed); NULL for other colours.
CGImageRef CGColorGetPatternImage(CGColorRef color);

// The one conversion of colours to red, green, blue and alpha, for drawing
// and every colour conversion: RGB unchanged, grey gives r = g = b, CMYK
// gives r = (1 - c)(1 - k) and likewise g and b; other models (patterns,
// unknown ones) give opaque black.
void CGColorGetRGBA(CGColorRef color, float rgba[4]);

}  // namespace coregraphics
