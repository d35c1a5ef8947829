#include "bridge/cocoa/PixelbraeDrawing.h"

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace Pixelbrae {

namespace {

native::Value rectArgument(double x, double y, double width, double height) {
  const tarnwell::TWRect32 r = tarnwell::rectOf(tarnwell::TWMakeRect(x, y, width, height));
  return native::Value(native::Structure::of(native::kNSRectType,
                                             native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}));
}

template <class T>
T* checked(T* object, const char* operation) {
  if (!object) throw framework::NilObjectException(std::string(operation) + " the object is nil");
  return object;
}

const PBPicturePtr& checkedPicture(const PBPicturePtr& picture, const char* operation) {
  if (!picture) throw framework::NilObjectException(std::string(operation) + " the picture is nil");
  return picture;
}

bool drawable(const PBPicturePtr& picture) { return picture && picture->isValid(); }

PBPicturePtr pictureOver(native::Object* image) {
  if (!image) return nullptr;
  auto picture = std::make_shared<PBPicture>();
  picture->Constructor(image, true);
  return picture;
}

}  // namespace

void drawInRect(const PBPicturePtr& picture, double x, double y, double width, double height, double sx, double sy,
                double sw, double sh, int32_t operation, double fraction) {
  native::Object* image = checkedPicture(picture, "Pixelbrae.drawInRect")->NSImageRef();
  const auto points =
      native::geometryArgument<native::NSSize32>(native::guardedSend(image, "size"), native::kNSSizeType);
  if (sw == -1) sw = points.width;
  if (sh == -1) sh = points.height;
  native::guardedSend(
      image, "drawInRect:fromRect:operation:fraction:",
      {rectArgument(x, y, width, height), rectArgument(sx, sy, sw, sh), operation, Mervane2015::narrow(fraction)});
}

void drawPicture(const framework::ui::GraphicsPtr& g, const PBPicturePtr& picture, double x, double y, double width,
                 double height, double sx, double sy, double sw, double sh) {
  if (!drawable(picture)) return;
  const bool switched = tarnwell::NSGContextSetCurrent(g);
  const double contextY = double(g->height()) - (y + height);
  const bool whole = sx == 0 && sy == 0 && sw == -1 && sh == -1;
  if (!whole) {
    if (sw == -1) sw = picture->width();
    if (sh == -1) sh = picture->height();
    sy = double(picture->height()) - (sy + sh);
  }
  drawInRect(picture, x, contextY, width, height, sx, sy, sw, sh, NSCompositeSourceOver, 1.0);
  if (switched) tarnwell::NSGContextRestoreGraphicsState();
}

void drawTiled(const PBPicturePtr& picture, double x, double y, double width, double height) {
  if (!drawable(picture)) return;
  native::Object* colour = picture->NSColorRef();
  if (!colour) return;
  native::guardedSend(colour, "set");
  const tarnwell::TWRect32 r = tarnwell::rectOf(tarnwell::TWMakeRect(x, y, width, height));
  Mervane2015::NSRectFill(Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

void lockFocus(const PBPicturePtr& picture) {
  native::guardedSend(checkedPicture(picture, "Pixelbrae.lockFocus")->NSImageRef(), "lockFocus");
}

void unlockFocus(const PBPicturePtr& picture) {
  native::guardedSend(checkedPicture(picture, "Pixelbrae.unlockFocus")->NSImageRef(), "unlockFocus");
}

void setImage(framework::ui::ImageWell* well, const PBPicturePtr& picture) {
  native::Object* view = checked(well, "Pixelbrae.setImage")->handle();
  native::guardedSend(view, "setImage:", {drawable(picture) ? picture->NSImageRef() : nullptr});
}

void setIcon(framework::ui::MenuItem* item, const PBPicturePtr& picture) {
  native::Object* menuItem = checked(item, "Pixelbrae.setIcon")->handle();
  if (drawable(picture)) native::guardedSend(menuItem, "setImage:", {picture->NSImageRef()});
}

void setIcon(framework::ui::SegmentedControl* control, int32_t segment, const PBPicturePtr& picture) {
  native::Object* view = checked(control, "Pixelbrae.setIcon")->handle();
  if (drawable(picture)) native::guardedSend(view, "setImage:forSegment:", {picture->NSImageRef(), segment});
}

void setIcon(framework::ui::PushButton* button, const PBPicturePtr& picture) {
  native::Object* view = checked(button, "Pixelbrae.setIcon")->handle();
  if (drawable(picture)) native::guardedSend(view, "setImage:", {picture->NSImageRef()});
}

void setIcon(framework::ui::PopupMenu* menu, int32_t row, const PBPicturePtr& picture) {
  native::Object* view = checked(menu, "Pixelbrae.setIcon")->handle();
  if (!drawable(picture)) return;
  native::Object* item = native::guardedSend(view, "itemAtIndex:", {int64_t(row)}).object();
  if (item) native::guardedSend(item, "setImage:", {picture->NSImageRef()});
}

PBPicturePtr segmentIcon(framework::ui::SegmentedControl* control, int32_t segment) {
  native::Object* view = checked(control, "Pixelbrae.segmentIcon")->handle();
  return pictureOver(native::guardedSend(view, "imageForSegment:", {segment}).object());
}

PBPicturePtr PBPictureOf(framework::ui::MenuItem* item) {
  native::Object* menuItem = checked(item, "Pixelbrae.PBPicture")->handle();
  return pictureOver(native::guardedSend(menuItem, "image").object());
}

}  // namespace Pixelbrae
