/*
 * Rounds single-precision rectangles outwards and fills them through the current graphics context.
 */
#include "platform/native/AppKitFunctions.h"

#include <cmath>

#include "platform/native/NSGraphicsContext.h"

namespace native {

NSRect32 NSIntegralRect(NSRect32 rect) {
  // The negated comparisons also catch NaN, for which `width <= 0` would be false.
  if (!(rect.width > 0) || !(rect.height > 0)) return NSRect32{};
  float left = std::floor(rect.x);
  float bottom = std::floor(rect.y);
  // The far edge is rounded, not the width: x 1.5 with width 2 spans 1 to 4, giving width 3.
  float right = std::ceil(rect.x + rect.width);
  float top = std::ceil(rect.y + rect.height);
  return NSRect32{left, bottom, right - left, top - bottom};
}

void NSRectFill(NSRect32 rect) {
  NSGraphicsContext* current = NSGraphicsContext::current();
  if (!current || !current->cgContext()) return;
  coregraphics::CGContextRef context = current->cgContext();
  coregraphics::CGRect area = coregraphics::CGRectMake(rect.x, rect.y, rect.width, rect.height);
  // Clearing first makes the fill a copy: the colour replaces the pixels,
  // transparency included.
  coregraphics::CGContextClearRect(context, area);
  coregraphics::CGContextFillRect(context, area);
}

}  // namespace native
