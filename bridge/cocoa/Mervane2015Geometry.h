#pragma once
// The bridge module's plain geometry structures: double precision for the
// program's own computing, single precision (the layout of the 32-bit Cocoa
// interface) for what goes to Cocoa. A single-precision structure travels
// between functions inside a variant as a structure value carrying its type
// name and its bytes (the float fields in order, little-endian: 16 bytes for
// a rectangle, 8 for a size or a point).
#include <cstdint>

#include "platform/framework/Variant.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

struct TQPoint64 {
  double x = 0;
  double y = 0;
};
struct TQSize64 {
  double width = 0;
  double height = 0;
};
struct TQRect64 {
  TQPoint64 origin;
  TQSize64 size;
};

struct TQPoint32 {
  float x = 0;
  float y = 0;
};
struct TQSize32 {
  float width = 0;
  float height = 0;
};
struct TQRect32 {
  TQPoint32 origin;
  TQSize32 size;
};

// Printing's page ranges: two 32-bit fields.
struct NSRange {
  int32_t location = 0;
  int32_t length = 0;
};

inline constexpr const char* kTQRect32TypeName = "Mervane2015.TQRect32";
inline constexpr const char* kTQSize32TypeName = "Mervane2015.TQSize32";
inline constexpr const char* kTQPoint32TypeName = "Mervane2015.TQPoint32";

TQRect64 NSMakeRect(double x, double y, double width, double height);
TQPoint64 NSMakePoint(double x, double y);
TQSize64 NSMakeSize(double width, double height);

double x(const TQRect64& rect);
double y(const TQRect64& rect);
double width(const TQRect64& rect);
double height(const TQRect64& rect);

// Each double to the nearest single (ties to even; beyond the single range
// an infinity).
float narrow(double value);
TQRect32 narrow(const TQRect64& rect);
TQSize32 narrow(const TQSize64& size);
TQPoint32 narrow(const TQPoint64& point);

// Narrowing into a variant holding the single-precision structure.
framework::Variant safeRect(const TQRect64& rect);
framework::Variant safeSize(const TQSize64& size);
framework::Variant safePoint(const TQPoint64& point);

// Widening; a variant without a structure of the expected type name raises
// framework::TypeMismatchException.
TQRect64 NSRect64(const framework::Variant& value);
TQSize64 NSSize64(const framework::Variant& value);

// AppKit's NSIntegralRect, computed in single precision.
TQRect64 NSIntegralRect(const TQRect64& rect);
// AppKit's NSRectFill on the narrowed rectangle: the current colour into
// the current graphics context.
void NSRectFill(const TQRect64& rect);

// Degrees times 0.01745329251994 (not pi / 180): 180 gives 3.1415926535892.
double radian(double degrees);

// The frame messages, each with the narrowed structure by value (native
// exceptions come back as ObjCException). A nil view answers nil / does
// nothing.
native::Object* initWithFrame(native::Object* view, const TQRect64& frame);
void setFrame(native::Object* view, const TQRect64& frame);
void setFrameSize(native::Object* view, const TQSize64& size);
void setFrameOrigin(native::Object* view, const TQPoint64& origin);

}  // namespace Mervane2015
