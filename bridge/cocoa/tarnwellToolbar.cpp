/*
 * Puts a control's view into an item of the native toolbar and sets the toolbar's display mode.
 * Lookup by name only finds an index and passes it to the index overload, which does the native
 * work. The native toolbar is fetched through the owning window on each call, so the toolbar must
 * already belong to a window for a call to have an effect.
 */
#include "bridge/cocoa/tarnwellToolbar.h"

#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {

framework::ui::Toolbar* checked(framework::ui::Toolbar* toolbar, const char* operation) {
  if (!toolbar) throw framework::NilObjectException(std::string(operation) + " the toolbar is nil");
  return toolbar;
}

native::Object* nativeToolbar(framework::ui::Toolbar* toolbar) {
  framework::ui::Window* window = toolbar->ownerWindow();
  return window ? native::guardedSend(window->handle(), "toolbar").object() : nullptr;
}

native::Value nativeSize(double width, double height) {
  const TWSize32 s = sizeOf(TWMakeSize(width, height));
  return native::Value(native::Structure::of(native::kNSSizeType, native::NSSize32{s.width, s.height}));
}

}  // namespace

void setItemControl(framework::ui::Toolbar* toolbar, const framework::String& name,
                    framework::ui::RectControl* control) {
  checked(toolbar, "tarnwell.setItemControl");
  if (!control) throw framework::NilObjectException("tarnwell.setItemControl the control is nil");
  // Folded once, outside the loop. A name that matches nothing leaves the toolbar unchanged,
  // without an exception.
  const std::string wanted = name.foldedKey();
  for (int32_t i = 0; i < toolbar->count(); ++i) {
    framework::ui::ToolItem* item = toolbar->item(i);
    if (item && framework::String(item->name()).foldedKey() == wanted) {
      // The framework index is used as it stands in the native items array, so this relies on both
      // lists having the same order.
      setItemControl(toolbar, i, control);
      return;
    }
  }
}

void setItemControl(framework::ui::Toolbar* toolbar, int32_t index, framework::ui::RectControl* control) {
  checked(toolbar, "tarnwell.setItemControl");
  if (!control) throw framework::NilObjectException("tarnwell.setItemControl the control is nil");
  native::Object* bar = nativeToolbar(toolbar);
  if (!bar) return;
  native::Object* items = native::guardedSend(bar, "items").object();
  native::Object* item = native::guardedSend(items, "objectAtIndex:", {int64_t(index)}).object();
  // Read before setView:, because the toolbar may resize the view once it holds it.
  const framework::ui::RectPtr frame = frameRect(control->handle());
  native::guardedSend(item, "setView:", {control->handle()});
  // Equal minimum and maximum sizes keep the toolbar from stretching the item. A native frame of
  // 120.6 by 22 gives 120 by 22 for both, since frameRect truncates.
  native::guardedSend(item, "setMinSize:", {nativeSize(frame->Width, frame->Height)});
  native::guardedSend(item, "setMaxSize:", {nativeSize(frame->Width, frame->Height)});
  control->setLockRight(false);
  control->setLockBottom(false);
}

void setDisplayMode(framework::ui::Toolbar* toolbar, NSToolbarDisplayMode mode) {
  native::Object* bar = nativeToolbar(checked(toolbar, "tarnwell.setDisplayMode"));
  if (bar) native::guardedSend(bar, "setDisplayMode:", {mode});
}

}  // namespace tarnwell
