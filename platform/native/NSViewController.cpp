/*
 * Holds one reference each to a view and a title and exposes both as messages of a runtime class.
 * The setters accept null to clear a value and check no types, so the message handlers check the
 * argument before they call them.
 */
#include "platform/native/NSViewController.h"

#include "platform/native/Foundation.h"
#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"

namespace native {

NSViewController::NSViewController() : Object(&classRecord()) {}

NSViewController::~NSViewController() {
  if (view_) view_->release();
  if (title_) title_->release();
}

ClassRecord& NSViewController::classRecord() {
  static ClassRecord record{"NSViewController"};
  return record;
}

void NSViewController::setView(NSView* view) {
  // Retaining before the release matters when the same view is set again: its last reference could
  // otherwise go in between.
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
}

void NSViewController::setTitle(Object* title) {
  // The text is copied before the old title is released, because the argument may be the stored
  // title itself.
  Object* copy = title ? makeString(stringText(title))->retain() : nullptr;
  if (title_) title_->release();
  title_ = copy;
}

void registerViewControllerClass() {
  ClassRecord* cls = registerClass(NSViewController::classRecord(), "NSObject", [] { return new NSViewController(); });
  addInstanceMethod(cls, "view", "@@:", [](NSViewController* self) { return self->view(); });
  addInstanceMethod(cls, "setView:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* view = args.empty() ? nullptr : args[0].object();
    // Nil passes and clears the view; for anything else this check is what makes the static_cast
    // below valid.
    if (view && !dynamic_cast<NSView*>(view))
      raiseNativeException(kNSInvalidArgumentException, "-[NSViewController " + selectorName(cmd) + "]: no view given");
    self.objectAs<NSViewController>()->setView(static_cast<NSView*>(view));
    return Value();
  });
  addInstanceMethod(cls, "title", "@@:", [](NSViewController* self) { return self->title(); });
  addInstanceMethod(cls, "setTitle:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    const Value title = args.empty() ? Value() : args[0];
    if (!title.isNil() && !isString(title.object()))
      raiseNativeException(kNSInvalidArgumentException, "-[NSViewController " + selectorName(cmd) + "]: no string");
    self.objectAs<NSViewController>()->setTitle(title.object());
    return Value();
  });
}

}  // namespace native
