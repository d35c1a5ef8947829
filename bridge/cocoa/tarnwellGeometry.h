#pragma once
// The interface kit's native geometry (module tarnwell): the single-
// precision point, size and rectangle that native messages carry, their
// makers and converters to the framework's whole-number geometry, and the
// native view operations of frames, bounds, scrolling, the needs-to-draw
// test, the mouse position, views made by class name and the selector test.
//
// Structures travel between functions inside a variant, as a structure
// value tagged "tarnwell.TWRect32", "tarnwell.TWSize32" or
// "tarnwell.TWPoint32" holding the byte form (the float fields in order,
// little-endian). Doubles narrow to the nearest float; floats become whole
// numbers by the framework's truncating conversion.
//
// A nil view is a message to nil: setters do nothing, the tests answer
// false and the rectangles are zeros. Native exceptions come back as
// framework::ObjCException.
#include <cstdint>
#include <string>

#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Geometry.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

struct TWPoint32 {
  float x = 0;
  float y = 0;
  // The 8 bytes; with littleEndian false each field's bytes reversed in
  // the copy (the structure is unchanged).
  std::string StringValue(bool littleEndian) const;
  // Copies 8 bytes in; with littleEndian false each field's bytes are then
  // reversed. Fewer bytes raise OutOfBoundsException.
  void setStringValue(bool littleEndian, const std::string& bytes);
};

struct TWSize32 {
  float width = 0;
  float height = 0;
  std::string StringValue(bool littleEndian) const;
  void setStringValue(bool littleEndian, const std::string& bytes);
};

struct TWRect32 {
  TWPoint32 origin;
  TWSize32 size;
  std::string StringValue(bool littleEndian) const;
  void setStringValue(bool littleEndian, const std::string& bytes);
};

inline constexpr const char* kTWRect32TypeName = "tarnwell.TWRect32";
inline constexpr const char* kTWSize32TypeName = "tarnwell.TWSize32";
inline constexpr const char* kTWPoint32TypeName = "tarnwell.TWPoint32";

framework::Variant TWMakeRect(double x, double y, double width, double height);
// From Left, Top, Width, Height, unchanged; a nil rectangle raises
// NilObjectException.
framework::Variant TWMakeRect(const framework::ui::RectPtr& rect);
framework::Variant TWMakeSize(double width, double height);
framework::Variant TWMakePoint(double x, double y);

// The structures held by such values; another value raises
// TypeMismatchException.
TWRect32 rectOf(const framework::Variant& value);
TWSize32 sizeOf(const framework::Variant& value);
TWPoint32 pointOf(const framework::Variant& value);

framework::ui::RectPtr VelaRect(const framework::Variant& value);
framework::ui::SizePtr VelaSize(const framework::Variant& value);
framework::ui::PointPtr VelaPoint(const framework::Variant& value);

// ------------------------------------------------------ views by pointer

framework::ui::RectPtr frameRect(native::Object* view);
framework::ui::RectPtr boundsRect(native::Object* view);
void setFrame(native::Object* view, double x, double y, double width, double height);
// The view given as an address-width integer handle.
void setFrame(intptr_t view, const framework::ui::RectPtr& rect);
void setFrameOrigin(native::Object* view, double x, double y);
void setFrameSize(native::Object* view, double width, double height);
bool scrollRectToVisible(native::Object* view, double x, double y, double width, double height);
// `alloc` to the class of that name, then `initWithFrame:`; owned by the
// caller; nil when no class bears the name.
native::Object* initWithFrame(const framework::String& className, double x, double y, double width, double height);
bool respondsToSelector(native::Object* object, const framework::String& selector);
// The class of that name answers the selector for its class methods
// (false when there is no such class).
bool classRespondsToSelector(const framework::String& className, const framework::String& selector);

// -------------------------------------------- operations on the controls
// (a nil control raises NilObjectException)

framework::ui::RectPtr boundsRect(framework::ui::RectControl* control);
// Left and Top take the whole numbers, the view the exact values.
void setOrigin(framework::ui::RectControl* control, double x, double y);
// Width and Height are assigned only where they differ from the request;
// the view always gets the exact size. Containers are controls too.
void setSize(framework::ui::RectControl* control, double width, double height);
// The rectangle in the control's top-left coordinates, flipped into the
// view's: (x, Height - (y + height), width, height).
bool scrollRectToVisible(framework::ui::RectControl* control, double x, double y, double width, double height);
bool needsToDrawRect(framework::ui::Canvas* canvas, double x, double y, double width, double height);
// The mouse in the view's coordinates; with flip, Y counts from the top.
framework::ui::PointPtr currentMousePosition(framework::ui::RectControl* control, bool flip);

}  // namespace tarnwell
