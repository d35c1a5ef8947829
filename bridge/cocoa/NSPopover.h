#pragma once
// A framework window shown as the content of a native popover. A subclass
// is designed like any window; the window itself is never shown: showing
// moves its content view into the popover, attached to a rectangle of
// another view. The popover's delegate calls reach the window, through the
// process-wide list of live popover windows, as the events WillShow,
// DidShow, BlockClose (true keeps the popover open), WillClose and
// DidClose.
//
// After DidClose the window leaves the list, closes and deletes itself
// once the event that closed it has returned (deferred), so each popover
// window serves one showing: make it with new, keep it only through a
// guarded pointer, and make a new one for the next showing. A window never
// shown, or closed without its popover reporting the close, stays listed
// (and alive) until the process ends.
//
// Where the delegate class cannot be made (its name is taken) the popovers
// have no delegate: they show and close but raise no events.
//
// A native exception from a message comes back as framework::ObjCException.
#include <cstdint>
#include <vector>

#include "platform/framework/String.h"
#include "platform/framework/ui/Geometry.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Window.h"

namespace native {
class Object;
struct ClassRecord;
}  // namespace native

class NSPopover : public framework::ui::Window {
 public:
  // Cocoa's numbering.
  enum NSPopoverBehavior : int32_t { applicationDefined = 0, transient = 1, semitransient = 2 };
  enum NSPopoverEdge : uint32_t { minXEdge = 0, minYEdge = 1, maxXEdge = 2, maxYEdge = 3 };

  // Makes the window (invisible), its popover, view controller and
  // delegate object, and lists the window.
  explicit NSPopover(QWidget* parent = nullptr);
  // Releases the popover, the delegate object and the view controller.
  ~NSPopover() override;

  // Points the popover at the whole control.
  void showPopover(framework::ui::RectControl* control, uint32_t edge);
  // The rectangle is in the view's own y-up coordinates, passed unchanged.
  void showRelativeToRect(native::Object* view, const framework::ui::RectPtr& rect, uint32_t edge);
  // Closes the popover at once (without asking BlockClose) and the window;
  // the argument changes nothing.
  void closePopover(bool animated);
  // closePopover(false), as a handler of another object's event.
  void handlerClosePopover();

  bool animates() const;
  void setAnimates(bool animates);
  int32_t behavior() const;
  void setBehavior(int32_t behavior);
  framework::ui::SizePtr contentSize() const;
  // A nil size raises NilObjectException; the window takes the size too.
  void setContentSize(const framework::ui::SizePtr& size);
  bool shown() const;
  // An appearance name: without vibrancy the numbered appearance, read as
  // "NSAppearanceNameVibrantDark" (1) or "NSAppearanceNameAqua".
  framework::String Appearance() const;
  void setAppearance(const framework::String& name);

  // The live popover windows, in the order they were made.
  static const std::vector<NSPopover*>& dispatchList();
  // "MySimplePopoverViewDelegate", made at the first construction; nil
  // when the name was taken.
  static native::ClassRecord* delegateClass();

  native::Object* popoverRef() const { return NSPopOverRef; }

 protected:
  virtual bool BlockClose() { return false; }
  virtual void WillClose() {}
  virtual void DidClose() {}
  virtual void WillShow() {}
  virtual void DidShow() {}

  // Without a popover the window closes itself when it loses the focus.
  void Deactivate() override;

  native::Object* NSPopOverRef = nullptr;
  native::Object* NSPopOverDelegateRef = nullptr;
  native::Object* contentViewControllerRef = nullptr;

 private:
  friend struct PopoverDelegateCalls;
  // 0 WillShow, 1 DidShow, 2 WillClose, 3 DidClose (then unlisted, closed
  // and deleted later).
  void sendWillDidShowClose(int32_t code);
  bool sendShouldClose();
};
