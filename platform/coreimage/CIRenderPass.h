#pragma once
// One render of a Core Image graph. Planning walks the graph once from the
// rendered image: it counts each image's consumers and gathers the region
// each image's consumers read. An image read by several consumers, or by
// a blur, is computed once over that region and kept whole for the render,
// but for sources, which convert their bytes wherever they are read; every
// other image is computed band by band inside its consumer's band,
// so runs of point filters and blends need no buffers between them. All
// buffers go when the pass ends.
#include <QImage>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/coreimage/CIImage.h"

namespace coreimage {

// Float storage of pixels, not cleared; large blocks sit on huge pages,
// so that the kernel maps a whole image with few faults.
struct FreePixels {
  void operator()(float* pixels) const;
};
using PixelStorage = std::unique_ptr<float[], FreePixels>;
// Storage for `pixels` pixels; framework::RuntimeException when the memory
// cannot be had.
PixelStorage unclearedPixels(size_t pixels);

class RenderPass {
 public:
  RenderPass(const CIImage& root, const PixelRect& region);

  // Computes the region of the root into `out` (rows from the top).
  void run(float* out);
  // Computes the region of the root band by band on all cores, handing
  // each band to `take` as it is done.
  void run(const BandSink& take);

  // The pixels `region` of an image of the graph into `out`.
  void evaluate(const CIImage& image, const PixelRect& region, float* out) const;

  struct Kept {
    PixelRect region;
    PixelStorage pixels;
  };
  // The whole buffer of an image the pass keeps; nil for others.
  const Kept* kept(const CIImage& image) const;
  // A source's pixels as 8-bit R, G, B, A (straight alpha; RGBA8888 or
  // RGBX8888), converted once when they are in another format.
  const QImage& sourcePixels(const CIImage& image) const;

 private:
  void plan();
  void keep(const CIImage& image);

  const CIImage& root_;
  PixelRect region_;
  std::vector<const CIImage*> order_;  // consumers before their inputs
  std::map<const CIImage*, PixelRect> demand_;
  std::map<const CIImage*, Kept> kept_;
  std::map<const CIImage*, QImage> sources_;
};

// A float buffer of `count` values; framework::RuntimeException when
// the memory cannot be had.
std::vector<float> allocatePixels(size_t pixels);

// The scratch pixels of one computation, not cleared: a band's buffers
// come from and go back to a pool of the thread, so the bands a worker
// computes reuse them. framework::RuntimeException when the memory cannot
// be had.
class ScratchPixels {
 public:
  explicit ScratchPixels(size_t pixels);
  ~ScratchPixels();
  ScratchPixels(const ScratchPixels&) = delete;
  ScratchPixels& operator=(const ScratchPixels&) = delete;
  float* data() const { return storage_.get(); }

 private:
  PixelStorage storage_;
  size_t capacity_ = 0;  // in floats
};

}  // namespace coreimage
