#pragma once
// The property dictionary under the class the older image source
// (CGImageSource) hands out; its pixel sizes read as those of
// imageProperties.
#include <memory>

#include "bridge/cf/CFDictionary.h"

namespace CoreGraphics {

class CGImageProperties : public CFDictionary {
 public:
  // The root constructor (reference, retain).
  using CFDictionary::CFDictionary;

  // "PixelWidth" and "PixelHeight" as integers; 0 when missing.
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;

  std::string className() const override { return "CGImageProperties"; }
};
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

}  // namespace CoreGraphics
