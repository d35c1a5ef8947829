#include "graphics/CGColor.h"

#include <cmath>

#include "platform/coregraphics/CGColor.h"
#include "platform/framework/Exceptions.h"

namespace cg = coregraphics;

namespace {

uint8_t channel(float component) {
  const double scaled = std::trunc(double(component) * 255.0);
  if (!(scaled > 0)) return 0;  // NaN too
  return scaled >= 255 ? 255 : uint8_t(scaled);
}

}  // namespace

framework::Color CGColor::ColorValue() const {
  auto* color = corefoundation::cf_cast<cg::ColorObject>(requireHandle("CGColor.ColorValue"));
  if (!color) throw framework::TypeMismatchException("CGColor.ColorValue: the object is no colour");
  float rgba[4];
  cg::CGColorGetRGBA(color, rgba);
  return framework::Color::rgb(channel(rgba[0]), channel(rgba[1]), channel(rgba[2]), 0);
}

int32_t CGColor::CGColorGetTypeID() { return int32_t(cg::CGColorGetTypeID()); }
