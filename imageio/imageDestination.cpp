/*
 * Writes the collected images into one file through an Image I/O destination. Save turns the file
 * and type into Core Foundation objects, opens the destination and passes it to Complete, which
 * adds the images and finalizes. Error is set along the way, so after a false result it tells
 * which stage failed.
 */
#include "imageio/imageDestination.h"

#include "bridge/cf/CFString.h"
#include "bridge/cf/CFURL.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localized.h"
#include "platform/framework/Thread.h"
#include "platform/runtime/Object.h"

namespace cf = corefoundation;

namespace CoreGraphics {

namespace {

// The key for "kErrorNone" becomes "imageDestination.kErrorNone"; the second argument is the
// English default.
std::string text(const char* name, const char* defaultText) {
  return framework::Localized::lookup(std::string("imageDestination.") + name, defaultText);
}

// The image's own properties copied (so they stay as they are), with its
// alpha flag and the quality.
imagePropertiesPtr writtenProperties(const image& img, float quality) {
  imagePropertiesPtr properties;
  if (img.properties) {
    properties = std::make_shared<imageProperties>(img.properties->CreateMutableClone(), false);
    properties->setMutable(true);
  } else {
    // An image without a dictionary, such as a thumbnail from imageSource, starts from a fresh
    // one.
    properties = std::make_shared<imageProperties>();
  }
  // Set after the copy, so these two values replace any the source file brought along.
  properties->setHasAlpha(img.hasAlpha());
  properties->setLosslessQuality(quality);
  return properties;
}

}  // namespace

std::string imageDestination::kErrorNone() { return text("kErrorNone", "None"); }
std::string imageDestination::kErrorNoImages() { return text("kErrorNoImages", "No valid images to save"); }
std::string imageDestination::kErrorCFURLisNil() {
  return text("kErrorCFURLisNil", "Unable to get the path to the file");
}
std::string imageDestination::kErrorCGImageDestinationIsNil() {
  return text("kErrorCGImageDestinationIsNil", "Location to save to is invalid");
}
std::string imageDestination::kErrorFinalizeFailed() {
  return text("kErrorFinalizeFailed", "Saving failed at finalization stage");
}

void imageDestination::Add(const imagePtr& img) { Images.push_back(img); }

bool imageDestination::Save(const framework::FolderItemPtr& file, const std::string& type, float quality) {
  // The index of the last image, not the count: three images give 2, and an empty list gives -1.
  int32_t last = int32_t(Images.size()) - 1;
  if (last < 0) {
    Error = kErrorNoImages();
    return false;
  }
  Error = kErrorNone();
  CFURLPtr url = CFURL::CreateWithFolderitem(file);
  if (!url) {
    Error = kErrorCFURLisNil();
    return false;
  }
  CFString typeIdentifier{framework::String(type)};
  // Both references are borrowed from the locals url and typeIdentifier, which must outlive the
  // calls that use them.
  auto* urlRef = cf::cf_cast<cf::URLObject>(url->Handle());
  auto* typeRef = static_cast<cf::CFStringRef>(typeIdentifier.Handle());
  imageio::CGImageDestinationRef destination =
      imageio::CGImageDestinationCreateWithURL(urlRef, typeRef, size_t(last) + 1, nullptr);
  if (!destination) {
    // A format that holds a single image can refuse a larger count. With three images the first
    // try asks for 3 and this one for 1; last then becomes 0, so that Complete adds exactly as
    // many images as were declared.
    destination = imageio::CGImageDestinationCreateWithURL(urlRef, typeRef, 1, nullptr);
    last = 0;
  }
  if (!destination) {
    Error = kErrorCGImageDestinationIsNil();
    return false;
  }
  return Complete(destination, last, quality);
}

// Takes over the destination. lastIndex is inclusive and must lie within Images.
bool imageDestination::Complete(imageio::CGImageDestinationRef destination, int32_t lastIndex, double quality) {
  // The destination is released whatever happens, an exception included.
  const native::Owned<imageio::ImageDestinationObject> held(destination);
  const float storedQuality = float(quality);
  for (int32_t i = 0; i <= lastIndex; ++i) {
    const imagePtr& img = Images[size_t(i)];
    if (!img)
      throw framework::NilObjectException("CoreGraphics.imageDestination.Complete image " + std::to_string(i) +
                                          " is nil");
    imagePropertiesPtr properties = writtenProperties(*img, storedQuality);
    imageio::CGImageDestinationAddImage(destination, img->imageRef(),
                                        static_cast<cf::CFDictionaryRef>(properties->Handle()));
    // Other threads can run here, while lastIndex stays as Save worked it out: Images must not be
    // shortened until Save returns.
    framework::Thread::yieldNow();
  }
  // The file is complete only after this call; adding the images does not finish it.
  const bool finalized = imageio::CGImageDestinationFinalize(destination);
  if (!finalized) Error = kErrorFinalizeFailed();
  return finalized;
}

}  // namespace CoreGraphics
