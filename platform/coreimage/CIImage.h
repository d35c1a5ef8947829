#pragma once
// Core Image's image: an immutable node of a lazy graph with a y-up
// extent; nothing is computed until a context renders it. The source node
// is a Core Graphics image of any bitmap layout: extent (0, 0, width,
// height), its first row on top, its pixels read when it is rendered.
// Filter outputs are subclasses (CIFilterImages.h) holding their inputs.
// Class name "CIImage".
//
// Messages: +imageWithCGImage: (nil for nil), -extent (an NSRect).
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/runtime/Registry.h"

namespace coreimage {

class RenderPass;

// A rectangle of whole pixels, y up: columns [x, x + width), rows
// [y, y + height). Buffers of a region hold width × height pixels of four
// floats (premultiplied linear light), their first row the region's top.
struct PixelRect {
  long x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  size_t pixels() const { return empty() ? 0 : size_t(width) * size_t(height); }
};
PixelRect unionOf(const PixelRect& a, const PixelRect& b);
PixelRect intersectionOf(const PixelRect& a, const PixelRect& b);
PixelRect grown(const PixelRect& r, long by);
// The whole pixels an extent touches; an infinite extent gives a huge one.
PixelRect pixelsOf(const coregraphics::CGRect& extent);
bool isInfinite(const coregraphics::CGRect& extent);
coregraphics::CGRect infiniteExtent();

// Takes `rows` rendered rows (four floats a pixel) that start at row
// `firstRow` of the render, counted from the top; called from the workers.
using BandSink = std::function<void(int firstRow, int rows, const float* pixels)>;

class CIImage : public native::Object {
 public:
  // Retains the image.
  explicit CIImage(coregraphics::CGImageRef source);
  ~CIImage() override;
  static native::ClassRecord& classRecord();

  virtual coregraphics::CGRect extent() const;

  // The graph: the images this one is computed from, and the part of
  // input i that the pixels `demand` of this one read.
  virtual std::vector<const CIImage*> inputs() const { return {}; }
  virtual PixelRect inputRegion(size_t, const PixelRect& demand) const { return demand; }
  // Whether the inputs must be computed whole before this image (a blur).
  virtual bool readsWholeInputs() const { return false; }
  // Computes the pixels of `region` into `out`; inputs through the pass.
  // Pixels outside the extent are transparent.
  virtual void compute(RenderPass& pass, const PixelRect& region, float* out) const;
  // Computes this image over `region` into `out` when the pass keeps it
  // whole (readsWholeInputs images do their work here).
  virtual void computeWhole(RenderPass& pass, const PixelRect& region, float* out) const;

  // Fills `out` (width x height pixels, rows from the top) with the pixels
  // of the extent from the whole pixel at region's origin (rounded down),
  // computed on all cores. Rendering an infinite region raises
  // NSInvalidArgumentException; buffers that cannot be had raise
  // framework::RuntimeException.
  void render(const coregraphics::CGRect& region, int width, int height, float* out) const;
  // The same render handed over band by band, with no buffer of the whole.
  void render(const coregraphics::CGRect& region, int width, int height, const BandSink& take) const;

  coregraphics::CGImageRef source() const { return source_; }

 protected:
  CIImage();

 private:
  coregraphics::CGImageRef source_;
};

void registerImageClass();

}  // namespace coreimage
