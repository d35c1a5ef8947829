#pragma once
// Direct Core Graphics calls on a raw context reference (a context
// object's ID, or the native context of a framework graphics object), with
// double-precision numbers and the bridge's 64-bit rectangles. The doubles
// reach Core Graphics unrounded (its float is a double here). Bitmap
// contexts with a pixel format chosen from the colour space, colours from
// framework colours, and the current transform.
//
// Functions whose names hold Create or Make return a reference the caller
// owns and releases.
#include <array>
#include <cstdint>
#include <vector>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGradient.h"
#include "platform/framework/Color.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/Graphics.h"

namespace RAWCoreGraphics {

// Core Graphics' alpha-info values.
enum CGImageAlphaInfo : int32_t {
  kCGImageAlphaNone = 0,
  kCGImageAlphaPremultipliedLast = 1,
  kCGImageAlphaPremultipliedFirst = 2,
  kCGImageAlphaLast = 3,
  kCGImageAlphaFirst = 4,
  kCGImageAlphaNoneSkipLast = 5,
  kCGImageAlphaNoneSkipFirst = 6,
  kCGImageAlphaOnly = 7,
};

// The transform as single-precision numbers: a, b, c, d, tx, ty (24 bytes),
// travelling in a variant as a structure value of this type name.
struct TQAffineTransform32 {
  float a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
};
inline constexpr const char* kTQAffineTransform32TypeName = "RAWCoreGraphics.TQAffineTransform32";
framework::Variant toVariant(const TQAffineTransform32& transform);

// The transform as doubles. Constructed from a variant it widens the
// TQAffineTransform32 the variant holds, each field exactly; a variant that
// holds anything else raises TypeMismatchException.
struct TQAffineTransform64 {
  double a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
  TQAffineTransform64() = default;
  TQAffineTransform64(double a0, double b0, double c0, double d0, double tx0, double ty0)
      : a(a0), b(b0), c(c0), d(d0), tx(tx0), ty(ty0) {}
  explicit TQAffineTransform64(const framework::Variant& value);
};

// The native context of a framework graphics object (its handle of kind
// 5), not retained; a nil graphics object raises NilObjectException.
coregraphics::CGContextRef CGContextRef(const framework::ui::GraphicsPtr& graphics);

void CGContextMoveToPoint(coregraphics::CGContextRef ctx, double x, double y);
void CGContextAddLineToPoint(coregraphics::CGContextRef ctx, double x, double y);
// A new, empty current path; and the current path stroked (and consumed).
void CGContextBeginPath(coregraphics::CGContextRef ctx);
void CGContextStrokePath(coregraphics::CGContextRef ctx);
void CGContextAddQuadCurveToPoint(coregraphics::CGContextRef ctx, double cpx, double cpy, double x, double y);
void CGContextRotateCTM(coregraphics::CGContextRef ctx, double radians);
void CGContextTranslateCTM(coregraphics::CGContextRef ctx, double tx, double ty);
void CGContextScaleCTM(coregraphics::CGContextRef ctx, double sx, double sy);
void CGContextSetRGBStrokeColor(coregraphics::CGContextRef ctx, double red, double green, double blue, double alpha);
void CGContextSetRGBFillColor(coregraphics::CGContextRef ctx, double red, double green, double blue, double alpha);
void CGContextSetAlpha(coregraphics::CGContextRef ctx, double alpha);
void CGContextSetLineWidth(coregraphics::CGContextRef ctx, double width);
// The pattern {dash, gap} from the phase.
void CGContextSetLineDash(coregraphics::CGContextRef ctx, double phase, double dash, double gap);
void CGContextFillRect(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect);
void CGContextClearRect(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect);
void CGContextStrokeRect(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect);
void CGContextStrokeRect(coregraphics::CGContextRef ctx, double x, double y, double width, double height);
void CGContextClipToRect(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect);
void CGContextClipToRect(coregraphics::CGContextRef ctx, double x, double y, double width, double height);
// The image scaled into the rectangle.
void CGContextDrawImage(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect,
                        coregraphics::CGImageRef image);
// The image tiled: the rectangle is one tile, the tiles fill the clip.
void CGContextDrawTiledImage(coregraphics::CGContextRef ctx, const Mervane2015::TQRect64& rect,
                             coregraphics::CGImageRef image);
// A shadow of Core Graphics' default colour (black at alpha 1/3).
void CGContextSetShadow(coregraphics::CGContextRef ctx, double offsetX, double offsetY, double blur);
// options: 1 extends the first colour before the start, 2 the last past
// the end.
void CGContextDrawLinearGradient(coregraphics::CGContextRef ctx, coregraphics::CGGradientRef gradient,
                                 const Mervane2015::TQPoint64& start, const Mervane2015::TQPoint64& end,
                                 int32_t options);
// The user-space-to-device transform; the identity for a nil context.
TQAffineTransform64 CGContextGetCTM(coregraphics::CGContextRef ctx);
Mervane2015::TQRect64 CGContextConvertRectToDeviceSpace(coregraphics::CGContextRef ctx,
                                                        const Mervane2015::TQRect64& rect);
Mervane2015::TQRect64 CGRectMake(double x, double y, double width, double height);
// Rounded outward to whole numbers (the bridge's NSIntegralRect).
Mervane2015::TQRect64 CGRectIntegral(const Mervane2015::TQRect64& rect);

// The framework colour's red, green and blue bytes ÷ 255 and alpha
// 1 − transparency byte ÷ 255, in double precision.
std::array<double, 4> colorComponents(framework::Color color);
// A new generic RGB colour of those components.
coregraphics::CGColorRef CGColorCreate(framework::Color color);
coregraphics::CGColorRef CGColorCreateGenericRGB(double red, double green, double blue, double alpha);

// A gradient of the colours at the locations, one location per colour:
// with more colours than locations the extra colours are left out, with
// fewer the first locations are used. Nil when the space or a colour is nil.
coregraphics::CGGradientRef CGGradientCreateWithColors(coregraphics::CGColorSpaceRef space,
                                                       const std::vector<coregraphics::CGColorRef>& colors,
                                                       const std::vector<float>& locations);

// An image mask of the image's grey values: drawn into a generic grey
// bitmap (mirrored top to bottom when flip is true), inverted when the
// image has alpha, then made a mask (0 paints, 255 blocks). Nil when the
// grey bitmap cannot be made.
coregraphics::CGImageRef CGImageMaskCreate(coregraphics::CGImageRef image, bool flip);

// A new bitmap context whose pixel format follows the space: grey gives
// alpha only (7) with has alpha, else none; RGB four components with
// premultiplied last (1) or none skip last (5); CMYK none; 5 bits become 8
// for grey and CMYK; 32 bits add float components; 5 bits take none skip
// first (6). Bytes per row = width × components × bits ÷ 8, the fraction
// dropped, in 64 bits. When no context can be made it logs
// "RAWCoreGraphics.CGBitmapContextMakeFailed to create the context" and
// returns nil.
coregraphics::CGContextRef CGBitmapContextMake(int32_t width, int32_t height, coregraphics::CGColorSpaceRef space,
                                               int32_t bitsPerComponent, bool hasAlpha);
// 1 (premultiplied last) with alpha, 5 (none skip last) without.
CGImageAlphaInfo CIImageAlphaOptimal(bool hasAlpha);
// True for alpha info 1 to 4.
bool CGImageHasAlpha(coregraphics::CGImageRef image);

}  // namespace RAWCoreGraphics
