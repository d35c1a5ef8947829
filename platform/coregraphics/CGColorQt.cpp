#include "platform/coregraphics/CGColorQt.h"

#include <algorithm>

namespace coregraphics {

namespace {
float clamped(CGFloat component) { return float(std::clamp(double(component), 0.0, 1.0)); }
}  // namespace

QColor qColorFromRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return QColor::fromRgbF(clamped(red), clamped(green), clamped(blue), clamped(alpha));
}

QColor qColorFromCGColor(CGColorRef color) {
  float rgba[4];
  CGColorGetRGBA(color, rgba);
  return qColorFromRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

}  // namespace coregraphics
