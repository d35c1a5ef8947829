/*
 * Forwards a colour well's state to the hosted native control. Both setters pass through
 * setColorValue, which converts to calibrated RGB, and both getters start from colorValue.
 */
#include "bridge/cocoa/NSColorWell.h"

#include <memory>

#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

NSColorWell::NSColorWell(QWidget* parent) : NSControl(parent) {}

// Named outright, so a C++ subclass still hosts the native NSColorWell instead of a class named
// after itself.
framework::String NSColorWell::NSClassName() { return "NSColorWell"; }

void NSColorWell::activate() { native::guardedSend(id(), "activate:", {true}); }

bool NSColorWell::isActive() const { return native::guardedSend(id(), "isActive").boolValue(); }

NSColorPtr NSColorWell::colorValue() const {
  native::Object* color = native::guardedSend(id(), "color").object();
  return color ? std::make_shared<NSColor>(color, true) : nullptr;
}

void NSColorWell::setColorValue(const NSColorPtr& color) {
  if (!color) throw framework::NilObjectException("NSColorWell.colorValue the colour is nil");
  // Conversion and both nil tests come before the message, so a rejected colour never reaches the
  // well.
  const NSColorPtr calibrated = color->colorUsingColorSpaceName("NSCalibratedRGBColorSpace");
  if (!calibrated) throw framework::NilObjectException("NSColorWell.colorValue the colour has no calibrated RGB form");
  native::guardedSend(id(), "setColor:", {calibrated->Handle});
}

framework::Color NSColorWell::velaColor() const {
  const NSColorPtr color = colorValue();
  if (!color) throw framework::NilObjectException("NSColorWell.velaColor the well has no colour");
  return color->VelaColor();
}

// The converted colour is a fresh holder; a nil one raises in setColorValue.
void NSColorWell::setVelaColor(framework::Color color) { setColorValue(NSColor::colorWithVelaColor(color)); }
