/*
 * Draws a picture element on a page, scaled to fit, fill, stretch or tile its box and optionally
 * mirrored, and keeps the scale mode and mirroring as settings and named properties. Painting sets
 * the shadow, applies the mirroring to the context, and then asks the picture for pixels at the
 * size the target covers on the device. Tiling goes through a cached bitmap that is rebuilt when
 * its device size changes. An absent or invalid picture is replaced by a short text. Mirroring
 * commands register with the undo engine before they change the value.
 */
#include "images/graphicElement.h"

#include <algorithm>
#include <cmath>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "graphics/CGColor.h"
#include "graphics/CoreTextRenderer.h"
#include "graphics/RAWCoreGraphics.h"
#include "model/undoControl.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

namespace cg = coregraphics;

// The picture's pixels at width × height, as an image; nil when the
// picture gives none.
CoreGraphics::imagePtr pictureImage(const Pixelbrae::PBPicturePtr& picture, int32_t width, int32_t height) {
  // The size requested is in device pixels, so the picture is rendered at the output's resolution
  // and not at its own.
  return CoreGraphics::createCGImageFromVelaPicture(picture->pictureValue(width, height));
}

// The device pixels a rectangle covers under the context's transform,
// rounded outward.
Mervane2015::TQRect64 devicePixels(const CoreGraphics::contextPtr& context, const Mervane2015::TQRect64& r) {
  // The result depends on the context's current transform, so mirroring and scaling must be in
  // place before this is called.
  return RAWCoreGraphics::CGRectIntegral(RAWCoreGraphics::CGContextConvertRectToDeviceSpace(context->ID(), r));
}

// The fit ratio of a pw × ph picture in a W × H box.
double fitRatio(double W, double H, double pw, double ph) {
  // Takes the ratio that fills the width, and falls back to the height's when the picture would
  // then be too tall: a 200 × 200 picture in a 400 × 100 box starts at 2 and ends at 0.5.
  double r = W / pw;
  if (H < ph * r) r = H / ph;
  return r;
}

// Pixel sides of a drawing, at least 1 and at most kLargestSide (the
// picture is then drawn at that resolution and scaled by the context).
constexpr double kLargestSide = 16384;

int32_t pixelSide(double side) {
  // The negated test sends zero, negative sides and NaN to 1. Capping before the cast keeps huge
  // or infinite sides within int32_t: 10.2 gives 11, 20000 gives 16384.
  if (!(side >= 1)) return 1;  // NaN too
  return int32_t(std::min(std::ceil(side), kLargestSide));
}

}  // namespace

CoreGraphics::rect graphicElement::pictureRect(int32_t mode, float W, float H, float pw, float ph) {
  switch (mode) {
    case scaleFit:
    case scaleFill: {
      float r = W / pw;
      // Fit takes the smaller of the two ratios and fill the larger. For a 100 × 100 picture in a
      // 200 × 100 box, fit gives 100 × 100 at (50, 0); fill gives 200 × 200 at (0, -50),
      // overflowing equally above and below.
      if (mode == scaleFit ? H < ph * r : ph * r < H) r = H / ph;
      const float w = pw * r;
      const float h = ph * r;
      return CoreGraphics::makeRect((W - w) / 2, (H - h) / 2, w, h);
    }
    case scaleStretch: return CoreGraphics::makeRect(0, 0, W, H);
    // Tiling and unknown modes have no single rectangle and get an empty one.
    default: return CoreGraphics::rect();
  }
}

// Settings and values --------------------------------------------------

CFDictionaryPtr graphicElement::getImageSettings() {
  auto settings = std::make_shared<CFDictionary>();
  CoreFoundation::Value(settings, "scaleMode") = framework::Variant(scaleMode);
  CoreFoundation::Value(settings, "flip") = framework::Variant(flip);
  return settings;
}

void graphicElement::setImageSettings(const CFDictionaryPtr& settings) {
  // Absent keys keep the current values. Numbers are stored without a range check: Paint draws no
  // picture for an unknown scaleMode, and applyFlip treats an unknown flip as 0.
  scaleMode = CoreFoundation::Value(settings, "scaleMode", framework::Variant(scaleMode)).int32Value();
  flip = CoreFoundation::Value(settings, "flip", framework::Variant(flip)).int32Value();
}

framework::Variant graphicElement::getImageProperty(const framework::String& name) {
  if (name == "scaleMode") return framework::Variant(scaleMode);
  if (name == "flip") return framework::Variant(flip);
  return {};
}

// Returns false, changing nothing, for a name it does not handle.
bool graphicElement::setImageProperty(const framework::String& name, const framework::Variant& value) {
  if (name == "scaleMode") {
    scaleMode = value.int32Value();
    return true;
  }
  if (name == "flip") {
    flip = value.int32Value();
    return true;
  }
  return false;
}

// Mirroring --------------------------------------------------------------

void graphicElement::recordFlip(const char* caption) {
  const std::shared_ptr<undoControl> engine = undoEngine();
  if (!engine)
    throw framework::NilObjectException(std::string("pageLayout.graphicElement.") + caption + " no undo engine");
  // Must run before flip changes, so that the engine is handed the element in its old state.
  // shared_from_this requires the element to be owned by a shared_ptr.
  engine->storeValue(std::static_pointer_cast<serializableObject>(shared_from_this()), "flip", caption, true);
}

void graphicElement::flipVertically() {
  recordFlip("Flip Vertically");
  // Bit 1 is the vertical mirror and bit 2 the horizontal one, so the two toggle independently: 2
  // becomes 3, and a second press returns it to 2.
  if (flip >= 0 && flip <= 3) flip ^= 1;
}

void graphicElement::flipHorizontally() {
  recordFlip("Flip Horizontally");
  if (flip >= 0 && flip <= 3) flip ^= 2;
}

// Bit 2 mirrors x, while bit 1 leaves out the y inversion that the unmirrored state 0 applies.
// Each translation comes before its scale to bring the mirrored picture back into the box: with W
// = 200, x = 50 lands at 150. The transform is not restored here.
void graphicElement::applyFlip(const CoreGraphics::contextPtr& context, float W, float H) const {
  switch (flip) {
    case 3:
      context->translate(W, 0);
      RAWCoreGraphics::CGContextScaleCTM(context->ID(), -1, 1);
      break;
    case 2:
      context->translate(W, H);
      RAWCoreGraphics::CGContextScaleCTM(context->ID(), -1, -1);
      break;
    case 1: break;
    default:
      context->translate(0, H);
      RAWCoreGraphics::CGContextScaleCTM(context->ID(), 1, -1);
      break;
  }
}

// Drawing ----------------------------------------------------------------

void graphicElement::Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const Pixelbrae::PBPicturePtr picture = image ? image->PBPicture() : nullptr;
  // Leaves before the shadow and the mirroring are applied, so the replacement text is never drawn
  // reversed.
  if (!picture || !picture->isValid()) {
    drawMissingText(context, attributes);
    return;
  }
  const bool shadowed = shadow();
  if (shadowed) setShadow(context, attributes.scale);
  const float W = attributes.bounds.width;
  const float H = attributes.bounds.height;
  applyFlip(context, W, H);
  const float pw = picture->width();
  const float ph = picture->height();
  if (scaleMode == scaleTile) {
    drawTiled(context, picture, W, H);
  } else if (scaleMode == scaleFit || scaleMode == scaleFill || scaleMode == scaleStretch) {
    // Fill is the mode whose rectangle can extend past the box, so the excess is clipped away.
    if (scaleMode == scaleFill) context->clipToRect(0, 0, W, H);
    const CoreGraphics::rect R = pictureRect(scaleMode, W, H, pw, ph);
    const Mervane2015::TQRect64 D = devicePixels(context, RAWCoreGraphics::CGRectMake(R.x, R.y, R.width, R.height));
    // The pixel count follows the device, but the image is drawn into R in the context's own
    // units; a capped side therefore costs sharpness, not size.
    if (CoreGraphics::imagePtr pixels = pictureImage(picture, pixelSide(D.size.width), pixelSide(D.size.height)))
      context->drawImage(pixels, R);
  }
  if (shadowed) context->clearShadow();
}

void graphicElement::drawTiled(const CoreGraphics::contextPtr& context, const Pixelbrae::PBPicturePtr& picture, float W,
                               float H) {
  const double r = fitRatio(W, H, picture->width(), picture->height());
  const Mervane2015::TQRect64 T = RAWCoreGraphics::CGRectMake(0, 0, picture->width() * r, picture->height() * r);
  const Mervane2015::TQRect64 D = devicePixels(context, T);
  // The sides are already whole numbers after the outward rounding, so truncation drops no
  // fraction.
  const int32_t width = framework::truncateToInt32(D.size.width);
  const int32_t height = framework::truncateToInt32(D.size.height);
  // The comparison covers pixel size alone: repainting at the same zoom reuses the tile, and
  // another zoom rebuilds it.
  if (!cachedTile || cachedTile->Width() != width || cachedTile->Height() != height)
    rebuildTile(picture, width, height);
  if (cachedTile)
    context->drawTiledImage(cachedTile, CoreGraphics::makeRect(0, 0, float(T.size.width), float(T.size.height)));
}

void graphicElement::rebuildTile(const Pixelbrae::PBPicturePtr& picture, int32_t width, int32_t height) {
  // Cleared first, so a failure below leaves no tile of the wrong size and drawTiled then draws
  // nothing.
  cachedTile = nullptr;
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB);
  cg::CGContextRef bitmap = RAWCoreGraphics::CGBitmapContextMake(width, height, space, 8, true);
  // The bitmap context keeps its own reference to the colour space, so this one can go before the
  // context is tested.
  cg::CGColorSpaceRelease(space);
  if (!bitmap) return;
  if (CoreGraphics::imagePtr pixels = pictureImage(picture, width, height))
    RAWCoreGraphics::CGContextDrawImage(bitmap, RAWCoreGraphics::CGRectMake(0, 0, width, height), pixels->imageRef());
  // The image is a snapshot of the bitmap and stays valid after the context is released.
  cg::CGImageRef tile = cg::CGBitmapContextCreateImage(bitmap);
  cg::CGContextRelease(bitmap);
  if (tile) cachedTile = std::make_shared<CoreGraphics::image>(tile, false);
}

void graphicElement::drawMissingText(const CoreGraphics::contextPtr& context, const paintAttributes& attributes) {
  CoreText::simplifiedRenderer renderer;
  renderer.bounds = attributes.bounds;
  renderer.fillColor = CGColor::TextColor(1)->ColorValue();
  renderer.font = "Helvetica";
  renderer.size = float(12 * attributes.scale);
  renderer.horizontalAlignment = CoreText::centred;
  renderer.verticalAlignment = 1;
  renderer.text = "image is missing";
  renderer.Draw(context, attributes);
}

}  // namespace pageLayout
