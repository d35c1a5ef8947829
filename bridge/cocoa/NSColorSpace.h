#pragma once
// The program's holder of one Cocoa colour space (retained for the holder's
// life, released once). The standard spaces are fetched anew at each call.
#include <memory>

#include "bridge/cocoa/NSObject.h"
#include "platform/framework/String.h"

class NSColorSpace;
using NSColorSpacePtr = std::shared_ptr<NSColorSpace>;

class NSColorSpace : public NSObject {
 public:
  // Cocoa's model numbers; a space of unknown model (Cocoa's -1) gives
  // NSUnknownColorSpaceModel.
  enum NSColorSpaceModel : int32_t {
    NSGrayColorSpaceModel = 0,
    NSRGBColorSpaceModel = 1,
    NSCMYKColorSpaceModel = 2,
    NSLABColorSpaceModel = 3,
    NSDeviceNColorSpaceModel = 4,
    NSIndexedColorSpaceModel = 5,
    NSPatternColorSpaceModel = 6,
    NSUnknownColorSpaceModel = 7,
  };

  // Constructor (object, retain), destructor: those of NSObject.
  using NSObject::NSObject;

  // The standard spaces; nil when Cocoa gives none.
  static NSColorSpacePtr genericRGBColorSpace();
  static NSColorSpacePtr sRGBColorSpace();
  static NSColorSpacePtr genericGrayColorSpace();
  static NSColorSpacePtr deviceRGBColorSpace();
  static NSColorSpacePtr genericCMYKColorSpace();
  static NSColorSpacePtr deviceGrayColorSpace();
  static NSColorSpacePtr adobeRGB1998ColorSpace();
  static NSColorSpacePtr deviceCMYKColorSpace();
  static NSColorSpacePtr genericGamma22GrayColorSpace();

  // The space for a stored colour: one of the five AppKit space names
  // (ignoring case) picks its space; any other name goes by the component
  // count (2 generic grey, 5 generic CMYK, otherwise generic RGB).
  static NSColorSpacePtr createClosestMatch(const framework::String& name, int32_t componentCount);

  NSColorSpaceModel colorSpaceModel() const;
  framework::String localizedName() const;

  std::string className() const override { return "NSColorSpace"; }
};
