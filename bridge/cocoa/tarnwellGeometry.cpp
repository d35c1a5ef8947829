#include "bridge/cocoa/tarnwellGeometry.h"

#include <algorithm>
#include <cstring>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {

using framework::truncateToInt32;

// The little-endian bytes of the floats, in order.
std::string bytesOf(std::initializer_list<float> fields) {
  std::string bytes;
  for (float f : fields) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(bits >> (8 * i))));
  }
  return bytes;
}

float floatAt(const std::string& bytes, size_t index) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(bytes[index * 4 + size_t(i)])) << (8 * i);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Reverses the bytes of each 32-bit field.
std::string fieldsReversed(std::string bytes) {
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) std::reverse(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
  return bytes;
}

std::string prepared(const std::string& bytes, size_t size, bool littleEndian, const char* operation) {
  if (bytes.size() < size)
    throw framework::OutOfBoundsException(std::string(operation) + " needs " + std::to_string(size) + " bytes");
  std::string fields = bytes.substr(0, size);
  return littleEndian ? fields : fieldsReversed(fields);
}

framework::Variant structure(const char* typeName, const std::string& bytes) {
  return framework::StructureValue{typeName, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

std::string bytesHeld(const framework::Variant& value, const char* typeName, size_t size, const char* operation) {
  if (value.kind() == framework::Variant::Kind::Structure) {
    const framework::StructureValue& s = value.structureValue();
    if (s.typeName == typeName && s.bytes.size() == size) return std::string(s.bytes.begin(), s.bytes.end());
  }
  throw framework::TypeMismatchException(std::string(operation) + " expects a " + typeName);
}

native::Value nativeRect(const TWRect32& r) {
  return native::Value(native::Structure::of(native::kNSRectType,
                                             native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}));
}

framework::ui::RectPtr wholeRect(const native::NSRect32& r) {
  return std::make_shared<framework::ui::Rect>(truncateToInt32(r.x), truncateToInt32(r.y), truncateToInt32(r.width),
                                               truncateToInt32(r.height));
}

framework::ui::RectPtr rectAnswer(native::Object* view, const char* selector) {
  if (!view) return std::make_shared<framework::ui::Rect>();
  const native::Value answer = native::guardedSend(view, selector);
  return wholeRect(native::geometryArgument<native::NSRect32>(answer, native::kNSRectType));
}

framework::ui::RectControl* checked(framework::ui::RectControl* control, const char* operation) {
  if (!control) throw framework::NilObjectException(std::string(operation) + " the control is nil");
  return control;
}

TWRect32 flipped(const framework::ui::RectControl* control, double x, double y, double width, double height) {
  return rectOf(TWMakeRect(x, double(control->height()) - (y + height), width, height));
}

}  // namespace

// -------------------------------------------------------------- structures

std::string TWPoint32::StringValue(bool littleEndian) const {
  std::string bytes = bytesOf({x, y});
  return littleEndian ? bytes : fieldsReversed(bytes);
}

void TWPoint32::setStringValue(bool littleEndian, const std::string& bytes) {
  const std::string b = prepared(bytes, 8, littleEndian, "tarnwell.TWPoint32.StringValue");
  x = floatAt(b, 0);
  y = floatAt(b, 1);
}

std::string TWSize32::StringValue(bool littleEndian) const {
  std::string bytes = bytesOf({width, height});
  return littleEndian ? bytes : fieldsReversed(bytes);
}

void TWSize32::setStringValue(bool littleEndian, const std::string& bytes) {
  const std::string b = prepared(bytes, 8, littleEndian, "tarnwell.TWSize32.StringValue");
  width = floatAt(b, 0);
  height = floatAt(b, 1);
}

std::string TWRect32::StringValue(bool littleEndian) const {
  std::string bytes = bytesOf({origin.x, origin.y, size.width, size.height});
  return littleEndian ? bytes : fieldsReversed(bytes);
}

void TWRect32::setStringValue(bool littleEndian, const std::string& bytes) {
  const std::string b = prepared(bytes, 16, littleEndian, "tarnwell.TWRect32.StringValue");
  origin = TWPoint32{floatAt(b, 0), floatAt(b, 1)};
  size = TWSize32{floatAt(b, 2), floatAt(b, 3)};
}

framework::Variant TWMakeRect(double x, double y, double width, double height) {
  using Mervane2015::narrow;
  return structure(kTWRect32TypeName, bytesOf({narrow(x), narrow(y), narrow(width), narrow(height)}));
}

framework::Variant TWMakeRect(const framework::ui::RectPtr& rect) {
  if (!rect) throw framework::NilObjectException("tarnwell.TWMakeRect the rectangle is nil");
  return TWMakeRect(rect->Left, rect->Top, rect->Width, rect->Height);
}

framework::Variant TWMakeSize(double width, double height) {
  return structure(kTWSize32TypeName, bytesOf({Mervane2015::narrow(width), Mervane2015::narrow(height)}));
}

framework::Variant TWMakePoint(double x, double y) {
  return structure(kTWPoint32TypeName, bytesOf({Mervane2015::narrow(x), Mervane2015::narrow(y)}));
}

TWRect32 rectOf(const framework::Variant& value) {
  TWRect32 r;
  r.setStringValue(true, bytesHeld(value, kTWRect32TypeName, 16, "tarnwell.VelaRect"));
  return r;
}

TWSize32 sizeOf(const framework::Variant& value) {
  TWSize32 s;
  s.setStringValue(true, bytesHeld(value, kTWSize32TypeName, 8, "tarnwell.VelaSize"));
  return s;
}

TWPoint32 pointOf(const framework::Variant& value) {
  TWPoint32 p;
  p.setStringValue(true, bytesHeld(value, kTWPoint32TypeName, 8, "tarnwell.VelaPoint"));
  return p;
}

framework::ui::RectPtr VelaRect(const framework::Variant& value) {
  const TWRect32 r = rectOf(value);
  return wholeRect(native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height});
}

framework::ui::SizePtr VelaSize(const framework::Variant& value) {
  const TWSize32 s = sizeOf(value);
  return std::make_shared<framework::ui::Size>(truncateToInt32(s.width), truncateToInt32(s.height));
}

framework::ui::PointPtr VelaPoint(const framework::Variant& value) {
  const TWPoint32 p = pointOf(value);
  return std::make_shared<framework::ui::Point>(truncateToInt32(p.x), truncateToInt32(p.y));
}

// ---------------------------------------------------------- views by pointer

framework::ui::RectPtr frameRect(native::Object* view) { return rectAnswer(view, "frame"); }

framework::ui::RectPtr boundsRect(native::Object* view) { return rectAnswer(view, "bounds"); }

void setFrame(native::Object* view, double x, double y, double width, double height) {
  if (!view) return;
  const TWRect32 r = rectOf(TWMakeRect(x, y, width, height));
  Mervane2015::setFrame(view, Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

void setFrame(intptr_t view, const framework::ui::RectPtr& rect) {
  if (!rect) throw framework::NilObjectException("tarnwell.setFrame the rectangle is nil");
  setFrame(reinterpret_cast<native::Object*>(view), rect->Left, rect->Top, rect->Width, rect->Height);
}

void setFrameOrigin(native::Object* view, double x, double y) {
  if (!view) return;
  const TWPoint32 p = pointOf(TWMakePoint(x, y));
  Mervane2015::setFrameOrigin(view, Mervane2015::NSMakePoint(p.x, p.y));
}

void setFrameSize(native::Object* view, double width, double height) {
  if (!view) return;
  const TWSize32 s = sizeOf(TWMakeSize(width, height));
  Mervane2015::setFrameSize(view, Mervane2015::NSMakeSize(s.width, s.height));
}

bool scrollRectToVisible(native::Object* view, double x, double y, double width, double height) {
  if (!view) return false;
  return native::guardedSend(view, "scrollRectToVisible:", {nativeRect(rectOf(TWMakeRect(x, y, width, height)))})
      .boolValue();
}

native::Object* initWithFrame(const framework::String& className, double x, double y, double width, double height) {
  native::ClassRecord* cls = native::classNamed(className.toUTF8());
  if (!cls) return nullptr;
  const TWRect32 r = rectOf(TWMakeRect(x, y, width, height));
  return Mervane2015::initWithFrame(Mervane2015::alloc(cls),
                                    Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

bool respondsToSelector(native::Object* object, const framework::String& selector) {
  return Mervane2015::respondsToSelector(object, selector);
}

bool classRespondsToSelector(const framework::String& className, const framework::String& selector) {
  native::ClassRecord* cls = native::classNamed(className.toUTF8());
  if (!cls) return false;
  return native::guardedSend(cls, "respondsToSelector:", {native::selectorNamed(selector.toUTF8())}).boolValue();
}

// ------------------------------------------------ operations on the controls

framework::ui::RectPtr boundsRect(framework::ui::RectControl* control) {
  return boundsRect(checked(control, "tarnwell.boundsRect")->handle());
}

void setOrigin(framework::ui::RectControl* control, double x, double y) {
  checked(control, "tarnwell.setOrigin");
  control->setLeft(truncateToInt32(x));
  control->setTop(truncateToInt32(y));
  setFrameOrigin(control->handle(), x, y);
}

void setSize(framework::ui::RectControl* control, double width, double height) {
  checked(control, "tarnwell.setSize");
  if (double(control->width()) != width) control->setWidth(truncateToInt32(width));
  if (double(control->height()) != height) control->setHeight(truncateToInt32(height));
  setFrameSize(control->handle(), width, height);
}

bool scrollRectToVisible(framework::ui::RectControl* control, double x, double y, double width, double height) {
  checked(control, "tarnwell.scrollRectToVisible");
  const TWRect32 r = flipped(control, x, y, width, height);
  return scrollRectToVisible(control->handle(), r.origin.x, r.origin.y, r.size.width, r.size.height);
}

bool needsToDrawRect(framework::ui::Canvas* canvas, double x, double y, double width, double height) {
  checked(canvas, "tarnwell.needsToDrawRect");
  const TWRect32 r = flipped(canvas, x, y, width, height);
  return native::guardedSend(canvas->handle(), "needsToDrawRect:", {nativeRect(r)}).boolValue();
}

framework::ui::PointPtr currentMousePosition(framework::ui::RectControl* control, bool flip) {
  native::Object* view = checked(control, "tarnwell.currentMousePosition")->handle();
  native::Object* window = native::guardedSend(view, "window").object();
  const native::Value inWindow = native::guardedSend(window, "mouseLocationOutsideOfEventStream");
  const native::Value inView = native::guardedSend(view, "convertPoint:fromView:", {inWindow, native::Value()});
  const native::NSPoint32 p = native::geometryArgument<native::NSPoint32>(inView, native::kNSPointType);
  framework::ui::PointPtr point = VelaPoint(TWMakePoint(p.x, p.y));
  if (flip) point->Y = frameRect(view)->Height - point->Y;
  return point;
}

}  // namespace tarnwell
