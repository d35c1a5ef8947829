/*
 * Keeps a controller's window retained and makes it reachable through messages. A window arrives
 * by -initWithWindow:, which checks its type and hands it to setWindow to be stored. The
 * destructor later gives back the reference and clears the window's pointer to the controller.
 */
#include "platform/native/NSWindowController.h"

#include "platform/native/NSDocument.h"
#include "platform/native/NSWindow.h"
#include "platform/runtime/Registry.h"

namespace native {

NSWindowController::NSWindowController() : Object(&classRecord()) {}

NSWindowController::~NSWindowController() {
  auto* window = dynamic_cast<NSWindow*>(window_);
  // The window may outlive the controller, so its back pointer is cleared, unless it already names
  // another controller.
  if (window && window->windowController() == this) window->setWindowController(nullptr);
  if (window_) window_->release();
}

ClassRecord& NSWindowController::classRecord() {
  static ClassRecord record{"NSWindowController"};
  return record;
}

void NSWindowController::setWindow(Object* window) {
  // Retaining before releasing keeps the object alive when the same window is set again.
  if (window) window->retain();
  if (window_) window_->release();
  window_ = window;
}

void registerWindowControllerClass() {
  ClassRecord* cls =
      registerClass(NSWindowController::classRecord(), "NSObject", [] { return new NSWindowController(); });
  addInstanceMethod(cls, "initWithWindow:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* controller = self.objectAs<NSWindowController>();
    if (!controller) detail::raiseWrongReceiver(cmd, self);
    Object* window = args.empty() ? nullptr : args[0].object();
    // A nil window passes this check and leaves the controller without one.
    if (window && !dynamic_cast<NSWindow*>(window))
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSWindowController " + selectorName(cmd) + "]: the argument is no window");
    controller->setWindow(window);
    return Value(controller);
  });
  addInstanceMethod(cls, "window", "@@:", [](NSWindowController* self) { return self->window(); });
  addInstanceMethod(cls, "document", "@@:", [](NSWindowController* self) { return self->document(); });
}

}  // namespace native
