/*
 * Opens a file or URL as an Image I/O source and reads its image count and properties.
 * CreateWithFile has the item checked, makes a URL of it and ends in CreateWithURL. The reading
 * methods get the held source through sourceRef.
 */
#include "imageio/CGImageSource.h"

#include "bridge/cf/CFURL.h"
#include "imageio/imageFileCheck.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace CoreGraphics {

CGImageSourcePtr CGImageSource::CreateWithFile(const framework::FolderItemPtr& file) {
  framework::FolderItemPtr item = imageFileToOpen(file);
  if (!item) return nullptr;
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  if (!url) throw framework::NilObjectException("CGImageSource.CreateWithFile no URL can be made of the file");
  return CreateWithURL(url->Handle());
}

CGImageSourcePtr CGImageSource::CreateWithURL(cf::CFTypeRef url) {
  if (!url) return nullptr;
  imageio::CGImageSourceRef source = imageio::CGImageSourceCreateWithURL(cf::cf_cast<cf::URLObject>(url), nullptr);
  // The Create function returns an owned reference; retain false hands it to the wrapper, which
  // keeps the count balanced.
  return source ? std::make_shared<CGImageSource>(source, false) : nullptr;
}

imageio::CGImageSourceRef CGImageSource::sourceRef() const {
  return static_cast<imageio::CGImageSourceRef>(requireHandle("CGImageSource"));
}

int32_t CGImageSource::Count() { return int32_t(imageio::CGImageSourceGetCount(sourceRef())); }

CGImagePropertiesPtr CGImageSource::ImageProperties(int32_t index) {
  // Tested before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= Count()) return nullptr;
  cf::CFDictionaryRef properties = imageio::CGImageSourceCopyPropertiesAtIndex(sourceRef(), size_t(index), nullptr);
  return properties ? std::make_shared<CGImageProperties>(properties, false) : nullptr;
}

}  // namespace CoreGraphics
