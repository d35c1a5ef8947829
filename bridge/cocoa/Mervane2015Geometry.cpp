#include "bridge/cocoa/Mervane2015Geometry.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "platform/framework/Exceptions.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

// Little-endian bytes of the floats, in order.
std::vector<uint8_t> bytesOf(std::initializer_list<float> fields) {
  std::vector<uint8_t> bytes;
  for (float f : fields) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(bits >> (8 * i)));
  }
  return bytes;
}

float floatAt(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(bytes[index * 4 + size_t(i)]) << (8 * i);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The bytes of a structure of that type name and size, or the type-mismatch
// exception.
const std::vector<uint8_t>& structureBytes(const framework::Variant& value, const char* typeName, size_t size,
                                           const char* operation) {
  if (value.kind() == framework::Variant::Kind::Structure) {
    const framework::StructureValue& s = value.structureValue();
    if (s.typeName == typeName && s.bytes.size() == size) return s.bytes;
  }
  throw framework::TypeMismatchException(std::string(operation) + " expects a " + typeName);
}

native::Value structureArgument(const char* nativeType, std::initializer_list<float> fields) {
  return native::Value(native::Structure{nativeType, bytesOf(fields)});
}

TQRect64 widen(const native::NSRect32& r) { return NSMakeRect(r.x, r.y, r.width, r.height); }

}  // namespace

TQRect64 NSMakeRect(double x, double y, double width, double height) {
  return TQRect64{TQPoint64{x, y}, TQSize64{width, height}};
}
TQPoint64 NSMakePoint(double x, double y) { return TQPoint64{x, y}; }
TQSize64 NSMakeSize(double width, double height) { return TQSize64{width, height}; }

double x(const TQRect64& rect) { return rect.origin.x; }
double y(const TQRect64& rect) { return rect.origin.y; }
double width(const TQRect64& rect) { return rect.size.width; }
double height(const TQRect64& rect) { return rect.size.height; }

float narrow(double value) {
  // Beyond the largest single by half a unit in the last place or more,
  // round-to-nearest gives an infinity (the tie too: FLT_MAX is odd).
  const double limit = double(FLT_MAX) + std::ldexp(1.0, 103);
  if (value >= limit) return std::numeric_limits<float>::infinity();
  if (value <= -limit) return -std::numeric_limits<float>::infinity();
  if (value > double(FLT_MAX)) return FLT_MAX;
  if (value < -double(FLT_MAX)) return -FLT_MAX;
  return float(value);
}

TQRect32 narrow(const TQRect64& r) {
  return TQRect32{TQPoint32{narrow(r.origin.x), narrow(r.origin.y)},
                  TQSize32{narrow(r.size.width), narrow(r.size.height)}};
}
TQSize32 narrow(const TQSize64& s) { return TQSize32{narrow(s.width), narrow(s.height)}; }
TQPoint32 narrow(const TQPoint64& p) { return TQPoint32{narrow(p.x), narrow(p.y)}; }

framework::Variant safeRect(const TQRect64& rect) {
  TQRect32 r = narrow(rect);
  return framework::StructureValue{kTQRect32TypeName, bytesOf({r.origin.x, r.origin.y, r.size.width, r.size.height})};
}

framework::Variant safeSize(const TQSize64& size) {
  TQSize32 s = narrow(size);
  return framework::StructureValue{kTQSize32TypeName, bytesOf({s.width, s.height})};
}

framework::Variant safePoint(const TQPoint64& point) {
  TQPoint32 p = narrow(point);
  return framework::StructureValue{kTQPoint32TypeName, bytesOf({p.x, p.y})};
}

TQRect64 NSRect64(const framework::Variant& value) {
  const std::vector<uint8_t>& b = structureBytes(value, kTQRect32TypeName, 16, "Mervane2015.NSRect64");
  return NSMakeRect(floatAt(b, 0), floatAt(b, 1), floatAt(b, 2), floatAt(b, 3));
}

TQSize64 NSSize64(const framework::Variant& value) {
  const std::vector<uint8_t>& b = structureBytes(value, kTQSize32TypeName, 8, "Mervane2015.NSSize64");
  return NSMakeSize(floatAt(b, 0), floatAt(b, 1));
}

TQRect64 NSIntegralRect(const TQRect64& rect) {
  TQRect32 r = narrow(rect);
  return widen(native::NSIntegralRect(native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}));
}

void NSRectFill(const TQRect64& rect) {
  TQRect32 r = narrow(rect);
  native::guardedCall([&] {
    native::NSRectFill(native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height});
  });
}

double radian(double degrees) { return degrees * 0.01745329251994; }

native::Object* initWithFrame(native::Object* view, const TQRect64& frame) {
  TQRect32 r = narrow(frame);
  return native::guardedSend(
             view, "initWithFrame:",
             {structureArgument(native::kNSRectType, {r.origin.x, r.origin.y, r.size.width, r.size.height})})
      .object();
}

void setFrame(native::Object* view, const TQRect64& frame) {
  TQRect32 r = narrow(frame);
  native::guardedSend(view, "setFrame:",
                      {structureArgument(native::kNSRectType, {r.origin.x, r.origin.y, r.size.width, r.size.height})});
}

void setFrameSize(native::Object* view, const TQSize64& size) {
  TQSize32 s = narrow(size);
  native::guardedSend(view, "setFrameSize:", {structureArgument(native::kNSSizeType, {s.width, s.height})});
}

void setFrameOrigin(native::Object* view, const TQPoint64& origin) {
  TQPoint32 p = narrow(origin);
  native::guardedSend(view, "setFrameOrigin:", {structureArgument(native::kNSPointType, {p.x, p.y})});
}

}  // namespace Mervane2015
