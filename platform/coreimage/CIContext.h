#pragma once
// Core Image's context: renders Core Image graphs into the Core Graphics
// context it was made on, or into new Core Graphics images. One CPU
// renderer does the work ("software_renderer" is accepted, and it is what
// every context uses); graphs are computed in float32 premultiplied linear
// light in bands on all cores. Nothing is cached between renders. Class
// name "CIContext".
//
// Messages: +contextWithCGContext:options: (nil for a NULL context),
// -drawImage:inRect:fromRect: (the part fromRect of the image, y up,
// placed into inRect as CGContextDrawImage places an image, bilinear),
// -createCGImage:fromRect: (8-bit sRGB, premultiplied, owned by the
// caller; nil for an empty rectangle), -clearCaches (nothing to clear).
// NSGraphicsContext answers -CIContext: one context per graphics context.
#include "platform/coregraphics/CGContext.h"
#include "platform/coreimage/CIImage.h"
#include "platform/runtime/Registry.h"

namespace coreimage {

class CIContext : public native::Object {
 public:
  // Retains the Core Graphics context (which may be NULL for a context
  // that only makes images).
  explicit CIContext(coregraphics::CGContextRef context);
  ~CIContext() override;
  static native::ClassRecord& classRecord();

  coregraphics::CGContextRef cgContext() const { return context_; }
  void drawImage(const CIImage& image, const coregraphics::CGRect& inRect, const coregraphics::CGRect& fromRect);
  // NULL when the rectangle holds no pixel or is too large to hold.
  coregraphics::CGImageRef createCGImage(const CIImage& image, const coregraphics::CGRect& fromRect) const;

 private:
  coregraphics::CGContextRef context_;
};

void registerContextClass();

}  // namespace coreimage
