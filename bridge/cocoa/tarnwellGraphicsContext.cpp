/*
 * Wraps NSGraphicsContext: makes contexts over Core Graphics ones, switches the current one and
 * sets drawing options, all by messages sent through the guarded calls. Both ways of making a
 * context end in withPort, which picks the constructor by asking the class what it answers;
 * NSGContextGetCGContext asks the same question to pick the matching accessor. The shared state is
 * the native graphics-state stack, so a caller must balance each save with one restore.
 */
#include "bridge/cocoa/tarnwellGraphicsContext.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {
constexpr const char* kGraphicsContextClass = "NSGraphicsContext";

// The class answers the newer constructor (and "CGContext").
bool modernGeneration() {
  // Asked anew on each call; nothing is cached.
  return native::guardedSendToClass(kGraphicsContextClass, "respondsToSelector:",
                                    {native::selectorNamed("graphicsContextWithCGContext:flipped:")})
      .boolValue();
}

// The class's newer constructor when it answers it, else the older one.
native::Object* withPort(const native::Value& port, bool flipped) {
  bool modern = modernGeneration();
  const char* selector = modern ? "graphicsContextWithCGContext:flipped:" : "graphicsContextWithGraphicsPort:flipped:";
  return Mervane2015::objectOf(native::guardedSendToClass(kGraphicsContextClass, selector, {port, flipped}));
}

}  // namespace

native::Object* NSGContextWithGraphics(const framework::ui::GraphicsPtr& graphics, bool flipped) {
  if (!graphics) throw framework::NilObjectException("tarnwell.NSGContextWithGraphics the graphics object is nil");
  return NSGContextWithCGContext(
      static_cast<coregraphics::CGContextRef>(graphics->handle(framework::ui::Graphics::HandleTypeCGContextRef)),
      flipped);
}

native::Object* NSGContextWithCGContext(coregraphics::CGContextRef context, bool flipped) {
  return withPort(native::Value::pointer(context), flipped);
}

bool NSGContextSetCurrent(native::Object* context) {
  // The saved state includes the current context, so the save must come before the switch. In the
  // other order a restore would bring back the new context instead of the previous one.
  native::guardedSendToClass(kGraphicsContextClass, "saveGraphicsState");
  native::guardedSendToClass(kGraphicsContextClass, "setCurrentContext:", {context});
  return true;
}

void NSGContextRestoreGraphicsState() { native::guardedSendToClass(kGraphicsContextClass, "restoreGraphicsState"); }

native::Object* NSGContextCurrent() {
  return Mervane2015::objectOf(native::guardedSendToClass(kGraphicsContextClass, "currentContext"));
}

void NSGContextSaveState() { native::guardedSendToClass(kGraphicsContextClass, "saveGraphicsState"); }

bool NSGContextSetCurrent(const framework::ui::GraphicsPtr& graphics) {
  if (!graphics) throw framework::NilObjectException("tarnwell.NSGContextSetCurrent the graphics object is nil");
  const auto target = reinterpret_cast<intptr_t>(graphics->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  // Returns before anything is saved, so a caller that restored after this false answer would pop
  // a state belonging to someone else. With no current context the comparison is skipped and the
  // switch goes ahead.
  if (native::Object* current = NSGContextCurrent(); current && NSGContextGetCGContext(current) == target) return false;
  // Made before the save, so that a failure leaves the state stack as it was.
  native::Object* context = NSGContextWithGraphics(graphics, false);
  if (!context) {
    framework::SystemLog::log("tarnwell.NSGContextSetCurrent context = nil!");
    return false;
  }
  NSGContextSaveState();
  native::guardedSendToClass(kGraphicsContextClass, "setCurrentContext:", {context});
  return true;
}

intptr_t NSGContextGetCGContext(native::Object* context) {
  if (!context) return 0;
  const char* selector = modernGeneration() ? "CGContext" : "graphicsPort";
  return reinterpret_cast<intptr_t>(native::guardedSend(context, selector).pointerValue());
}

bool NSGContextIsDrawingToScreen(native::Object* context) {
  return native::guardedSend(context, "isDrawingToScreen").boolValue();
}

void NSGContextSetPatternPhase(native::Object* context, double x, double y) {
  if (!context) return;
  // Goes through TWMakePoint and pointOf so that the doubles narrow as they do in the rest of the
  // module: 0.1 becomes the nearest float, about 0.1000000015.
  const TWPoint32 phase = pointOf(TWMakePoint(x, y));
  native::guardedSend(
      context, "setPatternPhase:", {native::Structure::of(native::kNSPointType, native::NSPoint32{phase.x, phase.y})});
}

void NSGContextSetAntialias(native::Object* context, bool antialias) {
  native::guardedSend(context, "setShouldAntialias:", {antialias});
}

void NSGContextSetInterpolation(native::Object* context, int32_t interpolation) {
  native::guardedSend(context, "setImageInterpolation:", {interpolation});
}

}  // namespace tarnwell
