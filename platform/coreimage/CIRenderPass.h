#pragma once
// One render of a Core Image graph. Planning walks the graph once from the
// rendered image: it counts each image's consumers and gathers the region
// each image's consumers read. An image read by several consumers, or by
// a blur, is computed once over that region and kept whole for the render;
// every other image is computed band by band inside its consumer's band,
// so runs of point filters and blends need no buffers between them. All
// buffers go when the pass ends.
#include <QImage>
#include <map>
#include <vector>

#include "platform/coreimage/CIImage.h"

namespace coreimage {

class RenderPass {
 public:
  RenderPass(const CIImage& root, const PixelRect& region);

  // Computes the region of the root into `out` (rows from the top).
  void run(float* out);

  // The pixels `region` of an image of the graph into `out`.
  void evaluate(const CIImage& image, const PixelRect& region, float* out) const;

  struct Kept {
    PixelRect region;
    std::vector<float> pixels;
  };
  // The whole buffer of an image the pass keeps; nil for others.
  const Kept* kept(const CIImage& image) const;
  // A source's pixels as 8-bit RGBA (straight alpha), converted once.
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

}  // namespace coreimage
