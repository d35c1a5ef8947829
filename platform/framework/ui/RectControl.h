#pragma once
// The base of the framework's controls: a whole-number position and size in
// the parent's top-left coordinates, the anchoring to the window's right
// and bottom edges, the window that holds it and its native handle, the
// control's NSView (unretained; valid while the control lives).
//
// A control class derives from its Qt widget and from RectControl, and
// hands its widget over; a control with a native view of its own kind
// attaches it at construction (adoptNativeView), the others get a plain
// NSView.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

namespace native {
class NSView;
class Object;
}  // namespace native

namespace framework::ui {

class Graphics;
class Window;

class RectControl {
 public:
  explicit RectControl(QWidget* widget);
  virtual ~RectControl();
  RectControl(const RectControl&) = delete;
  RectControl& operator=(const RectControl&) = delete;

  int32_t left() const;
  void setLeft(int32_t left);
  int32_t top() const;
  void setTop(int32_t top);
  int32_t width() const;
  void setWidth(int32_t width);
  int32_t height() const;
  void setHeight(int32_t height);

  // With LockRight the control keeps its distance from the parent's right
  // edge: its width follows the parent's while LockLeft holds too (the
  // default), and it moves with the edge when LockLeft is off; LockBottom
  // with LockTop (the default) does the same for the height, and without
  // LockTop the control moves with the bottom edge.
  bool lockLeft() const { return lockLeft_; }
  void setLockLeft(bool lock) { lockLeft_ = lock; }
  bool lockTop() const { return lockTop_; }
  void setLockTop(bool lock) { lockTop_ = lock; }
  bool lockRight() const { return lockRight_; }
  void setLockRight(bool lock);
  bool lockBottom() const { return lockBottom_; }
  void setLockBottom(bool lock);

  // The tip shown while the pointer rests on the control.
  std::string helpTag() const;
  void setHelpTag(const std::string& tag);

  // The framework window holding the control; nil when it is in none.
  Window* ownerWindow() const;
  // The control's NSView, not retained for the caller.
  native::Object* handle() const;
  native::NSView* nativeView() const;
  QWidget* widget() const { return widget_; }

 protected:
  // Makes `view` (made over this control's widget, one reference handed
  // over) the control's native view; it lives as long as the widget.
  void adoptNativeView(native::NSView* view);

 private:
  void anchor();

  QWidget* widget_;
  bool lockLeft_ = true;
  bool lockTop_ = true;
  bool lockRight_ = false;
  bool lockBottom_ = false;
  QObject* anchor_ = nullptr;
};

// A weak reference to a control: nil once the control has gone.
class WeakControlRef {
 public:
  explicit WeakControlRef(RectControl* control) : widget_(control ? control->widget() : nullptr), control_(control) {}
  RectControl* value() const { return widget_ ? control_ : nullptr; }

 private:
  QPointer<QWidget> widget_;
  RectControl* control_;
};

// Raises Open, once, on every control inside `container` that has not
// opened yet, whether or not it is on screen. Otherwise a control opens at
// its first show, which a control inside a hidden parent never gets.
void openControlsWithin(QWidget* container);

// A control that holds other controls. Open is raised once, at its first
// show. Paint draws the container under its controls, with a graphics
// object of the paint event (as a canvas's: top-left coordinates, its
// context y-up) that is valid until Paint returns; a transparent container
// (the default) shows what lies behind it wherever Paint draws nothing.
class ContainerControl : public QWidget, public RectControl {
 public:
  explicit ContainerControl(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

 protected:
  virtual void Open() {}
  virtual void Paint(const std::shared_ptr<Graphics>& g) { (void)g; }
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool opened_ = false;
};

}  // namespace framework::ui
