#pragma once
// The image library's reader of image files: how many images a file holds,
// the image at an index at full size with its property dictionary, or a
// thumbnail of it. Made by createImageSourceWithFile, which opens the file
// with caching off. The object owns its Image I/O source.
#include <memory>

#include "bridge/cf/CFType.h"
#include "graphics/image.h"
#include "platform/imageio/ImageIO.h"

namespace CoreGraphics {

class imageSource;
using imageSourcePtr = std::shared_ptr<imageSource>;

class imageSource : public CFType {
 public:
  // The root constructor (reference, retain); the factories pass retain
  // false, so the source is taken over.
  using CFType::CFType;

  // Reading.
  // A thumbnail whose longer side is at most the size, turned upright by
  // its orientation, made from the full image; no properties. Nil when
  // none can be made.
  virtual imagePtr Thumbnail(int32_t index, int32_t maximumPixelSize, bool always);
  // The image at full size carrying its property dictionary (nil when the
  // file gives none); nil when nothing is decoded at the index.
  virtual imagePtr Image(int32_t index);
  // The number of images Image I/O reports.
  virtual int32_t Count();

  std::string className() const override { return "CoreGraphics.imageSource"; }

 protected:
  imageio::CGImageSourceRef sourceRef() const;
};

}  // namespace CoreGraphics
