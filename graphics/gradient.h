#pragma once
// The drawing layer's linear gradient: one Core Graphics gradient made
// from an array of colours, drawn along a line into a context.
#include <memory>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFType.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "platform/coregraphics/CGGradient.h"

namespace CoreGraphics {

class gradient;
using gradientPtr = std::shared_ptr<gradient>;

class gradient : public CFType {
 public:
  // The colours (CGColor handles) in array order, spread evenly from 0 to 1
  // in device RGB. A nil array raises NilObjectException.
  explicit gradient(const CFArrayPtr& colours);

  // Along the line from start to end, over the context's clip: options 1
  // extends the first colour before the start, 2 the last past the end.
  // A nil context or point raises NilObjectException.
  virtual void drawLinear(const contextPtr& c, const pointPtr& start, const pointPtr& end, int32_t options);

  // The held gradient (borrowed).
  coregraphics::CGGradientRef gradientRef() const;

  std::string className() const override { return "CoreGraphics.gradient"; }
};

}  // namespace CoreGraphics
