/*
 * Opens image files as imageSource objects. createImageSourceWithFile checks the item first, then
 * hands it to the installed opener or, without one, makes a URL and goes on to
 * createImageSourceWithURL. The opener is shared by the whole process and stays until it is
 * replaced.
 */
#include "imageio/imageSourceFactories.h"

#include <utility>

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/CoreFoundation.h"
#include "imageio/imageFileCheck.h"

namespace cf = corefoundation;

namespace CoreGraphics {

namespace {

// A function-local static is ready on first use, and starts empty.
imageSourceOpener& installedOpener() {
  static imageSourceOpener opener;
  return opener;
}

}  // namespace

void setImageSourceOpener(imageSourceOpener opener) { installedOpener() = std::move(opener); }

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
  // The opener gets the item with its alias already resolved. Its answer is final: a nil from it
  // does not fall back to the URL route.
  if (installedOpener()) return installedOpener()(item);
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  return url ? createImageSourceWithURL(url->Handle()) : nullptr;
}

}  // namespace CoreGraphics
