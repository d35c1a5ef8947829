#pragma once
// The drawing surface of the whole program: one Core Graphics context
// reference with the drawing operations in single precision. The object
// owns exactly one reference to its context and releases it when it goes.
// Made by createContextWithGraphics (a paint event's graphics object),
// createContextWithCGContext (a context handed over, as printing does) and
// createContext (a new off-screen bitmap).
#include <cstdint>
#include <memory>

#include "graphics/CGColor.h"
#include "graphics/CoreGraphicsColorSpace.h"
#include "graphics/Geometry.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/image.h"
#include "graphics/imageProperties.h"
#include "graphics/path.h"
#include "platform/framework/Color.h"
#include "platform/framework/Object.h"
#include "platform/framework/ui/Graphics.h"

namespace CoreGraphics {

// Core Graphics' own path drawing modes.
enum CGPathDrawingMode : int32_t {
  kCGPathFill = 0,
  kCGPathEOFill = 1,
  kCGPathStroke = 2,
  kCGPathFillStroke = 3,
  kCGPathEOFillStroke = 4,
};

// Core Graphics' blend modes by their numbers (kCGBlendModeNormal … in
// coregraphics); numbers outside them draw as normal.
using blendMode = coregraphics::CGBlendMode;

class context;
using contextPtr = std::shared_ptr<context>;

class context : public framework::Object {
 public:
  // Core Graphics' own values.
  enum InterpolationQuality : int32_t {
    kCGInterpolationDefault = 0,
    kCGInterpolationNone = 1,
    kCGInterpolationLow = 2,
    kCGInterpolationHigh = 3,
    kCGInterpolationMedium = 4,
  };
  enum LineCap : int32_t { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };

  context() = default;
  context(const context&) = delete;
  context& operator=(const context&) = delete;
  // Releases the one reference.
  ~context() override;

  // The context reference; 0 when there is none. Assigning neither retains
  // nor releases.
  intptr_t Handle() const { return mHandle; }
  void setHandle(intptr_t handle) { mHandle = handle; }
  // The handle as a reference, no further reference taken.
  coregraphics::CGContextRef ID() const { return reinterpret_cast<coregraphics::CGContextRef>(mHandle); }
  // The size of getClipBounds: it follows the current transform and clip.
  float Width() const;
  float Height() const;

  // State.
  void saveState();
  void restoreState();

  // The transform.
  void translate(float tx, float ty);
  // By degrees × 0.017453292519943278.
  void rotate(float degrees);
  // Does nothing.
  void OLD_scale(float sx, float sy);
  // y grows downwards: translate by the clip box's height, then scale (1, −1).
  void flipContextCoords();
  void setTextMatrix(const AffineTransform& matrix);
  rect convertRectToDeviceSpace(const rect& r) const;

  // The clip.
  // The clip's bounding box in user space.
  rect getClipBounds() const;
  void clipToRect(float x, float y, float width, float height);
  // Intersects the clip with the current path (non-zero) and consumes it.
  void clipToPath();

  // Drawing attributes.
  void setLineWidth(float width);
  // The pattern {dash, gap} from phase 0, only when both are above 0;
  // otherwise the pattern stays as it is.
  void setLineDash(float dash, float gap);
  void setLineCap(LineCap cap);
  void antialiasing(bool on);
  void setInterpolationQuality(InterpolationQuality quality);
  void setAlpha(float alpha);
  // Framework colours: red, green and blue bytes ÷ 255, alpha
  // 1 − transparency byte ÷ 255.
  void strokeColor(framework::Color color);
  void fillColor(framework::Color color);
  // A nil colour leaves the colour unchanged.
  void strokeColor(const CGColorPtr& color);
  void fillColor(const CGColorPtr& color);

  // Paths.
  void beginPath();
  void moveToPoint(float x, float y);
  void addLineToPoint(float x, float y);
  // A nil path raises NilObjectException.
  void addPath(const pathPtr& p);
  void closePath();
  // Draws and consumes the current path.
  void drawPath(CGPathDrawingMode mode);
  void fillPath();
  void strokePath();

  // Shapes.
  void drawRect(const rect& r);
  void fillRect(const rect& r);
  void clearRect(const rect& r);
  void drawOval(const rect& r);
  void fillOval(const rect& r);
  // Begin, move, line, close, stroke.
  void drawLine(float x1, float y1, float x2, float y2);

  // Images and bitmaps.
  // The image's top row at the rectangle's larger y; a nil image raises
  // NilObjectException.
  void drawImage(const imagePtr& img, const rect& r);
  // A snapshot of a bitmap context's pixels, carrying a copy of the
  // properties when given; nil for a context that is no bitmap.
  imagePtr createCGImage(const imagePropertiesPtr& properties);
  // A bitmap context's pixels as an image, not copied, once drawing into it
  // is done: the context draws nothing afterwards. Nil for a context that
  // is no bitmap or whose pixels were taken.
  imagePtr createFinalImage(const imagePropertiesPtr& properties);
  // A bitmap's colour space (its own retain), nil for other contexts.
  colorSpacePtr colorSpace() const;
  int32_t bitsPerComponent() const;

  // Shadows, in the saved state. The offset is (distance × cos r,
  // distance × sin r) with r = (angle + 270) degrees in radians, rounded to
  // single precision: angle 0 falls down the page, 90 to the right, 180 up,
  // 270 to the left. Offset and blur count in the default user space, so
  // later transforms never move or turn them. A non-finite angle,
  // distance, blur or colour sets no shadow (the one in force is cleared).
  void setShadowWithColor(float angle, float distance, float blur, framework::Color color);
  // A nil colour raises NilObjectException.
  void setShadowWithCGColor(float angle, float distance, float blur, const CGColorPtr& color);
  void clearShadow();
  void setBlendMode(blendMode mode);
  // A layer over the clip box (or r cut to it) composited at the end with
  // the alpha, blend mode and shadow in force at the begin: one shadow for
  // everything drawn inside.
  void beginTransparencyLayer();
  void beginTransparencyLayerWithRect(const rect& r);
  void endTransparencyLayer();
  // Clips to the mask mapped onto r as drawImage maps an image; a nil mask
  // does nothing.
  void clipToMask(const imagePtr& mask, const rect& r);
  // r is one tile; the tiles fill the clip. A nil image raises
  // NilObjectException.
  void drawTiledImage(const imagePtr& img, const rect& r);

  std::string className() const override { return "CoreGraphics.context"; }

 private:
  intptr_t mHandle = 0;
};

// A context on the graphics object's native context, retained once; a nil
// graphics object raises NilObjectException.
contextPtr createContextWithGraphics(const framework::ui::GraphicsPtr& graphics);
// A context on the given reference, retained once; nil gives a context
// whose handle is 0.
contextPtr createContextWithCGContext(coregraphics::CGContextRef ref);
// A new off-screen bitmap of width × height pixels: bits per component ×
// (the space's components, plus one unless the alpha info is 0 or 7) ÷ 8
// bytes a pixel; a nil space means device RGB. Nil, without a message, when
// the layout or the size is refused (w or h ≤ 0, more than 2 GiB).
contextPtr createContext(int32_t width, int32_t height, RAWCoreGraphics::CGImageAlphaInfo alphaInfo,
                         int32_t bitsPerComponent, const colorSpacePtr& space);
// 5: no alpha, the last byte of each pixel ignored; for opaque bitmaps.
RAWCoreGraphics::CGImageAlphaInfo defaultMaskNoneComponent();

}  // namespace CoreGraphics
