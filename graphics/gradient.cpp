/*
 * Builds a Core Graphics gradient from an array of colours and paints it along a line. The
 * constructor makes the gradient once and stores it as the object's handle; drawing only borrows
 * that handle, so one object can be drawn repeatedly and into different contexts.
 */
#include "graphics/gradient.h"

#include "graphics/CoreGraphicsColorSpace.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace CoreGraphics {

gradient::gradient(const CFArrayPtr& colours) : CFType() {
  if (!colours) throw framework::NilObjectException("CoreGraphics.gradient.Constructor: the colours are nil");
  const colorSpacePtr space = createDeviceRGBColorSpace();
  auto* spaceRef = cf::cf_cast<cg::ColorSpaceObject>(space ? space->Handle() : nullptr);
  auto* array = cf::cf_cast<cf::ArrayObject>(colours->Handle());
  // No locations are passed, so Core Graphics spaces the colours evenly: three colours sit at 0,
  // 0.5 and 1.
  setHandle(cg::CGGradientCreateWithColors(spaceRef, array, nullptr));
}

void gradient::drawLinear(const contextPtr& c, const pointPtr& start, const pointPtr& end, int32_t options) {
  if (!c) throw framework::NilObjectException("CoreGraphics.gradient.drawLinear: the context is nil");
  const pointStruct from = Struct(start), to = Struct(end);
  RAWCoreGraphics::CGContextDrawLinearGradient(c->ID(), gradientRef(), Mervane2015::TQPoint64{from.X, from.Y},
                                               Mervane2015::TQPoint64{to.X, to.Y}, options);
}

cg::CGGradientRef gradient::gradientRef() const { return cf::cf_cast<cg::GradientObject>(Handle()); }

}  // namespace CoreGraphics
