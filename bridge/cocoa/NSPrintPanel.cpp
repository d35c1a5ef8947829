/*
 * Passes each panel property on as one guarded message and keeps no copy, so a change made through
 * one wrapper is seen by another on the same panel.
 */
#include "bridge/cocoa/NSPrintPanel.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"

NSPrintPanel::NSPrintPanel(native::Object* id, bool retain) : CocoaObject(id, retain) {}

void NSPrintPanel::addAccessoryController(const PrintAccessoryNSViewControllerPtr& controller) {
  if (!controller) throw framework::NilObjectException("NSPrintPanel.addAccessoryController no controller");
  native::guardedSend(ID(), "addAccessoryController:", {controller->ID()});
}

int32_t NSPrintPanel::options() const { return native::guardedSend(ID(), "options").int32Value(); }

// Replaces the whole mask. To add one option, combine it with the current value: copies and page
// range are 1 | 2 = 3, and orientation added makes 3 | 8 = 11.
void NSPrintPanel::options(int32_t options) { native::guardedSend(ID(), "setOptions:", {options}); }

std::string NSPrintPanel::defaultButtonTitle() const {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(ID(), "defaultButtonTitle"))).toUTF8();
}

void NSPrintPanel::defaultButtonTitle(const std::string& title) {
  Mervane2015::TemporaryString text{framework::String(title)};
  native::guardedSend(ID(), "setDefaultButtonTitle:", {text.get()});
}
