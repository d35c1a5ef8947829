/*
 * A thin layer over Core Graphics that takes doubles, framework colours and Mervane2015 rectangles
 * and points, and converts them for the platform call. Most of the drawing functions only forward
 * to their namesakes, while the gradient, mask and bitmap functions do work of their own.
 * bitmapFormatFor picks a pixel layout, CGBitmapContextMake sizes and creates a bitmap from it,
 * and CGImageMaskCreate draws into such a bitmap to make a mask. Objects from the create functions
 * belong to the caller, who must release them.
 */
#include "graphics/RAWCoreGraphics.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace RAWCoreGraphics {

namespace {

cg::CGRect cgRect(const Mervane2015::TQRect64& r) {
  return cg::CGRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

Mervane2015::TQRect64 tqRect(const cg::CGRect& r) {
  return Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// Components, extra components and bits of a bitmap by colour model.
struct BitmapFormat {
  // Counts the alpha or padding component too, because the row size is worked out from it.
  uint64_t components;
  int32_t bitsPerComponent;
  uint32_t bitmapInfo;
};

// Without a colour space the component count is 0, so the row size becomes 0 and
// CGBitmapContextMake creates nothing.
BitmapFormat bitmapFormatFor(cg::CGColorSpaceRef space, int32_t bitsPerComponent, bool hasAlpha) {
  BitmapFormat f{space ? space->componentCount() : 0, bitsPerComponent, kCGImageAlphaNone};
  switch (space ? space->model() : cg::kCGColorSpaceModelUnknown) {
    case cg::kCGColorSpaceModelMonochrome:
      f.bitmapInfo = hasAlpha ? kCGImageAlphaOnly : kCGImageAlphaNone;
      // Core Graphics has 5-bit components only for RGB, so grey falls back to 8 bits here and
      // CMYK does the same below.
      if (f.bitsPerComponent == 5) f.bitsPerComponent = 8;
      break;
    case cg::kCGColorSpaceModelRGB:
      f.bitmapInfo = uint32_t(CIImageAlphaOptimal(hasAlpha));
      // Three colours plus a fourth component that is either alpha or skipped; Core Graphics has
      // no packed 24-bit RGB bitmap.
      f.components = 4;
      break;
    case cg::kCGColorSpaceModelCMYK:
      if (f.bitsPerComponent == 5) f.bitsPerComponent = 8;
      break;
    default: break;
  }
  // 32-bit components are floating point and need this flag beside the alpha setting.
  if (f.bitsPerComponent == 32) f.bitmapInfo += cg::kCGBitmapFloatComponents;
  // Runs last so that it replaces the alpha choice: a 5-bit pixel takes 16 bits, 15 for colour and
  // one skipped at the front.
  if (f.bitsPerComponent == 5) f.bitmapInfo = kCGImageAlphaNoneSkipFirst;
  return f;
}

}  // namespace

// Six floats make 24 bytes. The type name travels with them, and the TQAffineTransform64
// constructor checks both when it reads the value back.
framework::Variant toVariant(const TQAffineTransform32& transform) {
  framework::StructureValue value;
  value.typeName = kTQAffineTransform32TypeName;
  const float fields[6] = {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
  value.bytes.resize(sizeof fields);
  std::memcpy(value.bytes.data(), fields, sizeof fields);  // little-endian, as the structures travel
  return framework::Variant(std::move(value));
}

TQAffineTransform64::TQAffineTransform64(const framework::Variant& value) {
  const framework::StructureValue& s = value.structureValue();
  float fields[6];
  // The name and the size are tested before the copy, which would otherwise read past a shorter
  // buffer. The floats then widen to double without loss.
  if (s.typeName != kTQAffineTransform32TypeName || s.bytes.size() != sizeof fields)
    throw framework::TypeMismatchException("RAWCoreGraphics.TQAffineTransform64: the value holds no " +
                                           std::string(kTQAffineTransform32TypeName));
  std::memcpy(fields, s.bytes.data(), sizeof fields);
  a = fields[0];
  b = fields[1];
  c = fields[2];
  d = fields[3];
  tx = fields[4];
  ty = fields[5];
}

cg::CGContextRef CGContextRef(const framework::ui::GraphicsPtr& graphics) {
  if (!graphics) throw framework::NilObjectException("RAWCoreGraphics.CGContextRef: the graphics object is nil");
  return static_cast<cg::CGContextRef>(graphics->handle(framework::ui::Graphics::HandleTypeCGContextRef));
}

// In these forwarding functions the cg:: prefix selects the platform function; the bare name would
// also find the wrapper itself.
void CGContextMoveToPoint(cg::CGContextRef ctx, double x, double y) { cg::CGContextMoveToPoint(ctx, x, y); }

void CGContextAddLineToPoint(cg::CGContextRef ctx, double x, double y) { cg::CGContextAddLineToPoint(ctx, x, y); }

void CGContextBeginPath(cg::CGContextRef ctx) { cg::CGContextBeginPath(ctx); }

// Stroking uses up the current path, so drawing it a second time means building it again.
void CGContextStrokePath(cg::CGContextRef ctx) { cg::CGContextStrokePath(ctx); }

void CGContextAddQuadCurveToPoint(cg::CGContextRef ctx, double cpx, double cpy, double x, double y) {
  cg::CGContextAddQuadCurveToPoint(ctx, cpx, cpy, x, y);
}

void CGContextRotateCTM(cg::CGContextRef ctx, double radians) { cg::CGContextRotateCTM(ctx, radians); }

// Translate, scale and rotate act in the space already set up by earlier calls, so their order
// matters. After a scale of (1, -1), a move by -100 shifts the drawing by +100 in the outer space.
void CGContextTranslateCTM(cg::CGContextRef ctx, double tx, double ty) { cg::CGContextTranslateCTM(ctx, tx, ty); }

void CGContextScaleCTM(cg::CGContextRef ctx, double sx, double sy) { cg::CGContextScaleCTM(ctx, sx, sy); }

void CGContextSetRGBStrokeColor(cg::CGContextRef ctx, double red, double green, double blue, double alpha) {
  cg::CGContextSetRGBStrokeColor(ctx, red, green, blue, alpha);
}

void CGContextSetRGBFillColor(cg::CGContextRef ctx, double red, double green, double blue, double alpha) {
  cg::CGContextSetRGBFillColor(ctx, red, green, blue, alpha);
}

void CGContextSetAlpha(cg::CGContextRef ctx, double alpha) { cg::CGContextSetAlpha(ctx, alpha); }

void CGContextSetLineWidth(cg::CGContextRef ctx, double width) { cg::CGContextSetLineWidth(ctx, width); }

// With dash 6, gap 3 and phase 2, the line starts 2 units into a dash: it draws 4, skips 3, then
// repeats 6 and 3. The pattern stays in the graphics state until it is replaced or restored.
void CGContextSetLineDash(cg::CGContextRef ctx, double phase, double dash, double gap) {
  const cg::CGFloat lengths[2] = {dash, gap};
  cg::CGContextSetLineDash(ctx, phase, lengths, 2);
}

void CGContextFillRect(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect) {
  cg::CGContextFillRect(ctx, cgRect(rect));
}

void CGContextClearRect(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect) {
  cg::CGContextClearRect(ctx, cgRect(rect));
}

void CGContextStrokeRect(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect) {
  cg::CGContextStrokeRect(ctx, cgRect(rect));
}

void CGContextStrokeRect(cg::CGContextRef ctx, double x, double y, double width, double height) {
  CGContextStrokeRect(ctx, Mervane2015::NSMakeRect(x, y, width, height));
}

// The new clip is the overlap with the present one, so calls can only shrink it. To widen it
// again, restore a state saved before.
void CGContextClipToRect(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect) {
  cg::CGContextClipToRect(ctx, cgRect(rect));
}

void CGContextClipToRect(cg::CGContextRef ctx, double x, double y, double width, double height) {
  CGContextClipToRect(ctx, Mervane2015::NSMakeRect(x, y, width, height));
}

// The image is upright where y points up; in a flipped context it comes out upside down unless the
// caller flips back.
void CGContextDrawImage(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect, cg::CGImageRef image) {
  cg::CGContextDrawImage(ctx, cgRect(rect), image);
}

void CGContextDrawTiledImage(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect, cg::CGImageRef image) {
  cg::CGContextDrawTiledImage(ctx, cgRect(rect), image);
}

// The offset is in the base space and ignores the current transform, so flipping or scaling the
// context does not turn or stretch it. The shadow applies to later drawing until the state is
// restored.
void CGContextSetShadow(cg::CGContextRef ctx, double offsetX, double offsetY, double blur) {
  cg::CGContextSetShadow(ctx, cg::CGSizeMake(offsetX, offsetY), blur);
}

void CGContextDrawLinearGradient(cg::CGContextRef ctx, cg::CGGradientRef gradient, const Mervane2015::TQPoint64& start,
                                 const Mervane2015::TQPoint64& end, int32_t options) {
  // The options go through as bits; they tell whether the end colours continue before the start
  // point and past the end point.
  cg::CGContextDrawLinearGradient(ctx, gradient, cg::CGPointMake(start.x, start.y), cg::CGPointMake(end.x, end.y),
                                  cg::CGGradientDrawingOptions(options));
}

cg::CGGradientRef CGGradientCreateWithColors(cg::CGColorSpaceRef space, const std::vector<cg::CGColorRef>& colors,
                                             const std::vector<float>& locations) {
  // Colours and locations are paired up to the shorter list: three colours with two locations give
  // two stops.
  const size_t count = std::min(colors.size(), locations.size());
  std::vector<cf::CFTypeRef> values;
  std::vector<cg::CGFloat> stops;
  for (size_t i = 0; i < count; ++i) {
    // The array callbacks retain each element and cannot take a null one, so a missing colour ends
    // the call before the array is built.
    if (!colors[i]) return nullptr;
    values.push_back(colors[i]);
    stops.push_back(locations[i]);
  }
  cf::CFArrayRef array = cf::CFArrayCreate(nullptr, values.data(), cf::CFIndex(count), &cf::kCFTypeArrayCallBacks);
  cg::CGGradientRef gradient = cg::CGGradientCreateWithColors(space, array, stops.data());
  // The gradient no longer needs the array, so the reference made here is given up; the gradient
  // itself goes to the caller.
  cf::CFRelease(array);
  return gradient;
}

// Renders the image as 8-bit grey, inverted if it has alpha, and uses those samples as an image
// mask. In a mask a sample of 0 lets paint through and a full sample blocks it.
cg::CGImageRef CGImageMaskCreate(cg::CGImageRef image, bool flip) {
  cg::CGColorSpaceRef grey = cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGray);
  const Mervane2015::TQRect64 bounds =
      Mervane2015::NSMakeRect(0, 0, double(cg::CGImageGetWidth(image)), double(cg::CGImageGetHeight(image)));
  cg::CGContextRef bitmap =
      CGBitmapContextMake(int32_t(bounds.size.width), int32_t(bounds.size.height), grey, 8, false);
  // The bitmap context keeps its own reference to the colour space, so this one can go even before
  // the result is tested.
  cg::CGColorSpaceRelease(grey);
  if (!bitmap) return nullptr;
  if (flip) {
    // Move first, then mirror: in a bitmap 10 high, y 0 lands on 10 and y 10 on 0. The other order
    // would put the image outside the bitmap.
    RAWCoreGraphics::CGContextTranslateCTM(bitmap, 0, bounds.size.height);
    RAWCoreGraphics::CGContextScaleCTM(bitmap, 1, -1);
  }
  if (CGImageHasAlpha(image)) {
    cg::CGContextSaveGState(bitmap);
    // White goes under the image so that transparent pixels count as white rather than as the
    // bitmap's initial black.
    RAWCoreGraphics::CGContextSetRGBFillColor(bitmap, 1, 1, 1, 1);
    RAWCoreGraphics::CGContextFillRect(bitmap, bounds);
    RAWCoreGraphics::CGContextDrawImage(bitmap, bounds, image);
    // The difference with white turns each sample v into 1 - v: bare white becomes 0 and opaque
    // black becomes 1. The mode must be set after the image is drawn, and the restore below
    // removes it.
    cg::CGContextSetBlendMode(bitmap, cg::kCGBlendModeDifference);
    RAWCoreGraphics::CGContextFillRect(bitmap, bounds);
    cg::CGContextRestoreGState(bitmap);
  } else {
    RAWCoreGraphics::CGContextDrawImage(bitmap, bounds, image);
  }
  cg::CGImageRef greyImage = cg::CGBitmapContextCreateImage(bitmap);
  cg::CGContextRelease(bitmap);
  if (!greyImage) return nullptr;
  // The mask reads the grey image's samples through the same data provider and retains it, so the
  // grey image can be released afterwards. Size, bit depth and row length are taken from that
  // image so that they match the data.
  cg::CGImageRef mask =
      cg::CGImageMaskCreate(cg::CGImageGetWidth(greyImage), cg::CGImageGetHeight(greyImage),
                            cg::CGImageGetBitsPerComponent(greyImage), cg::CGImageGetBitsPerPixel(greyImage),
                            cg::CGImageGetBytesPerRow(greyImage), cg::CGImageGetDataProvider(greyImage), nullptr, true);
  cg::CGImageRelease(greyImage);
  return mask;
}

TQAffineTransform64 CGContextGetCTM(cg::CGContextRef ctx) {
  const cg::CGAffineTransform t = cg::CGContextGetCTM(ctx);
  return TQAffineTransform64(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

Mervane2015::TQRect64 CGContextConvertRectToDeviceSpace(cg::CGContextRef ctx, const Mervane2015::TQRect64& rect) {
  return tqRect(cg::CGContextConvertRectToDeviceSpace(ctx, cgRect(rect)));
}

Mervane2015::TQRect64 CGRectMake(double x, double y, double width, double height) {
  return Mervane2015::NSMakeRect(x, y, width, height);
}

Mervane2015::TQRect64 CGRectIntegral(const Mervane2015::TQRect64& rect) { return Mervane2015::NSIntegralRect(rect); }

// Transparency runs opposite to alpha: 0 gives alpha 1.0 and 51 gives 0.8.
std::array<double, 4> colorComponents(framework::Color color) {
  return {color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0 - color.transparency() / 255.0};
}

cg::CGColorRef CGColorCreate(framework::Color color) {
  const std::array<double, 4> c = colorComponents(color);
  return CGColorCreateGenericRGB(c[0], c[1], c[2], c[3]);
}

cg::CGColorRef CGColorCreateGenericRGB(double red, double green, double blue, double alpha) {
  return cg::CGColorCreateGenericRGB(float(red), float(green), float(blue), float(alpha));
}

cg::CGContextRef CGBitmapContextMake(int32_t width, int32_t height, cg::CGColorSpaceRef space, int32_t bitsPerComponent,
                                     bool hasAlpha) {
  const BitmapFormat f = bitmapFormatFor(space, bitsPerComponent, hasAlpha);
  cg::CGContextRef context = nullptr;
  if (width > 0 && height > 0 && f.bitsPerComponent > 0) {
    // Truncates to whole bytes: four components of 8 bits give 4, and four of 5 bits give 2.5, cut
    // to the 2 bytes of a 16-bit pixel.
    const uint64_t bytesPerPixel = uint64_t(double(f.components) * (double(f.bitsPerComponent) / 8));
    const uint64_t bytesPerRow = uint64_t(width) * bytesPerPixel;
    // Dividing the limit by the height avoids a product that could overflow; the height is known
    // to be above zero here. The null data pointer below lets Core Graphics allocate the memory
    // itself.
    if (bytesPerRow > 0 && bytesPerRow <= cg::kCGBitmapMaximumBytes / uint64_t(height))
      context = cg::CGBitmapContextCreate(nullptr, size_t(width), size_t(height), size_t(f.bitsPerComponent),
                                          size_t(bytesPerRow), space, f.bitmapInfo);
  }
  // Refused sizes and failed platform calls both end here with a null result, so callers must test
  // it as CGImageMaskCreate does.
  if (!context) framework::SystemLog::log("RAWCoreGraphics.CGBitmapContextMakeFailed to create the context");
  return context;
}

CGImageAlphaInfo CIImageAlphaOptimal(bool hasAlpha) {
  return hasAlpha ? kCGImageAlphaPremultipliedLast : kCGImageAlphaNoneSkipLast;
}

bool CGImageHasAlpha(cg::CGImageRef image) {
  // Relies on the order of the platform's constants: the four kinds with real alpha lie together,
  // with "none" before them and the skipped kinds and alpha-only after them. An alpha-only image
  // therefore answers false.
  const cg::CGImageAlphaInfo info = cg::CGImageGetAlphaInfo(image);
  return info >= cg::kCGImageAlphaPremultipliedLast && info <= cg::kCGImageAlphaFirst;
}

}  // namespace RAWCoreGraphics
