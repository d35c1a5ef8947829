#pragma once
// Core Image's image: an immutable node of a lazy graph with a y-up
// extent; nothing is computed until a context renders it. The source node
// is a Core Graphics image: extent (0, 0, width, height), its first row on
// top, its pixels read when it is rendered. Class name "CIImage".
//
// Messages: +imageWithCGImage: (nil for nil), -extent (an NSRect).
#include <cstddef>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/runtime/Registry.h"

namespace coreimage {

class CIImage : public native::Object {
 public:
  // Retains the image.
  explicit CIImage(coregraphics::CGImageRef source);
  ~CIImage() override;
  static native::ClassRecord& classRecord();

  virtual coregraphics::CGRect extent() const;
  // Fills `out` (width x height pixels, rows from the top, four floats a
  // pixel) with the part `region` of the extent (y up) in premultiplied
  // linear light, the rows computed in bands on all cores; pixels outside
  // the extent are transparent.
  virtual void render(const coregraphics::CGRect& region, int width, int height, float* out) const;

 private:
  coregraphics::CGImageRef source_;
};

void registerImageClass();

}  // namespace coreimage
