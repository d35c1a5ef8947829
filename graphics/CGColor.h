#pragma once
// The graphics toolkit's wrapper of one Core Graphics colour.
#include "bridge/cf/CFType.h"
#include "platform/framework/Color.h"

class CGColor : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // The framework colour of the colour's red, green and blue (a grey colour
  // gives r = g = b), each times 255 truncated and kept within 0 to 255;
  // fully opaque.
  virtual framework::Color ColorValue() const;

  static int32_t CGColorGetTypeID();

  std::string className() const override { return "CGColor"; }
};

using CGColorPtr = std::shared_ptr<CGColor>;
