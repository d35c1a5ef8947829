#pragma once
// The program's holder of one Cocoa colour, and the text form in which
// card files store colours. A holder retains its colour for its whole life
// and never changes; every operation that yields a colour returns a new
// holder (retained), nil where Cocoa gives none.
//
// The stored text (representation 2) is "NSColor{<space name> <count>
// <c1> ... <cn>}", the components and alpha in the colour's own space, each
// the shortest text that reads back as the same 32-bit float.
#include <memory>
#include <vector>

#include "bridge/cocoa/NSColorSpace.h"
#include "bridge/cocoa/NSObject.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/framework/Color.h"
#include "platform/framework/String.h"

class NSColor;
using NSColorPtr = std::shared_ptr<NSColor>;

class NSColor : public NSObject {
 public:
  // The argument of stringValue.
  enum NSColorStringRepresentation : int32_t {
    kVelaColorString = 0,  // the framework colour text ("&h...")
    kCIColorString = 1,    // the Core Image colour string
    kNSColorString = 2,    // the brace text card files store
  };

  // Constructor (object, retain), destructor: those of NSObject.
  using NSObject::NSObject;

  // The colour as a framework colour: converted to calibrated RGB first
  // (opaque black when it cannot be), channels times 255 truncated and
  // kept within 0 to 255, transparency 255 - alpha times 255.
  virtual framework::Color VelaColor() const;
  virtual NSColorPtr colorUsingColorSpaceName(const framework::String& spaceName) const;
  // Representations 0, 1 and 2; "" for any other, and for a holder of no
  // colour.
  virtual framework::String stringValue(int32_t representation) const;
  // Components including alpha; pattern and system colours raise
  // ObjCException.
  virtual int32_t numberOfComponents() const;
  virtual std::vector<float> getComponents() const;
  // Not retained: it lives as long as this colour.
  virtual coregraphics::CGColorRef CGColorRef() const;
  // A new Core Image colour, the caller's to release; nil when none.
  virtual native::Object* CIColorRef() const;
  // Colour the current native graphics context.
  virtual void set() const;
  virtual void setFill() const;

  // RGB colours only (others raise ObjCException).
  float red() const;
  float green() const;
  float blue() const;
  float alpha() const;
  framework::String colorSpaceName() const;

  // Reads every text form: "&h..." (a framework colour), the brace text
  // with "NSColor{" or "{", and a four-field Core Image colour string. The
  // result is calibrated RGB, or nil when no colour space or no calibrated
  // form can be had. Other texts raise UnsupportedFormatException.
  static NSColorPtr colorWithString(const framework::String& text);
  static NSColorPtr colorWithCGColorRef(coregraphics::CGColorRef color);
  // With `calibratedRGB` the colour is converted to calibrated RGB.
  static NSColorPtr colorWithCIColorRef(native::Object* ciColor, bool calibratedRGB);
  static NSColorPtr colorWithVelaColor(framework::Color color);
  static NSColorPtr colorWithCalibratedRedGreenBlueAlpha(float red, float green, float blue, float alpha);
  static NSColorPtr colorWithCalibratedWhite(float white, float alpha);
  // The colour of the space's components; too few values raise
  // UnsupportedFormatException, a nil space (or buffer) NilObjectException.
  static NSColorPtr colorWithComponentValues(const NSColorSpacePtr& space, const std::vector<float>& values,
                                             bool calibratedRGB);
  static NSColorPtr colorWithComponents(const NSColorSpacePtr& space, const float* components, int32_t count,
                                        bool calibratedRGB);
  static NSColorPtr colorWithPatternImage(native::Object* image);

  static NSColorPtr keyboardFocusIndicatorColor();
  static NSColorPtr selectedControlColor();
  static NSColorPtr alternateSelectedControlColor();
  static NSColorPtr selectedMenuItemColor();
  static NSColorPtr windowBackgroundColor();
  static NSColorPtr clearColor();
  static NSColorPtr controlBackgroundColor();
  static NSColorPtr controlBackgroundColor1();
  static NSColorPtr controlBackgroundColor2();

  std::string className() const override { return "NSColor"; }
};
