#include "bridge/cocoa/tarnwellEffects.h"

#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSShowAnimationEffect.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {

constexpr int32_t kSwatchSide = 10;

framework::ui::PicturePtr& swatch() {
  static framework::ui::PicturePtr* picture = new framework::ui::PicturePtr;
  return *picture;
}

template <class T>
T* checked(T* object, const char* what) {
  if (!object) throw framework::NilObjectException(std::string(what));
  return object;
}

native::Value nativePoint(const framework::Variant& point) {
  const TWPoint32 p = pointOf(point);
  return native::Value(native::Structure::of(native::kNSPointType, native::NSPoint32{p.x, p.y}));
}

native::Value nativeRect(const framework::Variant& rect) {
  const TWRect32 r = rectOf(rect);
  return native::Value(native::Structure::of(native::kNSRectType,
                                             native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}));
}

}  // namespace

void showPoofAt(framework::ui::RectControl* control, float x, float y, float width, float height) {
  checked(control, "tarnwell.showPoofAt the control is nil");
  framework::ui::Window* window = control->ownerWindow();
  if (!window) return;
  const native::Value inWindow = native::guardedSend(
      control->handle(),
      "convertPoint:toView:", {nativePoint(TWMakePoint(x, double(control->height()) - double(y))), native::Value()});
  const auto base = native::geometryArgument<native::NSPoint32>(inWindow, native::kNSPointType);
  const native::Value onScreen =
      native::guardedSend(window->handle(), "convertRectToScreen:", {nativeRect(TWMakeRect(base.x, base.y, 0, 0))});
  const auto screen = native::geometryArgument<native::NSRect32>(onScreen, native::kNSRectType);
  const TWSize32 size = sizeOf(TWMakeSize(width, height));
  native::guardedCall([&] {
    native::NSShowAnimationEffect(native::NSAnimationEffectPoof, native::NSPoint32{screen.x, screen.y},
                                  native::NSSize32{size.width, size.height}, nullptr, nullptr, nullptr);
  });
}

void paintRowBackground(framework::ui::Listbox* list, const framework::ui::GraphicsPtr& g, int32_t row) {
  checked(list, "tarnwell.paintRowBackground the list is nil");
  checked(g.get(), "tarnwell.paintRowBackground the graphics object is nil");
  if (!swatch()) swatch() = std::make_shared<framework::ui::Picture>(kSwatchSide, kSwatchSide);
  native::Object* colors = native::guardedSendToClass("NSColor", "controlAlternatingRowBackgroundColors").object();
  native::Object* color = native::guardedSend(colors, "objectAtIndex:", {native::Value::int64(row % 2)}).object();
  const bool switched = NSGContextSetCurrent(swatch()->graphics());
  native::guardedSend(color, "set");
  native::guardedCall([] { native::NSRectFill(native::NSRect32{0, 0, float(kSwatchSide), float(kSwatchSide)}); });
  if (switched) NSGContextRestoreGraphicsState();

  auto context = static_cast<coregraphics::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  coregraphics::CGContextSetInterpolationQuality(context, coregraphics::kCGInterpolationNone);
  coregraphics::CGImageRef image = swatch()->CopyOSHandle(0);
  coregraphics::CGContextDrawImage(context, coregraphics::CGRectMake(0, 0, g->width(), g->height()), image);
  coregraphics::CGImageRelease(image);
  coregraphics::CGContextSetInterpolationQuality(context, coregraphics::kCGInterpolationDefault);
}

framework::ui::PicturePtr rowBackgroundSwatch() { return swatch(); }

}  // namespace tarnwell
