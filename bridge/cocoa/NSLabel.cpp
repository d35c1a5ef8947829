#include "bridge/cocoa/NSLabel.h"

#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/ui/TextFont.h"
#include "platform/runtime/Registry.h"

namespace {

native::Value cellOf(const framework::ui::TextField& field) { return native::guardedSend(field.handle(), "cell"); }

}  // namespace

NSLabel::NSLabel(QWidget* parent) : TextField(parent) {}

void NSLabel::setTextFont(const std::string& name) {
  textFont_ = name;
  applyFont();
}

void NSLabel::setTextSize(double size) {
  textSize_ = size;
  applyFont();
}

void NSLabel::setBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void NSLabel::applyFont() {
  QFont shown = framework::ui::fontFor(textFont_, textSize_);
  shown.setBold(bold_);
  setFont(shown);
}

void NSLabel::Open() {
  native::Object* field = handle();
  native::guardedSend(field, "setDrawsBackground:", {false});
  native::guardedSend(field, "setEditable:", {false});
  native::guardedSend(field, "setSelectable:", {selectable_});
  native::guardedSend(field, "setBezeled:", {false});
  native::guardedSend(cellOf(*this), "setWraps:", {multiline_});
  if (vibrant_) setTextColor(labelColor());
  if (openHandler_) openHandler_(*this);
}

bool NSLabel::multiline() const { return native::guardedSend(cellOf(*this), "wraps").boolValue(); }

void NSLabel::setMultiline(bool multiline) {
  native::guardedSend(cellOf(*this), "setWraps:", {multiline});
  multiline_ = multiline;
}

void NSLabel::setVibrant(bool vibrant) {
  vibrant_ = vibrant;
  setTextColor(vibrant ? labelColor() : controlTextColor());
}

void NSLabel::setSelectable(bool selectable) {
  selectable_ = selectable;
  native::guardedSend(handle(), "setSelectable:", {selectable});
}

native::Object* NSLabel::labelColor() {
  if (tarnwell::classRespondsToSelector(framework::String("NSColor"), framework::String("labelColor")))
    return native::guardedSendToClass("NSColor", "labelColor").object();
  return controlTextColor();
}

native::Object* NSLabel::controlTextColor() {
  return native::guardedSendToClass("NSColor", "controlTextColor").object();
}

void NSLabel::setTextColor(native::Object* color) { native::guardedSend(handle(), "setTextColor:", {color}); }
