/*
 * Holds a native image with one reference of its own, makes one from a Core Graphics image through
 * a class message, and reads its extent back through another.
 */
#include "platform/coreimage/CIImageMBS.h"

#include "platform/coreimage/CIImage.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/native/AppKitFunctions.h"

namespace coreimage {

CIImageMBS::CIImageMBS(native::Object* image) : image_(image ? image->retain() : nullptr) {}

CIImageMBS::~CIImageMBS() {
  if (image_) image_->release();
}

CIImageMBSPtr CIImageMBS::imageWithCGImage(coregraphics::CGImageRef image) {
  if (!image) return nullptr;
  registerCoreImageClasses();
  native::Value made = native::guardedSendToClass("CIImage", "imageWithCGImage:", {native::Value(image)});
  return made.object() ? std::make_shared<CIImageMBS>(made.object()) : nullptr;
}

CGRectMBS CIImageMBS::Extent() const {
  if (!image_) return CGRectMBS();
  native::NSRect32 rect;
  // An answer that is not a readable NSRect gives the same zero rectangle as an empty holder.
  if (!native::guardedSend(native::Value(image_), "extent").structure().read(rect)) return CGRectMBS();
  return CGRectMBS{rect.x, rect.y, rect.width, rect.height};
}

}  // namespace coreimage
