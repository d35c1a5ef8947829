#pragma once
// The graphics toolkit's colour: an immutable holder of one Core Graphics
// colour, shared freely without copying. Every colour an operation of this
// class makes owns its new reference; a reference from elsewhere is
// wrapped with the root constructor and retain set.
//
// The component readers (Red, Green, Blue, ColorValue, StringValue,
// Luminance and the chroma readers) read through the colour's red, green,
// blue and alpha form, so a grey colour gives r = g = b and nothing reads
// past a colour's own components.
#include <vector>

#include "bridge/cf/CFType.h"
#include "graphics/CGColorSpace.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/framework/Color.h"

class CGColor;
using CGColorPtr = std::shared_ptr<CGColor>;

class CGColor : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;
  // Constructor (colour, alpha): red, green and blue from the framework
  // colour's bytes (its top byte ignored), in a device RGB space.
  CGColor(framework::Color color, float alpha);
  // Constructor (space, components): the colour from the space's colour
  // components plus alpha, first to last; extra values are ignored, too
  // few raise OutOfBoundsException. The space is only used; a nil space
  // raises NilObjectException.
  CGColor(coregraphics::CGColorSpaceRef space, const std::vector<float>& components);

  // Eight upper-case hexadecimal digits RRGGBBAA; each component times 255,
  // kept within 0 to 255 and truncated.
  virtual framework::String StringValue() const;
  // The framework colour of red, green and blue, each times 255 truncated
  // and kept within 0 to 255; the transparency byte 0 (opaque).
  virtual framework::Color ColorValue() const;
  // 0.299 red + 0.587 green + 0.114 blue.
  virtual float Luminance() const;
  // -0.14 red - 0.289 green + 0.436 blue and 0.615 red - 0.515 green -
  // 0.1 blue, unscaled and truncated to whole numbers.
  virtual int32_t ChromaU() const;
  virtual int32_t ChromaV() const;
  // A new colour equal to this one with the alpha replaced; nil when none
  // can be made. A nil colour raises NilObjectException.
  virtual CGColorPtr colorWithAdjustingAlpha(double alpha) const;

  float Alpha() const;
  float Red() const;
  float Green() const;
  float Blue() const;
  // A new holder of the colour's own space (retained).
  CGColorSpacePtr ColorSpace() const;

  // Values above 1 (any of the three) mean a 0 to 255 scale: all three are
  // divided by 255. Alpha is used as it is; nothing is clamped. Without a
  // space a new device RGB space is used; a given space must be RGB (any
  // other raises InvalidArgumentException).
  static CGColorPtr RGB(float red, float green, float blue, float alpha, const CGColorSpacePtr& space = nullptr);
  static CGColorPtr Grey(float grey, float alpha);
  // y + 1.14 v, y - 0.395 u - 0.581 v, y + 2.032 u, each sum kept within 0
  // to 1.
  static CGColorPtr YUV(float y, float u, float v, float alpha);
  // Reads the hexadecimal text form RRGGBB[AA] (blanks around it and an
  // "&h" in front allowed); empty text is black with alpha 0; a missing or
  // non-hexadecimal pair reads 0.
  static CGColorPtr Create(const framework::String& text);
  // The theme's colour for that kind of text; black for a kind the theme
  // does not know.
  static CGColorPtr TextColor(int32_t themeTextColor);
  static int32_t CGColorGetTypeID();

  // The program-wide opaque black and white, made on first use.
  static const CGColorPtr& Black();
  static const CGColorPtr& White();

  std::string className() const override { return "CGColor"; }

 protected:
  coregraphics::CGColorRef color(const char* operation) const;
  // Red, green, blue and alpha through the one RGBA conversion.
  void rgba(const char* operation, float out[4]) const;
};
