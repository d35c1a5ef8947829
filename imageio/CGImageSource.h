#pragma once
// The older image source: the frame editor reads the pixel size of a
// picture with it. Its factories leave caching at Image I/O's default.
#include <memory>

#include "bridge/cf/CFType.h"
#include "imageio/CGImageProperties.h"
#include "platform/framework/FolderItem.h"
#include "platform/imageio/ImageIO.h"

namespace CoreGraphics {

class CGImageSource;
using CGImageSourcePtr = std::shared_ptr<CGImageSource>;

class CGImageSource : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // Nil for a nil, missing, folder or unreadable item and for an alias that
  // stays one after the look-up in its parent; NilObjectException when no
  // URL can be made of the item.
  static CGImageSourcePtr CreateWithFile(const framework::FolderItemPtr& file);
  // Nil for a nil URL or when Image I/O gives no source.
  static CGImageSourcePtr CreateWithURL(corefoundation::CFTypeRef url);

  // Its images and their properties.
  virtual int32_t Count();
  // The properties of the image at the index; nil outside 0 to Count - 1
  // (without asking Image I/O) or when there are none.
  virtual CGImagePropertiesPtr ImageProperties(int32_t index);

  std::string className() const override { return "CGImageSource"; }

 protected:
  imageio::CGImageSourceRef sourceRef() const;
};

}  // namespace CoreGraphics
