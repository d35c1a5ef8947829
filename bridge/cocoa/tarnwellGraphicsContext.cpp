#include "bridge/cocoa/tarnwellGraphicsContext.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {
constexpr const char* kGraphicsContextClass = "NSGraphicsContext";
}

native::Object* NSGContextWithGraphics(const framework::ui::GraphicsPtr& graphics, bool flipped) {
  if (!graphics) throw framework::NilObjectException("tarnwell.NSGContextWithGraphics the graphics object is nil");
  native::Value port = native::Value::pointer(graphics->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  bool modern = native::guardedSendToClass(kGraphicsContextClass, "respondsToSelector:",
                                           {native::selectorNamed("graphicsContextWithCGContext:flipped:")})
                    .boolValue();
  const char* selector = modern ? "graphicsContextWithCGContext:flipped:" : "graphicsContextWithGraphicsPort:flipped:";
  return Mervane2015::objectOf(native::guardedSendToClass(kGraphicsContextClass, selector, {port, flipped}));
}

bool NSGContextSetCurrent(native::Object* context) {
  native::guardedSendToClass(kGraphicsContextClass, "saveGraphicsState");
  native::guardedSendToClass(kGraphicsContextClass, "setCurrentContext:", {context});
  return true;
}

void NSGContextRestoreGraphicsState() { native::guardedSendToClass(kGraphicsContextClass, "restoreGraphicsState"); }

}  // namespace tarnwell
