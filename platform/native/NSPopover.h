#pragma once
// AppKit's popover: a frameless popup window that shows the view of its
// content view controller next to a rectangle of another view.
//
// Behaviours: 0 closes only by code; 1 (transient) on a press outside the
// popover, Escape or the application's deactivation; 2 (semi-transient) on
// a press outside or Escape. A press in a window that a control of the
// popover opened (a pop-up menu's list of rows) is inside it. With `animates` the popover fades in over
// 0.15 s. Appearance: 1 draws dark, any other number the normal palette.
//
// Showing places the popover at the preferred edge of the rectangle (given
// in the view's y-up bounds): 0 left, 1 below, 2 right, 3 above; where it
// does not fit on the screen it goes to the opposite side. The content
// view's widget moves into the popup, which is a child of the content's
// window (so it goes with that window).
//
// The delegate (not retained) hears popoverWillShow: and popoverDidShow:
// around showing, popoverShouldClose: before a close the user causes (NO
// keeps the popover open) and popoverWillClose: and popoverDidClose:
// around every close; -close skips the question. A delegate that does not
// answer a message is not sent it.
//
// Messages: -init, -setContentViewController:, -contentViewController,
// -setDelegate:, -delegate, -setBehavior:, -behavior, -setAnimates:,
// -animates, -setContentSize:, -contentSize, -isShown, -close,
// -performClose:, -setAppearance:, -appearance,
// -showRelativeToRect:ofView:preferredEdge:.
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace native {

class NSView;
class NSViewController;

class NSPopover : public Object {
 public:
  NSPopover();
  ~NSPopover() override;
  static ClassRecord& classRecord();

  NSViewController* contentViewController() const { return controller_; }
  void setContentViewController(NSViewController* controller);
  Object* delegate() const { return delegate_; }
  void setDelegate(Object* delegate) { delegate_ = delegate; }
  int32_t behavior = 0;
  bool animates = false;
  int32_t appearance() const { return appearance_; }
  void setAppearance(int32_t appearance);
  NSSize32 contentSize() const;
  void setContentSize(NSSize32 size);
  bool isShown() const;

  void show(NSRect32 rect, NSView* view, int32_t edge);
  // Closes at once, without asking the delegate.
  void close();
  // A close the user causes: the delegate may refuse it.
  void closeByUser();

  // The popup while it exists (nil before the first showing).
  QWidget* popup() const { return popup_; }
  // The edge the popover was last shown at.
  int32_t shownEdge() const { return shownEdge_; }

 private:
  void tell(const char* selector);
  void applyAppearance();

  NSViewController* controller_ = nullptr;  // retained
  Object* delegate_ = nullptr;              // unretained, as AppKit's
  int32_t appearance_ = 0;
  bool hasContentSize_ = false;
  NSSize32 contentSize_{};
  int32_t shownEdge_ = -1;
  QPointer<QWidget> popup_;
};

// Where a popup of `size` goes at the edge of `anchor` (both in global
// coordinates) on `screen`: the preferred edge, or the opposite one where
// the preferred side has no room; answers the edge taken.
int32_t placePopup(const QRect& anchor, QSize size, const QRect& screen, int32_t edge, QPoint* topLeft);

void registerPopoverClasses();

}  // namespace native
