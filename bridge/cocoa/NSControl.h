#pragma once
// A native control hosted in a canvas: when the canvas opens it makes the
// native class that NSClassName names (the subclass's own class name when
// that answers ""), puts it into the canvas following the canvas's size,
// and routes its action, through a target object of the run-time class
// "NSControlTarget", to the event Action while the canvas is visible.
//
// Two process-wide maps lead back from native objects: TargetMap (a target
// object's address to its control's action callback) and ControlMap (a
// native control's address to its wrapper). Both entries exist exactly
// while the control is open; closing removes them, clears the native
// control's target and action, and releases target and control (the
// control's view stays in the canvas until the canvas goes).
//
// Without a native control (before opening, after closing, or when the
// class cannot be made) every property reads its neutral value and
// assignments do nothing. A native exception comes back as
// framework::ObjCException.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Geometry.h"

namespace native {
class Object;
struct ClassRecord;
}  // namespace native

class NSControl : public framework::ui::Canvas {
 public:
  explicit NSControl(QWidget* parent = nullptr);
  // Closes the control when it goes while still open.
  ~NSControl() override;

  // The open wrapper hosting that native control; nil when none.
  static NSControl* FindByID(native::Object* control);

  // The hosted native control, not retained for the caller.
  native::Object* id() const { return id_; }
  native::Object* Cell() const;
  bool IsFlipped() const;
  bool autoresizesSubviews() const;
  double doubleValue() const;
  void setDoubleValue(double value);
  // The native control's frame in the canvas's coordinates (nil rectangle
  // values when none).
  framework::ui::RectPtr Frame() const;
  void setFrame(const Mervane2015::TQRect64& frame);
  framework::String StringValue() const;
  void setStringValue(const framework::String& text);

  // 1 when `other` is nil; otherwise 0 for the same native control, and
  // -1 or 1 as this control's address is lower or higher.
  int32_t Operator_Compare(const NSControl* other) const;
  // The native control, unretained: a wrapper stands for its control.
  operator native::Object*() const { return id_; }  // NOLINT(google-explicit-constructor)

  // Handlers of the control's own events (instances; subclasses override
  // the virtual functions below instead).
  void setActionHandler(std::function<void(NSControl&)> handler) { actionHandler_ = std::move(handler); }
  void setOpenHandler(std::function<void(NSControl&)> handler) { openHandler_ = std::move(handler); }
  void setCloseHandler(std::function<void(NSControl&)> handler) { closeHandler_ = std::move(handler); }
  // Answers the view to insert into the canvas (one that holds the native
  // control), or nil for the control itself. The canvas's view retains
  // the answer.
  using CreateSubviewHandler = std::function<native::Object*(NSControl&, const Mervane2015::TQRect64&)>;
  void setCreateSubviewHandler(CreateSubviewHandler handler) { createSubviewHandler_ = std::move(handler); }

  // The process-wide maps, keyed by address (for inspection).
  using ActionCallback = std::function<void()>;
  static const std::unordered_map<uintptr_t, ActionCallback>& TargetMap() { return targetMap(); }
  static const std::unordered_map<uintptr_t, NSControl*>& ControlMap() { return controlMap(); }
  // "NSControlTarget", made once per process; nil when it could not be made.
  static native::ClassRecord* TargetClass();

 protected:
  // The events of the control.
  virtual void Action();
  // The native class to host; "" means the subclass's own class name.
  virtual framework::String NSClassName();
  virtual native::Object* CreateSubview(const Mervane2015::TQRect64& frame);

  // The canvas's events, handled here.
  void Open() override;
  void Close() override;
  bool KeyDown(const std::string& key) override;
  void KeyUp(const std::string& key) override;
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override;

 private:
  static std::unordered_map<uintptr_t, ActionCallback>& targetMap();
  static std::unordered_map<uintptr_t, NSControl*>& controlMap();
  void HandleAction();
  // The class name the framework's type information gives this object.
  std::string ownClassName() const;

  native::Object* id_ = nullptr;        // owned
  native::Object* TargetID_ = nullptr;  // owned
  std::function<void(NSControl&)> actionHandler_;
  std::function<void(NSControl&)> openHandler_;
  std::function<void(NSControl&)> closeHandler_;
  CreateSubviewHandler createSubviewHandler_;

 public:
  // Stored designer settings, not applied to the native control.
  bool Bold = false;
  bool Italic = false;
  bool Underlined = false;
  framework::String TextFont = "System";
  double TextSize = 0;
};
