#include "imageio/imageSourceFactories.h"

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/CoreFoundation.h"
#include "imageio/imageFileCheck.h"

namespace cf = corefoundation;

namespace CoreGraphics {

imageSourcePtr createImageSourceWithURL(cf::CFTypeRef url) {
  if (!url) return nullptr;
  CFDictionary options;
  options.SetValue(CoreFoundation::k("kCGImageSourceShouldCache"), std::make_shared<CFBoolean>(false));
  imageio::CGImageSourceRef source = imageio::CGImageSourceCreateWithURL(
      cf::cf_cast<cf::URLObject>(url), static_cast<cf::CFDictionaryRef>(options.Handle()));
  return source ? std::make_shared<imageSource>(source, false) : nullptr;
}

imageSourcePtr createImageSourceWithFile(const framework::FolderItemPtr& file) {
  framework::FolderItemPtr item = imageFileToOpen(file);
  if (!item) return nullptr;
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  return url ? createImageSourceWithURL(url->Handle()) : nullptr;
}

}  // namespace CoreGraphics
