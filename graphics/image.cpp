/*
 * Answers questions about the held Core Graphics image and duplicates it. The queries go through
 * imageRef, which only borrows the handle, so its result must not be released.
 */
#include "graphics/image.h"

namespace cg = coregraphics;

namespace CoreGraphics {

cg::CGImageRef image::imageRef() const { return corefoundation::cf_cast<cg::ImageObject>(Handle()); }

int32_t image::Width() const { return int32_t(cg::CGImageGetWidth(imageRef())); }

int32_t image::Height() const { return int32_t(cg::CGImageGetHeight(imageRef())); }

RAWCoreGraphics::CGImageAlphaInfo image::AlphaInfo() const {
  return RAWCoreGraphics::CGImageAlphaInfo(cg::CGImageGetAlphaInfo(imageRef()));
}

bool image::isMask() const { return cg::CGImageIsMask(imageRef()); }

framework::ObjectPtr image::OLD_NSImage() const { return nullptr; }

bool image::hasAlpha() const {
  const RAWCoreGraphics::CGImageAlphaInfo info = AlphaInfo();
  // This range test relies on the Core Graphics numbering, where the four layouts with usable
  // alpha are consecutive, 1 to 4.
  return info >= RAWCoreGraphics::kCGImageAlphaPremultipliedLast && info <= RAWCoreGraphics::kCGImageAlphaFirst;
}

imagePtr image::Clone() const {
  // The created copy is already owned, so retain is false; retaining it again would leak it.
  auto copy = std::make_shared<image>(cg::CGImageCreateCopy(imageRef()), false);
  copy->properties = copyPropertiesImmutable(properties);
  return copy;
}

imagePtr image::createCopyAsCGImageMask_OLD() const { return nullptr; }

}  // namespace CoreGraphics
