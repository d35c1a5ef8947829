#pragma once
// AppKit's plain rectangle functions, in single precision (the layout of the
// 32-bit Cocoa interface), and the type names under which single-precision
// geometry travels in messages (16 bytes for a rectangle, 8 for a size or a
// point: the float fields in order, little-endian).
#include "platform/runtime/Registry.h"

namespace native {

inline constexpr const char* kNSRectType = "NSRect";
inline constexpr const char* kNSSizeType = "NSSize";
inline constexpr const char* kNSPointType = "NSPoint";

struct NSPoint32 {
  float x = 0;
  float y = 0;
};
struct NSSize32 {
  float width = 0;
  float height = 0;
};
struct NSRect32 {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// A geometry structure of a message argument; zeros when the argument is
// no structure of that type name.
template <class T>
T geometryArgument(const Value& value, const char* typeName) {
  T out{};
  if (value.structure().typeName == typeName) value.structure().read(out);
  return out;
}

// Width or height <= 0 (or NaN) gives the zero rectangle; otherwise the
// origin is floored and the far edges ceiled.
NSRect32 NSIntegralRect(NSRect32 rect);
// Copies the fill colour of the current graphics context into the
// rectangle (transparency included); without a current context nothing is
// drawn.
void NSRectFill(NSRect32 rect);

}  // namespace native
