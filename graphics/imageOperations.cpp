// The operations of the drawing layer's image that redraw it into a new
// bitmap, and the conversions to and from framework pictures.
#include "graphics/context.h"
#include "graphics/image.h"
#include "platform/framework/Exceptions.h"

namespace cg = coregraphics;

namespace CoreGraphics {

namespace {

// Working colour bitmaps: 16 bits a component, alpha as the source has it.
contextPtr colourBitmap(const image& source, int32_t width, int32_t height) {
  return createContext(width, height, RAWCoreGraphics::CIImageAlphaOptimal(source.hasAlpha()), 16, nullptr);
}

void drawSource(const contextPtr& bitmap, const image& source, float x, float y) {
  // The size is the source's own; any turn, mirror or shift comes from the context's transform,
  // which must therefore be set before this call.
  cg::CGContextDrawImage(bitmap->ID(), cg::CGRectMake(x, y, float(source.Width()), float(source.Height())),
                         source.imageRef());
}

// Exchanges width and height: a quarter or three quarters of a turn, in
// either direction.
bool turnsSideways(int32_t degrees) {
  // C++ keeps the sign in a remainder, so a full turn is added before the second one: -90 becomes
  // 270 and 450 becomes 90.
  const int32_t turned = ((degrees % 360) + 360) % 360;
  return turned == 90 || turned == 270;
}

// The transform that draws a source of w × h upright for an EXIF
// orientation (2 to 8), on the bitmap's raw context.
void applyOrientationTransform(cg::CGContextRef raw, int32_t orientation, double w, double h) {
  // Core Graphics rotates by radians. In the cases below the transform added last acts first on
  // the drawn points, so each sequence reads from the bottom up.
  const double f = double(0.017453292f);
  switch (orientation) {
    case 2:
      // x becomes w - x: with w = 100, 30 lands on 70. Without the shift the mirrored image would
      // fall left of the bitmap.
      RAWCoreGraphics::CGContextTranslateCTM(raw, w, 0);
      RAWCoreGraphics::CGContextScaleCTM(raw, -1, 1);
      break;
    case 3:
      // The centre is moved to the origin for the turn and back again, so the image stays inside
      // the bitmap: corner (0, 0) ends at (w, h).
      RAWCoreGraphics::CGContextTranslateCTM(raw, w / 2, h / 2);
      RAWCoreGraphics::CGContextRotateCTM(raw, 180 * f);
      RAWCoreGraphics::CGContextTranslateCTM(raw, -w / 2, -h / 2);
      break;
    case 4:
      RAWCoreGraphics::CGContextTranslateCTM(raw, 0, h);
      RAWCoreGraphics::CGContextScaleCTM(raw, 1, -1);
      break;
    case 5:
    case 6:
    case 7:
    case 8: {
      // The bitmap is h × w: its own half sizes are (h / 2, w / 2).
      const bool counterClockwise = orientation == 5 || orientation == 8;
      // For a 400 × 300 source the bitmap is 300 × 400. In a counter-clockwise quarter turn,
      // corner (0, 0) goes to (-200, -150), then (150, -200), then (300, 0), which is a corner of
      // the bitmap.
      RAWCoreGraphics::CGContextTranslateCTM(raw, h / 2, w / 2);
      RAWCoreGraphics::CGContextRotateCTM(raw, (counterClockwise ? 90 : 270) * f);
      RAWCoreGraphics::CGContextTranslateCTM(raw, -w / 2, -h / 2);
      // Orientations 5 and 7 are mirrored as well. Added last, the mirror acts first, in the
      // source's own space of width w, before the turn.
      if (orientation == 5 || orientation == 7) {
        RAWCoreGraphics::CGContextTranslateCTM(raw, w, 0);
        RAWCoreGraphics::CGContextScaleCTM(raw, -1, 1);
      }
      break;
    }
    default: break;  // 9 and above: drawn as it is
  }
}

}  // namespace

framework::ui::PicturePtr image::pictureValue() const {
  if (!imageRef() || Width() <= 0 || Height() <= 0) return nullptr;
  return std::make_shared<framework::ui::Picture>(imageRef());
}

imagePtr image::setSize(int32_t width, int32_t height, int32_t) {
  contextPtr bitmap = colourBitmap(*this, width, height);
  if (!bitmap) return nullptr;
  cg::CGContextDrawImage(bitmap->ID(), cg::CGRectMake(0, 0, float(width), float(height)), imageRef());
  return bitmap->createCGImage(properties);
}

imagePtr image::rotate(int32_t degrees) {
  const bool sideways = turnsSideways(degrees);
  const int32_t width = sideways ? Height() : Width();
  const int32_t height = sideways ? Width() : Height();
  contextPtr bitmap = colourBitmap(*this, width, height);
  if (!bitmap) return nullptr;
  // The origin goes to the bitmap's centre and the source is drawn around it with its own,
  // unexchanged sizes. Angles that are not sideways keep the bitmap size, so a 400 × 300 image at
  // 45 degrees loses the parts that reach outside.
  bitmap->translate(float(width) / 2, float(height) / 2);
  bitmap->rotate(float(degrees));
  drawSource(bitmap, *this, -float(Width()) / 2, -float(Height()) / 2);
  return bitmap->createCGImage(nullptr);
}

imagePtr image::copyAsCGImageMask(bool) {
  cg::CGImageRef source = imageRef();
  // The mask reads the source's data provider directly; nothing is redrawn. Core Graphics takes
  // mask samples as inverse alpha: 0 paints, the maximum blocks.
  return std::make_shared<image>(
      cg::CGImageMaskCreate(cg::CGImageGetWidth(source), cg::CGImageGetHeight(source),
                            cg::CGImageGetBitsPerComponent(source), cg::CGImageGetBitsPerPixel(source),
                            cg::CGImageGetBytesPerRow(source), cg::CGImageGetDataProvider(source), nullptr, false),
      false);
}

imagePtr image::ApplyOrientation() {
  const int32_t orientation = properties ? properties->Orientation() : 0;
  if (orientation <= 1) return Clone();
  const bool sideways = orientation >= 5 && orientation <= 8;
  contextPtr bitmap = colourBitmap(*this, sideways ? Height() : Width(), sideways ? Width() : Height());
  if (!bitmap) return nullptr;
  applyOrientationTransform(bitmap->ID(), orientation, double(Width()), double(Height()));
  drawSource(bitmap, *this, 0, 0);
  cg::CGImageRef upright = cg::CGBitmapContextCreateImage(bitmap->ID());
  if (!upright) return Clone();
  auto result = std::make_shared<image>(upright, false);
  // This must be the mutable copy, since two orientations are written next. Both become 1 because
  // a reader that found the old value would turn the upright pixels again.
  result->properties = copyProperties(properties);
  result->properties->setOrientation(1);
  result->properties->Tiff(true)->setOrientation(1);
  return result;
}

imagePtr image::createGrayScaleCopy() {
  contextPtr bitmap =
      createContext(Width(), Height(), RAWCoreGraphics::kCGImageAlphaNone, 8, createDeviceGrayColorSpace());
  if (!bitmap)
    throw framework::NilObjectException("CoreGraphics.image.createGrayScaleCopy the grey bitmap cannot be made");
  // White goes down first since the bitmap has no alpha: transparent parts of the source then show
  // white.
  bitmap->fillColor(framework::Color::rgb(255, 255, 255, 0));
  bitmap->fillRect(makeRect(0, 0, float(Width()), float(Height())));
  drawSource(bitmap, *this, 0, 0);
  return bitmap->createCGImage(properties);
}

imagePtr image::createWithImageInRect(const rect& r) {
  // A nil result from the crop is still wrapped, so callers have to test imageRef, not the
  // returned pointer.
  auto part = std::make_shared<image>(
      cg::CGImageCreateWithImageInRect(imageRef(), cg::CGRectMake(r.x, r.y, r.width, r.height)), false);
  part->properties = copyPropertiesImmutable(properties);
  return part;
}

imagePtr image::flipVertically() {
  contextPtr bitmap = colourBitmap(*this, Width(), Height());
  if (!bitmap) return nullptr;
  // Together with the scale this maps y to height - y, which keeps the mirrored image inside the
  // bitmap.
  bitmap->translate(0, float(Height()));
  RAWCoreGraphics::CGContextScaleCTM(bitmap->ID(), 1, -1);
  drawSource(bitmap, *this, 0, 0);
  return bitmap->createCGImage(nullptr);
}

imagePtr createCGImageFromVelaPicture(const framework::ui::PicturePtr& picture) {
  if (!picture) return nullptr;
  // Retain is false, so the image takes over the reference that CopyOSHandle returns.
  return std::make_shared<image>(picture->CopyOSHandle(0), false);
}

}  // namespace CoreGraphics
