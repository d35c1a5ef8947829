#include "bridge/cocoa/tarnwellGraphicsContext.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {
constexpr const char* kGraphicsContextClass = "NSGraphicsContext";

// The class's newer constructor when it answers it, else the older one.
native::Object* withPort(const native::Value& port, bool flipped) {
  bool modern = native::guardedSendToClass(kGraphicsContextClass, "respondsToSelector:",
                                           {native::selectorNamed("graphicsContextWithCGContext:flipped:")})
                    .boolValue();
  const char* selector = modern ? "graphicsContextWithCGContext:flipped:" : "graphicsContextWithGraphicsPort:flipped:";
  return Mervane2015::objectOf(native::guardedSendToClass(kGraphicsContextClass, selector, {port, flipped}));
}

}  // namespace

native::Object* NSGContextWithGraphics(const framework::ui::GraphicsPtr& graphics, bool flipped) {
  if (!graphics) throw framework::NilObjectException("tarnwell.NSGContextWithGraphics the graphics object is nil");
  return withPort(native::Value::pointer(graphics->handle(framework::ui::Graphics::HandleTypeCGContextRef)), flipped);
}

native::Object* NSGContextWithCGContext(coregraphics::CGContextRef context, bool flipped) {
  return withPort(native::Value::pointer(context), flipped);
}

bool NSGContextSetCurrent(native::Object* context) {
  native::guardedSendToClass(kGraphicsContextClass, "saveGraphicsState");
  native::guardedSendToClass(kGraphicsContextClass, "setCurrentContext:", {context});
  return true;
}

void NSGContextRestoreGraphicsState() { native::guardedSendToClass(kGraphicsContextClass, "restoreGraphicsState"); }

}  // namespace tarnwell
