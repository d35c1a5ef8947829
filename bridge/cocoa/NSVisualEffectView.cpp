#include "bridge/cocoa/NSVisualEffectView.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace {

constexpr const char* kEffectViewClass = "NSVisualEffectView";
constexpr int32_t kPositionBelow = -1;
constexpr int32_t kWidthAndHeightSizable = 2 | 16;

}  // namespace

NSVisualEffectView::NSVisualEffectView(QWidget* parent) : Canvas(parent) {}

NSVisualEffectView::~NSVisualEffectView() { Mervane2015::release(effectView_); }

void NSVisualEffectView::Open() {
  if (native::classNamed(kEffectViewClass)) {
    effectView_ = tarnwell::initWithFrame(framework::String(kEffectViewClass), 0, 0, width(), height());
    if (effectView_) {
      native::guardedSend(handle(), "addSubview:positioned:relativeTo:", {effectView_, kPositionBelow, nullptr});
      native::guardedSend(effectView_, "setAutoresizingMask:", {kWidthAndHeightSizable});
      setMaterial(material_);
      setBlending(blending_);
      setState(state_);
    }
  }
  if (openHandler_) openHandler_(*this);
}

void NSVisualEffectView::setMaterial(tarnwell::NSVisualEffectMaterial material) {
  material_ = material;
  if (effectView_) native::guardedSend(effectView_, "setMaterial:", {material});
}

void NSVisualEffectView::setState(int32_t state) {
  if (effectView_) native::guardedSend(effectView_, "setState:", {state});
  state_ = state;
}

void NSVisualEffectView::setBlending(int32_t mode) {
  if (effectView_) {
    native::guardedSend(effectView_, "setBlendingMode:", {mode});
    const bool translucent = mode == NSVisualEffectBlendingMode::withinWindow;
    if (translucent) {
      const native::Value window = native::guardedSend(handle(), "window");
      native::guardedSend(native::guardedSend(window, "contentView"), "setWantsLayer:", {true});
    }
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAutoFillBackground(translucent);
  }
  blending_ = mode;
}

int32_t NSVisualEffectView::blending() const {
  return effectView_ ? native::guardedSend(effectView_, "blendingMode").int32Value() : 0;
}

void NSVisualEffectView::setMaskImage(const Pixelbrae::PBPicture* picture) {
  if (!picture) throw framework::NilObjectException("NSVisualEffectView.maskImage the picture is nil");
  if (effectView_) native::guardedSend(effectView_, "setMaskImage:", {picture->NSImageRef()});
}

bool NSVisualEffectView::available() {
  // 0 not asked yet, 1 absent, 2 present.
  static int presence = 0;
  if (presence == 0) presence = native::classNamed(kEffectViewClass) ? 2 : 1;
  return presence == 2;
}
