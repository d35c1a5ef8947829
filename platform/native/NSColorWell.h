#pragma once
// AppKit's colour well: a swatch button showing its colour. A click
// activates it and shows the shared colour panel with its colour; one well
// is active in the process at a time, and the panel's colours go to it,
// each firing its action.
//
// Messages of NSControl plus -color, -setColor: (retained; nil is
// ignored), -activate: (always exclusive), -deactivate, -isActive.
// A new well shows calibrated white.
#include <QMetaObject>

#include "platform/native/NSView.h"

namespace native {

class NSColorWell : public NSControl {
 public:
  NSColorWell();
  ~NSColorWell() override;
  static ClassRecord& classRecord();

  Object* color() const { return color_; }
  void setColor(Object* color);
  bool isActive() const;
  void activate();
  void deactivate();
  // The well the panel serves; nil when none is active.
  static NSColorWell* activeWell();

 private:
  void clicked();

  Object* color_ = nullptr;  // retained
  QMetaObject::Connection click_;
};

void registerColorWellClass();

}  // namespace native
