#include "bridge/cocoa/NSPageLayout.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSPageLayout.h"

NSPageLayoutPtr NSPageLayout::pageLayout() {
  native::registerPageLayoutClass();
  native::Object* panel = Mervane2015::objectOf(native::guardedSendToClass("NSPageLayout", "pageLayout"));
  return std::make_shared<NSPageLayout>(panel, true);
}

bool NSPageLayout::runModal() { return native::guardedSend(ID(), "runModal").int32Value() == 1; }

void NSPageLayout::addAccessoryController(native::Object* controller) {
  native::guardedSend(ID(), "addAccessoryController:", {controller});
}

bool NSPageLayout::runModalWithPrintInfo(const NSPrintInfoPtr& printInfo) {
  if (!printInfo) throw framework::NilObjectException("NSPageLayout.runModalWithPrintInfo no print info");
  return native::guardedSend(ID(), "runModalWithPrintInfo:", {printInfo->ID()}).int32Value() == 1;
}

void NSPageLayout::beginSheetWithPrintInfo(const NSPrintInfoPtr& printInfo, framework::ui::Window* window) {
  if (!printInfo) throw framework::NilObjectException("NSPageLayout.beginSheetWithPrintInfo no print info");
  if (!window) throw framework::NilObjectException("NSPageLayout.beginSheetWithPrintInfo no window");
  native::guardedSend(
      ID(), "beginSheetWithPrintInfo:modalForWindow:delegate:didEndSelector:contextInfo:",
      {printInfo->ID(), window->handle(), native::Value(), native::Value(), native::Value::pointer(nullptr)});
}
