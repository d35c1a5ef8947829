#pragma once
// AppKit's shared colour panel: one non-modal QColorDialog for the whole
// process, made at its first use. Every colour the user picks there goes
// to the active colour well (NSColorWell), which fires its action.
//
// Messages: +sharedColorPanel, -setShowsAlpha:, -showsAlpha, -setColor:,
// -color (calibrated RGB, autoreleased), -orderFront:, -isVisible.
#include <QColor>
#include <QPointer>

#include "platform/runtime/Registry.h"

class QColorDialog;

namespace native {

class NSColorPanel : public Object {
 public:
  static ClassRecord& classRecord();
  // The one panel (permanent).
  static NSColorPanel* shared();

  // The dialog, made on first demand.
  QColorDialog* dialog();
  // Shows the colour without sending it to a well.
  void showColor(const QColor& color);
  void orderFront();

 private:
  NSColorPanel();
  QPointer<QColorDialog> dialog_;
};

// A calibrated RGB colour of a Qt colour, owned by the caller.
Object* newCalibratedColor(const QColor& color);
// The colour as a Qt colour; black for nil or a pattern.
QColor qColorOf(Object* color);

void registerColorPanelClass();

}  // namespace native
