/*
 * Builds Core Image filter results and renders them to Core Graphics images. The filter functions
 * take and return Core Image images, so the output of one can be the input of the next, and
 * renderCGImage turns the last into pixels. Filters are fetched through filterNamed, which raises
 * an exception when the system gives none. Rendering first tries a direct image and draws into a
 * bitmap context when that is not possible.
 */
#include "images/CITools.h"

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "graphics/CIContext.h"
#include "graphics/RAWCoreGraphics.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/coreimage/CIFilterMBS.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Object.h"

using coreimage::CIFilterMBS;
using coreimage::CIFilterMBSPtr;
using coreimage::CIImageMBSPtr;

namespace CITools {

namespace {

CIFilterMBSPtr filterNamed(const char* name) {
  CIFilterMBSPtr filter = CIFilterMBS::filterWithName(name);
  if (!filter) throw framework::NilObjectException(std::string("CITools no filter named ") + name);
  return filter;
}

}  // namespace

CIImageMBSPtr GausianBlur(const CIImageMBSPtr& image, float radius) {
  if (!image) throw framework::NilObjectException("CITools.GausianBlur the image is nil");
  // Read from the input, because the clamped image below has no finite extent.
  const coreimage::CGRectMBS extent = image->Extent();
  CIFilterMBSPtr clamp = filterNamed("CIAffineClamp");
  clamp->setDefaults();
  // The identity transform leaves the image in place; the filter then repeats its edge pixels
  // outwards without end. Without this the blur would mix transparent surroundings into the
  // borders and fade them.
  clamp->setVector("inputTransform", {1, 0, 0, 1, 0, 0});
  clamp->setImage("inputImage", image);
  CIFilterMBSPtr blur = filterNamed("CIGaussianBlur");
  blur->setImage("inputImage", clamp->outputImage());
  blur->setNumber("inputRadius", double(radius));
  CIFilterMBSPtr crop = filterNamed("CICrop");
  crop->setDefaults();
  crop->setImage("inputImage", blur->outputImage());
  // Cuts the endless result back to the input's size: an extent of 200 x 100 gives {0, 0, 200,
  // 100}. The rectangle starts at the origin, so it lines up with an image whose extent starts
  // there.
  crop->setVector("inputRectangle", {0, 0, float(extent.Width), float(extent.Height)});
  return crop->outputImage();
}

// The uniform grey serves as the mask: fraction 1 gives a, 0 gives b, and values between mix the
// two. The generated colour has no bounds, so it covers images of any size.
CIImageMBSPtr Blend(const CIImageMBSPtr& a, const CIImageMBSPtr& b, float fraction) {
  CIFilterMBSPtr grey = filterNamed("CIConstantColorGenerator");
  grey->setColor("inputColor", fraction, fraction, fraction, 1.0f);
  CIFilterMBSPtr mix = filterNamed("CIBlendWithMask");
  mix->setImage("inputImage", a);
  mix->setImage("inputBackgroundImage", b);
  mix->setImage("inputMaskImage", grey->outputImage());
  return mix->outputImage();
}

CIImageMBSPtr Vibrance(const CIImageMBSPtr& image, float amount) {
  CIFilterMBSPtr vibrance = filterNamed("CIVibrance");
  vibrance->setImage("inputImage", image);
  vibrance->setNumber("inputAmount", double(amount));
  return vibrance->outputImage();
}

CIImageMBSPtr Clamp(const CIImageMBSPtr& image) {
  CIFilterMBSPtr clamp = filterNamed("CIColorClamp");
  clamp->setImage("inputImage", image);
  return clamp->outputImage();
}

// The top byte counts transparency, so it is inverted into alpha. 0x00FF0000 is opaque red;
// 0x80FF0000 is red with alpha 127 / 255, about 0.5.
coreimage::CIColorMBSPtr CIColorFromColor(uint32_t colour) {
  const double red = double((colour >> 16) & 255) / 255.0, green = double((colour >> 8) & 255) / 255.0;
  const double blue = double(colour & 255) / 255.0, alpha = double(255 - ((colour >> 24) & 255)) / 255.0;
  return std::make_shared<coreimage::CIColorMBS>(float(red), float(green), float(blue), float(alpha));
}

namespace {

// The render of the whole extent as the bitmap (whose size it is) would
// hold it drawn in, with no copy into the bitmap. NULL when the extent is
// not whole pixels of the bitmap's size or nothing is rendered; the caller
// then draws instead.
coregraphics::CGImageRef renderedAsBitmap(CIContext& context, coregraphics::CGContextRef bitmap,
                                          const CIImageMBSPtr& image) {
  const coreimage::CGRectMBS extent = image->Extent();
  // The bitmap's sides were cut to whole numbers: an extent 100.5 wide has a bitmap 100 wide, the
  // two differ, and the caller draws.
  if (double(coregraphics::CGBitmapContextGetWidth(bitmap)) != extent.Width ||
      double(coregraphics::CGBitmapContextGetHeight(bitmap)) != extent.Height)
    return nullptr;
  coregraphics::CGImageRef rendered = context.createCGImage(image);
  return rendered ? coregraphics::CGBitmapContextCreateImageFromDrawn(bitmap, rendered) : nullptr;
}

}  // namespace

CoreGraphics::imagePtr renderCGImage(const CIImageMBSPtr& image, bool alpha, bool softwareRenderer) {
  if (!image) throw framework::NilObjectException("CITools.renderCGImage the image is nil");
  coregraphics::CGColorSpaceRef space = coregraphics::CGColorSpaceCreateWithName("kCGColorSpaceGenericRGB");
  const coreimage::CGRectMBS extent = image->Extent();
  const int32_t width = int32_t(extent.Width), height = int32_t(extent.Height);
  // Nothing is drawn into the bitmap when the render can stand for it, so
  // its pixels are never touched.
  coregraphics::CGContextRef bitmap = RAWCoreGraphics::CGBitmapContextMake(width, height, space, 8, alpha);
  // Balances the Create above; it comes after the bitmap is made, which needs the colour space.
  coregraphics::CGColorSpaceRelease(space);
  native::Object* options = nullptr;
  if (softwareRenderer) {
    auto settings = std::make_shared<framework::Dictionary>();
    settings->setValue(framework::Variant("software_renderer"), framework::Variant(true));
    options = Mervane2015::NSDictionaryRef(settings);
  }
  // Releases the bitmap on every way out, including the exception below.
  const native::Owned<native::Object> heldBitmap(bitmap);
  // A failed bitmap gives no context either, so one test covers both failures.
  CIContextPtr context = bitmap ? CIContext::contextWithCGContext(bitmap, options) : nullptr;
  if (!context) throw framework::NilObjectException("CITools.renderCGImage no Core Image context could be made");
  coregraphics::CGImageRef made = renderedAsBitmap(*context, bitmap, image);
  if (!made) {
    // Fallback: draws at the origin with the fractional extent, then takes the image from the
    // bitmap.
    context->drawImage(image, Mervane2015::NSMakeRect(0, 0, extent.Width, extent.Height));
    made = coregraphics::CGBitmapContextCreateFinalImage(bitmap);
  }
  context->clearCaches();
  // Gives up the context while the bitmap it was made on is still held; heldBitmap lets go at the
  // return.
  context.reset();
  return std::make_shared<CoreGraphics::image>(made, false);
}

}  // namespace CITools
