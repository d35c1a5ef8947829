/*
 * Bridges the process's one Qt colour dialog to the native colour panel and converts between
 * QColor and NSColor. A colour picked in the dialog becomes a calibrated NSColor, is stored in the
 * active well and then fires that well's action. A colour set by program goes the other way
 * through showColor, which keeps the dialog silent so that the two directions cannot feed each
 * other. The dialog is made when something first needs it, so even a query such as showsAlpha
 * creates it.
 */
#include "platform/native/NSColorPanel.h"

#include <QColorDialog>
#include <QSignalBlocker>

#include "platform/native/NSColor.h"
#include "platform/native/NSColorWell.h"

namespace native {

namespace cg = coregraphics;

ClassRecord& NSColorPanel::classRecord() {
  static ClassRecord record{"NSColorPanel"};
  return record;
}

NSColorPanel::NSColorPanel() : Object(&classRecord()) {}

NSColorPanel* NSColorPanel::shared() {
  static NSColorPanel* panel = [] {
    auto* made = new NSColorPanel();
    made->makePermanent();
    return made;
  }();
  return panel;
}

QColorDialog* NSColorPanel::dialog() {
  // The QPointer turns null if Qt destroys the dialog, so the next call builds and connects a new
  // one.
  if (!dialog_) {
    dialog_ = new QColorDialog();
    dialog_->setModal(false);
    dialog_->setOption(QColorDialog::NoButtons);
    QObject::connect(dialog_.data(), &QColorDialog::currentColorChanged, [](const QColor& picked) {
      NSColorWell* well = NSColorWell::activeWell();
      // With no active well the pick is dropped.
      if (!well) return;
      Object* color = newCalibratedColor(picked);
      // The well takes its own reference, so the one made here is released. The colour is set
      // before the action is sent, so a handler that asks the well for its colour gets the new
      // one.
      well->setColor(color);
      color->release();
      well->sendAction();
    });
  }
  return dialog_;
}

void NSColorPanel::showColor(const QColor& color) {
  QColorDialog* panel = dialog();
  // Without the blocker, currentColorChanged would run the handler in dialog(), which sets the
  // active well's colour and fires its action. The well's setColor calls back here during a user's
  // pick as well.
  const QSignalBlocker quiet(panel);
  panel->setCurrentColor(color);
}

void NSColorPanel::orderFront() {
  QColorDialog* panel = dialog();
  panel->show();
  panel->raise();
}

Object* newCalibratedColor(const QColor& color) {
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB);
  auto* made = new NSColor(space, {color.redF(), color.greenF(), color.blueF(), color.alphaF()});
  cg::CGColorSpaceRelease(space);
  return made;
}

QColor qColorOf(Object* color) {
  double rgba[4];
  auto* native = dynamic_cast<NSColor*>(color);
  // The cast gives null for nil and for objects of other classes, so these end as black too.
  if (!native || !native->rgba(rgba)) return QColor(Qt::black);
  return QColor::fromRgbF(float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]));
}

void registerColorPanelClass() {
  // No maker function is passed: the constructor is private, and shared() is the one place that
  // calls it.
  ClassRecord* panel = registerClass(NSColorPanel::classRecord(), "NSObject");
  addClassMethod(panel, "sharedColorPanel", "@#:", [](ClassRecord*) { return NSColorPanel::shared(); });
  addInstanceMethod(panel, "setShowsAlpha:", "v@:c", [](NSColorPanel* self, bool shows) {
    self->dialog()->setOption(QColorDialog::ShowAlphaChannel, shows);
  });
  addInstanceMethod(panel, "showsAlpha", "c@:", [](NSColorPanel* self) {
    return self->dialog()->testOption(QColorDialog::ShowAlphaChannel);
  });
  addInstanceMethod(panel, "setColor:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    // A message without an argument counts as nil and so shows black.
    self.objectAs<NSColorPanel>()->showColor(qColorOf(args.empty() ? nullptr : args[0].object()));
    return Value();
  });
  addInstanceMethod(panel, "color", "@@:", [](NSColorPanel* self) {
    return autoreleased(newCalibratedColor(self->dialog()->currentColor()));
  });
  addInstanceMethod(panel, "orderFront:", "v@:@", [](NSColorPanel* self, Object*) { self->orderFront(); });
  addInstanceMethod(panel, "isVisible", "c@:", [](NSColorPanel* self) { return self->dialog()->isVisible(); });
}

}  // namespace native
