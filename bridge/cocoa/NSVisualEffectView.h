#pragma once
// A canvas with the translucent vibrancy backdrop behind whatever it and
// its sibling controls show. When the canvas opens it makes the native
// "NSVisualEffectView" with the canvas's size as its lowest subview,
// following the canvas's size, and applies the material, blending mode and
// state set before; from then on the setters change the native view at
// once. Where the class does not exist (as on Linux) the control stays an
// ordinary canvas: the setters only store their values and `blending`
// reads 0. The open handler runs at the end of the set-up in every case.
//
// A native exception from a message comes back as framework::ObjCException.
#include <cstdint>
#include <functional>

#include "bridge/cocoa/tarnwellAppearance.h"
#include "platform/framework/ui/Canvas.h"

namespace Pixelbrae {
class PBPicture;
}

class NSVisualEffectView : public framework::ui::Canvas {
 public:
  // Cocoa's numbers, passed unchanged.
  enum NSVisualEffectBlendingMode : int32_t { behindWindow = 0, withinWindow = 1 };
  enum NSVisualEffectState : int32_t { followsWindowActiveState = 0, active = 1, inactive = 2 };

  explicit NSVisualEffectView(QWidget* parent = nullptr);
  ~NSVisualEffectView() override;

  // The native view made on opening; nil before that or when none exists.
  native::Object* NSVisualEffectViewRef() const { return effectView_; }

  // The material stored for the native view (applied when it exists).
  tarnwell::NSVisualEffectMaterial material() const { return material_; }
  void setMaterial(tarnwell::NSVisualEffectMaterial material);
  void setState(int32_t state);
  void setBlending(int32_t mode);
  // The native view's blending mode; 0 without a native view.
  int32_t blending() const;
  // Raises NilObjectException for a nil picture; the picture is not kept.
  void setMaskImage(const Pixelbrae::PBPicture* picture);

  // Whether the running system has the class; asked once per process.
  static bool available();

  // The holder's handler of the control's own Open event.
  using OpenHandler = std::function<void(NSVisualEffectView&)>;
  void setOpenHandler(OpenHandler handler) { openHandler_ = std::move(handler); }

 protected:
  // Makes the native view, applies the stored values, then raises Open.
  void Open() override;

 private:
  native::Object* effectView_ = nullptr;
  tarnwell::NSVisualEffectMaterial material_ = 0;
  int32_t blending_ = 0;
  int32_t state_ = 0;
  OpenHandler openHandler_;
};
