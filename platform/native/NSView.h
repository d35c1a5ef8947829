#pragma once
// AppKit's view over a Qt widget.
//
// Frames are in the superview's top-left coordinates, as the widget
// geometry is, and keep their exact floats while the widget still has the
// whole-number geometry they gave it; bounds are (0, 0, width, height),
// y-up. Points and rectangles converted between views are y-up in each
// view; the window's base coordinates (a nil view) are y-up from the
// bottom of the top-level widget.
//
// A view over a widget that exists already (a framework control's, a
// window's content) is found through NSView::of and lives as long as the
// widget; a view made with alloc + initWithFrame: owns a widget of its own
// and deletes it when the view goes while the widget has no parent. A
// superview retains its subviews until they are removed.
//
// Messages: -initWithFrame:, -frame, -setFrame:, -setFrameOrigin:,
// -setFrameSize:, -bounds, -superview, -subviews, -window, -addSubview:,
// -addSubview:positioned:relativeTo:, -removeFromSuperview,
// -removeFromSuperviewWithoutNeedingDisplay, -setAutoresizingMask:,
// -autoresizingMask, -convertRect:toView:, -convertPoint:toView:,
// -convertPoint:fromView:, -setWantsLayer:, -wantsLayer,
// -scrollRectToVisible:, -needsToDrawRect:, -setNeedsDisplay:,
// -isHidden, -setHidden:, -drawRect: (runs the view's draw handler, which
// a framework canvas installs to raise its Paint into the current graphics
// context; nothing without one), -setAlphaValue:, -alphaValue, -animator.
//
// Opacity: the alpha value (0 to 1) is drawn through an opacity effect on
// the widget (a top-level widget's window opacity). It reads back at once,
// also while a fade is on its way to it. A view whose alpha value is 0
// lets the pointer through to what lies beneath. The animator proxy
// answers -setAlphaValue: with a linear fade of kImplicitAnimationSeconds
// from the opacity shown at that moment, and -alphaValue with the view's.
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace native {

class NSView : public Object {
 public:
  // A view over `widget`; with `ownsWidget` the view deletes the widget
  // when it goes (unless the widget has a parent by then).
  NSView(ClassRecord* cls, QWidget* widget, bool ownsWidget);
  ~NSView() override;
  static ClassRecord& classRecord();

  // The view attached to the widget, made (a plain "NSView") when there is
  // none; it lives as long as the widget. Nil for a nil widget.
  static NSView* of(QWidget* widget);
  // The view attached to the widget, or nil.
  static NSView* attachedTo(const QWidget* widget);
  // Attaches a view made over an existing widget: the widget's end
  // releases it, as it does for views made by `of`. Answers the view.
  static NSView* attach(NSView* view);

  QWidget* widget() const { return widget_; }

  NSRect32 frame() const;
  void setFrame(NSRect32 frame);
  void setFrameOrigin(NSPoint32 origin);
  void setFrameSize(NSSize32 size);
  NSRect32 bounds() const;

  NSView* superview() const;
  // position: 1 above, -1 below every subview (relative nil) or the
  // relative view.
  void addSubview(NSView* view, int32_t position = 1, NSView* relative = nullptr);
  void removeFromSuperview();

  int32_t autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(int32_t mask);
  bool wantsLayer() const { return wantsLayer_; }
  void setWantsLayer(bool wants) { wantsLayer_ = wants; }

  // Window base coordinates (y-up from the bottom of the top-level widget)
  // to this view's y-up coordinates, and back.
  NSPoint32 pointFromWindowBase(NSPoint32 point) const;
  NSPoint32 pointToWindowBase(NSPoint32 point) const;

  // The widget's enclosing scroll area, or the scroll view (NSScrollView)
  // whose document holds the widget, scrolls the rectangle (y-up) into
  // view; true when it scrolled.
  bool scrollRectToVisible(NSRect32 rect);
  // The paint event in progress covers part of the rectangle (y-up);
  // false outside a paint event.
  bool needsToDrawRect(NSRect32 rect) const;
  // The region being painted (widget coordinates) while a paint event
  // runs; nullptr ends it.
  void setPaintRegion(const QRegion* region) { paintRegion_ = region; }

  // The view's rectangle (y-up) in its widget's top-left coordinates.
  QRectF widgetRect(NSRect32 rect) const;

  static constexpr double kImplicitAnimationSeconds = 0.25;
  float alphaValue() const { return alphaValue_; }
  // Clamped to 0..1; ends a fade in progress.
  void setAlphaValue(float alpha);
  // Fades from the opacity shown now to the alpha value (clamped).
  void animateAlphaValue(float alpha);
  // The opacity shown at this moment (part way through a fade).
  float presentedAlphaValue() const;
  // The proxy of -animator, made once and owned by the view.
  Object* animator();

  // What -drawRect: runs: it draws the rectangle (y-up) into the current
  // graphics context. Errors it raises pass on to the sender.
  using DrawHandler = std::function<void(NSRect32 rect)>;
  void setDrawHandler(DrawHandler handler) { drawHandler_ = std::move(handler); }
  void drawRect(NSRect32 rect) {
    if (drawHandler_) drawHandler_(rect);
  }

 private:
  void follow(QWidget* superWidget);
  void showAlpha(float alpha, bool animated);
  void releaseAnimator();

  QPointer<QWidget> widget_;
  bool ownsWidget_;
  bool hasExactFrame_ = false;
  NSRect32 exactFrame_;
  int32_t autoresizingMask_ = 0;
  bool wantsLayer_ = false;
  const QRegion* paintRegion_ = nullptr;
  DrawHandler drawHandler_;
  std::vector<NSView*> subviews_;  // retained
  NSView* superview_ = nullptr;
  std::unique_ptr<QObject> follower_;  // keeps the autoresizing mask
  float alphaValue_ = 1;
  bool passesPointer_ = false;  // this view made the widget let the pointer through
  QPointer<QObject> fade_;
  Object* animator_ = nullptr;  // owned
};

// The cell of a control view: attributes kept for the view's look.
// Messages: -setImageScaling:, -imageScaling, -setAlignment:, -alignment,
// -setBackgroundStyle:, -backgroundStyle, -setControlSize:, -controlSize,
// -controlView.
class NSCell : public Object {
 public:
  explicit NSCell(NSView* controlView);
  static ClassRecord& classRecord();

  NSView* controlView() const { return controlView_; }
  int32_t imageScaling = 0;
  int32_t alignment = 4;  // natural
  int32_t backgroundStyle = 0;
  bool wraps = false;
  int32_t controlSize = 0;  // regular

 protected:
  // A cell of a subclass.
  NSCell(ClassRecord* cls, NSView* controlView);

 private:
  NSView* controlView_;  // unretained: the view owns the cell
};

// A control view: a view with a cell (owned) and an action sent to a
// target. Messages of NSView plus -cell, -isEnabled, -setEnabled:,
// -setTarget: (not retained), -target, -setAction:, -action,
// -stringValue, -setStringValue:, -doubleValue, -setDoubleValue:,
// -isFlipped (false) and -autoresizesSubviews (true).
class NSControl : public NSView {
 public:
  NSControl(ClassRecord* cls, QWidget* widget, bool ownsWidget);
  ~NSControl() override;
  static ClassRecord& classRecord();

  NSCell* cell() const { return cell_; }
  // The look changed: the widget repaints; subclasses may do more.
  virtual void attributesChanged();

  Object* target() const { return target_; }
  void setTarget(Object* target) { target_ = target; }
  SEL action() const { return action_; }
  void setAction(SEL action) { action_ = action; }
  // Sends the action to the target with this control as the sender;
  // nothing without a target or an action. An exception of the receiver
  // goes to the unhandled-exception handling (this runs from Qt signals).
  void sendAction();

  // The control's value as text; the number reads the text's leading
  // number (0 for none), and writing the number writes its shortest text.
  virtual std::string stringValue() const { return stringValue_; }
  virtual void setStringValue(const std::string& text) { stringValue_ = text; }
  double doubleValue() const;
  void setDoubleValue(double value);

 protected:
  // Makes `cell` (one reference handed over) the control's cell and
  // releases the one it had.
  void replaceCell(NSCell* cell);

 private:
  NSCell* cell_;
  Object* target_ = nullptr;  // unretained, as AppKit's
  SEL action_ = nullptr;
  std::string stringValue_;
};

// The shortest text that reads back as the same double.
std::string shortestNumberText(double value);

void registerViewClasses();
// The opacity messages and the animator class (registerViewClasses runs it).
void registerViewAnimation(ClassRecord* viewClass);

}  // namespace native
