/*
 * Decodes images and thumbnails from an Image I/O source held by the wrapper. Each read fetches
 * the borrowed source through sourceRef and maps its index with imageIndex, so a bad index ends as
 * a null result from Image I/O and a nil image. Option dictionaries are locals that live until the
 * call has returned.
 */
#include "imageio/imageSource.h"

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace CoreGraphics {

namespace {

// Image I/O takes indexes as sizes: a negative index names no image.
size_t imageIndex(int32_t index) { return index < 0 ? SIZE_MAX : size_t(index); }

cf::CFDictionaryRef dictionaryRef(const CFDictionary& dictionary) {
  return static_cast<cf::CFDictionaryRef>(dictionary.Handle());
}

}  // namespace

imageio::CGImageSourceRef imageSource::sourceRef() const {
  return static_cast<imageio::CGImageSourceRef>(requireHandle("CoreGraphics.imageSource"));
}

imagePtr imageSource::Thumbnail(int32_t index, int32_t maximumPixelSize, bool always) {
  CFDictionary options;
  options.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailWithTransform"), std::make_shared<CFBoolean>(true));
  options.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailFromImageIfAbsent"),
                   std::make_shared<CFBoolean>(true));
  // Limits the longer side and keeps the proportions: 4000 x 3000 with a limit of 400 gives 400 x
  // 300.
  options.SetValue(CoreFoundation::k("kCGImageSourceThumbnailMaxPixelSize"),
                   std::make_shared<CFNumber>(framework::Variant(maximumPixelSize)));
  options.SetValue(CoreFoundation::k("kCGImageSourceShouldCache"), std::make_shared<CFBoolean>(false));
  // When true, a thumbnail embedded in the file is ignored and one is made from the full image.
  // When false, an embedded one is used, and the IfAbsent option above covers files without one.
  options.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailFromImageAlways"),
                   std::make_shared<CFBoolean>(always));
  cg::CGImageRef thumbnail =
      imageio::CGImageSourceCreateThumbnailAtIndex(sourceRef(), imageIndex(index), dictionaryRef(options));
  return thumbnail ? std::make_shared<image>(thumbnail, false) : nullptr;
}

imagePtr imageSource::Image(int32_t index) {
  CFDictionary options;
  cg::CGImageRef decoded =
      imageio::CGImageSourceCreateImageAtIndex(sourceRef(), imageIndex(index), dictionaryRef(options));
  // Properties are asked for only once the image has been decoded; missing properties still leave
  // a valid result.
  if (!decoded) return nullptr;
  auto result = std::make_shared<image>(decoded, false);
  cf::CFDictionaryRef properties =
      imageio::CGImageSourceCopyPropertiesAtIndex(sourceRef(), imageIndex(index), dictionaryRef(options));
  if (properties) {
    // The Copy function returns an owned reference, so the wrapper takes it without a retain.
    result->properties = std::make_shared<imageProperties>(properties, false);
    // The flag follows the dictionary Image I/O returned. imageDestination works on a mutable
    // clone, whatever it says.
    result->properties->setMutable(properties->isMutable());
  }
  return result;
}

int32_t imageSource::Count() { return int32_t(imageio::CGImageSourceGetCount(sourceRef())); }

}  // namespace CoreGraphics
