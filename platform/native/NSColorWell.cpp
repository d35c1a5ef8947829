/*
 * Shows a colour in a push button and ties that button to the shared colour panel. One
 * process-wide slot names the active well; a click fills it, loads the well's colour into the
 * panel and brings the panel forward. Picks come back from the panel through activeWell() and
 * setColor, which repaints the swatch.
 */
#include "platform/native/NSColorWell.h"

#include <QColor>
#include <QPainter>
#include <QPushButton>

#include "platform/native/NSColorPanel.h"

namespace native {

namespace {

// Returns a reference to the slot so that callers can assign to it. The slot does not retain the
// well, which is why the destructor has to clear it.
NSColorWell*& active() {
  static NSColorWell* well = nullptr;
  return well;
}

// A button that shows a colour inside its bevel.
class SwatchButton : public QPushButton {
 public:
  void setSwatch(const QColor& color) {
    swatch_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // Leaves 5 pixels of button on each side: a 40 by 20 button gets a 30 by 10 swatch, and one 10
    // pixels wide gets none.
    const QRect inside = rect().adjusted(5, 5, -5, -5);
    if (inside.isEmpty()) return;
    painter.fillRect(inside, swatch_);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline falls one pixel beyond the rectangle's right and bottom, so the
    // rectangle is shrunk to keep it on the swatch.
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
  }

 private:
  QColor swatch_ = Qt::white;
};

}  // namespace

NSColorWell::NSColorWell() : NSControl(&classRecord(), new SwatchButton(), true) {
  // The new colour arrives already owned, so it is not retained again. The swatch starts white by
  // itself and needs no update here.
  color_ = newCalibratedColor(Qt::white);
  click_ = QObject::connect(static_cast<QPushButton*>(widget()), &QPushButton::clicked, [this] { clicked(); });
}

NSColorWell::~NSColorWell() {
  // The handler captures this, so it is cut off before the members it uses go away.
  QObject::disconnect(click_);
  if (active() == this) active() = nullptr;
  if (color_) color_->release();
}

ClassRecord& NSColorWell::classRecord() {
  static ClassRecord record{"NSColorWell"};
  return record;
}

void NSColorWell::setColor(Object* color) {
  if (!color) return;
  // Retaining first keeps the colour alive when the well is given the one it already holds.
  color->retain();
  if (color_) color_->release();
  color_ = color;
  if (auto* swatch = dynamic_cast<SwatchButton*>(widget())) swatch->setSwatch(qColorOf(color_));
  if (isActive()) NSColorPanel::shared()->showColor(qColorOf(color_));
}

bool NSColorWell::isActive() const { return active() == this; }

void NSColorWell::activate() {
  active() = this;
  NSColorPanel::shared()->showColor(qColorOf(color_));
}

void NSColorWell::deactivate() {
  // A well that is not active must not clear another well's place.
  if (isActive()) active() = nullptr;
}

NSColorWell* NSColorWell::activeWell() { return active(); }

void NSColorWell::clicked() {
  activate();
  NSColorPanel::shared()->orderFront();
}

void registerColorWellClass() {
  ClassRecord* cls = registerClass(NSColorWell::classRecord(), "NSControl", [] { return new NSColorWell(); });
  addInstanceMethod(cls, "color", "@@:", [](NSColorWell* self) { return self->color(); });
  addInstanceMethod(cls, "setColor:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* color = args.empty() ? nullptr : args[0].object();
    // nil passes this check and is then ignored by setColor; an object of another class raises
    // before the well changes.
    if (color && !isKindOfClassNamed(color, "NSColor"))
      raiseNativeException(kNSInvalidArgumentException, "-[NSColorWell " + selectorName(cmd) + "]: no colour given");
    self.objectAs<NSColorWell>()->setColor(color);
    return Value();
  });
  addInstanceMethod(cls, "activate:", "v@:c", [](NSColorWell* self, bool) { self->activate(); });
  addInstanceMethod(cls, "deactivate", "v@:", [](NSColorWell* self) { self->deactivate(); });
  addInstanceMethod(cls, "isActive", "c@:", [](NSColorWell* self) { return self->isActive(); });
}

}  // namespace native
