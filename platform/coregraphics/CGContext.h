#pragma once
// Core Graphics drawing contexts over QPainter.
//
// A context draws into a target: a bitmap it owns (CGBitmap.h), or the
// painter of a widget, framework picture, image or printer. Every context
// starts y-up: its device space has the origin at the lower left and counts
// device pixels; the transform it keeps (the CTM) maps user space into
// that device space. The initial state is Core Graphics': the whole surface
// as clip, opaque black fill and stroke, line width 1, butt caps, miter
// joins with limit 10, alpha 1, antialiasing on, default interpolation.
// The initial CTM is the identity for a bitmap, scale(device pixel ratio)
// for a widget, picture or image, and scale(resolution ÷ 72) for a printer
// or PDF writer (whose device space starts at the paper's lower left).
//
// As in Core Graphics, the current path, the text matrix and the text
// position are not part of the saved graphics state. Path points are fixed
// by the CTM when they are added; strokes use the CTM current when they
// are painted (line widths and dash lengths are user units). Filling,
// stroking and clipping consume the current path.
//
// Calls with a NULL context do nothing and answer zeros. An unmatched
// restore is ignored.
#include <cstddef>
#include <cstdint>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/coregraphics/CGPath.h"

class QColor;
class QImage;
class QPaintDevice;
class QPainter;
class QPen;
class QPoint;
class QTransform;

namespace coregraphics {

class ContextObject;  // CGContextObject.h
using CGContextRef = ContextObject*;

enum CGLineCap : int32_t { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
enum CGLineJoin : int32_t { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };
enum CGPathDrawingMode : int32_t {
  kCGPathFill = 0,
  kCGPathEOFill = 1,
  kCGPathStroke = 2,
  kCGPathFillStroke = 3,
  kCGPathEOFillStroke = 4,
};
enum CGInterpolationQuality : int32_t {
  kCGInterpolationDefault = 0,
  kCGInterpolationNone = 1,
  kCGInterpolationLow = 2,
  kCGInterpolationHigh = 3,
  kCGInterpolationMedium = 4,
};

corefoundation::CFTypeID CGContextGetTypeID();
// NULL-safe retain and release. A device context restores its painter's
// state (and ends a painter it began itself) at its last release.
CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);

// Device contexts. One context serves one painter: asking again for the
// same painter or device gives the same context, retained once more.
// The painter must be active; its state is saved now and restored at the
// last release. NULL for a NULL or inactive painter.
CGContextRef CGContextCreateWithPainter(QPainter* painter);
// The context of the device's active painter, or of a painter begun on
// the device now (ended at the last release); NULL when neither works.
CGContextRef CGContextCreateWithPaintDevice(QPaintDevice* device);

// Ends a device context's use of its painter while the context may still
// be retained (the end of a paint event, or of a picture's pixels): the
// painter's state is restored now, a painter the context began is ended,
// and drawing through the context does nothing afterwards. Bitmap contexts
// are left as they are.
void CGContextDetachPainter(CGContextRef c);

// Graphics state.
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);

// The current transform.
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);  // radians
void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
// User space to device space; the identity for NULL.
CGAffineTransform CGContextGetCTM(CGContextRef c);
CGAffineTransform CGContextGetUserSpaceToDeviceSpaceTransform(CGContextRef c);
CGPoint CGContextConvertPointToDeviceSpace(CGContextRef c, CGPoint point);
CGPoint CGContextConvertPointToUserSpace(CGContextRef c, CGPoint point);
// Bounding boxes of the mapped rectangle.
CGRect CGContextConvertRectToDeviceSpace(CGContextRef c, CGRect rect);
CGRect CGContextConvertRectToUserSpace(CGContextRef c, CGRect rect);

// Line and paint settings.
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetLineCap(CGContextRef c, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef c, CGFloat limit);
// Lengths in user units. count 0 turns dashing off; a negative length, or
// lengths that add up to 0, turn it off too.
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat* lengths, size_t count);
void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias);
bool CGContextGetShouldAntialias(CGContextRef c);
// Font smoothing, in the saved state, on at start. Off, the painter draws
// without text antialiasing, also in the painting handed to the other
// stand-ins (CGContextBeginQtPainting). Glyphs drawn as paths follow the
// antialiasing setting.
void CGContextSetShouldSmoothFonts(CGContextRef c, bool shouldSmoothFonts);
bool CGContextGetShouldSmoothFonts(CGContextRef c);
void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality);
CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef c);
// The origin of pattern tiles in the default user space (saved with the
// state); it applies to pattern colours set after it.
void CGContextSetPatternPhase(CGContextRef c, CGSize phase);
CGSize CGContextGetPatternPhase(CGContextRef c);
// The context paints into a widget (not an image, a printer or a PDF).
bool CGContextDrawsToScreen(CGContextRef c);
void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
// Components are clamped to 0…1.
void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat alpha);
void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat alpha);
// A NULL colour leaves the colour unchanged. A pattern colour fills (or
// strokes) with its image tiled in the default user space (the space of
// the initial CTM), as in Core Graphics: upright, one tile's lower left at
// that space's origin, one image pixel a unit, faded by the colour's alpha;
// later changes of the CTM do not move the tiles.
void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color);

// The current path.
void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x,
                              CGFloat y);
void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
void CGContextAddRect(CGContextRef c, CGRect rect);
void CGContextAddEllipseInRect(CGContextRef c, CGRect rect);
void CGContextAddPath(CGContextRef c, CGPathRef path);
void CGContextClosePath(CGContextRef c);
bool CGContextIsPathEmpty(CGContextRef c);
// In user space; (0, 0) without a current point.
CGPoint CGContextGetPathCurrentPoint(CGContextRef c);
// In user space; CGRectNull for an empty path.
CGRect CGContextGetPathBoundingBox(CGContextRef c);

// Painting.
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode);
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
// The rectangle and ellipse calls leave the current path alone, except
// that the ellipse calls clear it, as Core Graphics does.
void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width);
void CGContextFillEllipseInRect(CGContextRef c, CGRect rect);
void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect);
// Transparent pixels (black where the target has no alpha), whatever the
// alpha and colours.
void CGContextClearRect(CGContextRef c, CGRect rect);
// The image scaled into rect, its top row at the rect's larger y; a mask
// image paints the fill colour through it. A NULL image draws nothing.
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
// CGContextDrawImage with the rows of a bitmap context shared out over
// `workers` threads, the pixels the same; for large draws. Contexts that
// are not bitmaps, bitmaps with an open transparency layer or a clip to a
// path, states drawn through a scratch layer (shadows, mask clips, blend
// modes Qt lacks), interpolation None and a CTM that turns or shears draw
// on the calling thread alone.
void CGContextDrawImageInBands(CGContextRef c, CGRect rect, CGImageRef image, int workers);

// One tile is the image drawn into rect as CGContextDrawImage draws it;
// tiles repeat from it across the whole clip, turning with the CTM.
void CGContextDrawTiledImage(CGContextRef c, CGRect rect, CGImageRef image);

// Blend modes, shadows and transparency layers (all in the saved state but
// the layers). Numbers outside the enumeration draw as normal.
void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode);
// Offset and blur in the default user space (bitmap pixels, logical pixels
// of a widget, points of a printer); later transforms never move or turn
// them. The shadow is the operation's clipped coverage blurred by a
// Gaussian of sigma = blur ÷ 2 (capped at the target's longer side),
// tinted and offset, composited before the operation. A NULL colour, a
// colour of alpha 0, or a non-finite offset, blur or component gives no
// shadow; a negative blur counts as 0.
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color);
// Black at alpha 1/3.
void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);
// Saves the state and opens a transparent layer over the clip box (or the
// rect's device box cut to it); inside, alpha is 1, blending normal, no
// shadow, the clip kept. End restores the state and composites the layer
// with its alpha, blend mode and shadow. Layers nest; an unmatched end, or
// a restore popping a layer's begin, is ignored; a layer open when the
// context goes is ended. A non-finite rect clips away what it bounds. The
// auxiliary dictionary is not used.
void CGContextBeginTransparencyLayer(CGContextRef c, corefoundation::CFDictionaryRef auxiliaryInfo);
void CGContextBeginTransparencyLayerWithRect(CGContextRef c, CGRect rect,
                                             corefoundation::CFDictionaryRef auxiliaryInfo);
void CGContextEndTransparencyLayer(CGContextRef c);

// Clipping.
void CGContextClip(CGContextRef c);
// Clips to an image mapped onto rect as CGContextDrawImage maps it
// (interpolated): a mask image lets through where its samples are 0 and
// blocks where they are 255; another image lets through by its grey value
// times its alpha. The clip box becomes the rect's box cut to the old clip.
// A NULL image does nothing; a non-finite rect clips everything away.
void CGContextClipToMask(CGContextRef c, CGRect rect, CGImageRef mask);
void CGContextEOClip(CGContextRef c);
void CGContextClipToRect(CGContextRef c, CGRect rect);
// The user-space box of the clip; 0 × 0 for an empty clip.
CGRect CGContextGetClipBoundingBox(CGContextRef c);

// Text state (outside the graphics state).
void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix);
CGAffineTransform CGContextGetTextMatrix(CGContextRef c);
void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);
CGPoint CGContextGetTextPosition(CGContextRef c);

// For the text layout, which fills glyph by glyph where that changes no
// pixel: true when opaque fills of the pieces of a shape, one by one, give
// the pixels of one fill of the whole (alpha 1, no shadow, mask or
// composited blending). False for NULL.
bool CGContextFillsPiecewiseExactly(CGContextRef c);

// Coverage fills, for text drawn from images of its glyphs. A stamp is an
// 8-bit coverage image (QImage::Format_Alpha8) whose top-left pixel lands
// on pixel (x, y) of the target (columns to the right, rows downwards).
struct CGCoverageStamp {
  const QImage* coverage = nullptr;
  int x = 0;
  int y = 0;
};
// True, with the transform from user space onto the target's pixels and
// the fill colour (either may be NULL), when a coverage fill gives the pixels of Qt's antialiased fills, one by one,
// of the shapes the stamps were rasterised from on that pixel grid: paint
// goes straight onto a raster image of 8-bit RGB or premultiplied RGBA
// pixels (one device pixel a pixel) at alpha 1 with normal blending, no
// shadow and no mask, antialiased, with a plain opaque fill colour, through
// no clip but a rectangle. False otherwise, and for NULL.
bool CGContextGetCoverageTransform(CGContextRef c, QTransform* userToPixels, QColor* color);
// The same for strokes, with the stroke colour and without dashes; `pen`
// is the pen strokes are drawn with in user space, so that stamps of
// shapes stroked with it through userToPixels on transparent pixels give
// the pixels of stroking the shapes one by one (up to the rounding of
// pixels a stroke covers twice).
bool CGContextGetStrokeCoverage(CGContextRef c, QTransform* userToPixels, QColor* color, QPen* pen);
// The stamps composited, in their order, in the fill colour (the stroke
// colour when `strokes`) onto transparent premultiplied pixels
// (QImage::Format_ARGB32_Premultiplied), whose top-left pixel goes on the
// target's pixel `at`. A null image when the matching question above
// answers false or no stamp has pixels.
QImage CGContextComposeCoverage(CGContextRef c, bool strokes, const CGCoverageStamp* stamps, size_t count, QPoint* at);
// Draws a composite of the context's stamps with its top-left pixel on the
// target's pixel `at`: the fill (the stroke when `strokes`) of the stamped
// shapes, as an observer hears it: a FillPath (StrokePath) of `box`, their
// user-space box. Does nothing when the matching question answers false.
void CGContextDrawCoverage(CGContextRef c, bool strokes, const QImage& composite, QPoint at, CGRect box);

// For the other stand-ins (text layout, image effects), which paint with
// Qt themselves: the context's painter, set up for the current user space
// (transform = CTM over the y-up base, clip, alpha, antialiasing and
// interpolation applied). Keep it only until CGContextEndQtPainting;
// changes made to the painter are forgotten then. NULL for NULL, and once
// the painter is detached.
QPainter* CGContextBeginQtPainting(CGContextRef c);
void CGContextEndQtPainting(CGContextRef c);

}  // namespace coregraphics
