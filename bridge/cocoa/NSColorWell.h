#pragma once
// The native colour well hosted in a canvas: a click opens the shared
// colour panel, and every colour picked there fires Action. The well
// always holds a calibrated RGB colour.
//
// Before the well opens (and after it closes) there is no native well:
// colorValue reads nil, writes change nothing after converting their
// argument, isActive is false and reading velaColor raises
// NilObjectException.
#include "bridge/cocoa/NSColor.h"
#include "bridge/cocoa/NSControl.h"
#include "platform/framework/Color.h"

class NSColorWell : public NSControl {
 public:
  explicit NSColorWell(QWidget* parent = nullptr);

  // Makes this the well the shared colour panel serves (exclusively).
  void activate();
  bool isActive() const;

  // A new holder of the well's colour with its own retain; nil when none.
  NSColorPtr colorValue() const;
  // A nil colour, or one without a calibrated RGB form (a pattern), raises
  // NilObjectException and leaves the well's colour.
  void setColorValue(const NSColorPtr& color);
  // NilObjectException when the well has no colour.
  framework::Color velaColor() const;
  void setVelaColor(framework::Color color);

 protected:
  framework::String NSClassName() override;
};
