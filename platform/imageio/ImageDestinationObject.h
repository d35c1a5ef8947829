/*
 * Holds what a destination gathers between its creation and its finalizing. It owns one reference
 * to the image and one to a copy of the properties, and releases both when destroyed.
 */
#pragma once
// The object behind an image destination.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/coregraphics/CGImage.h"

namespace imageio {

corefoundation::CFTypeID CGImageDestinationGetTypeID();

// The file to write, its type, and the one image with a copy of its
// properties.
class ImageDestinationObject : public corefoundation::CFObject {
 public:
  ImageDestinationObject(std::string path, std::string type)
      : corefoundation::CFObject(&corefoundation::cfTypeClass(), CGImageDestinationGetTypeID()),
        path_(std::move(path)),
        type_(std::move(type)) {}
  ~ImageDestinationObject() override {
    // Either may be null: nothing was added, or the image came without properties.
    if (image_) coregraphics::CGImageRelease(image_);
    if (properties_) corefoundation::CFRelease(properties_);
  }

  const std::string& path() const { return path_; }
  const std::string& type() const { return type_; }
  coregraphics::CGImageRef image() const { return image_; }
  corefoundation::CFDictionaryRef properties() const { return properties_; }
  // The image itself marks the destination as taken, so adding null would leave it open.
  bool full() const { return image_ != nullptr; }
  // Call it only while full() is false, since it overwrites both fields without releasing them.
  // Copying the properties keeps the caller's later changes out of the written file.
  void add(coregraphics::CGImageRef image, corefoundation::CFDictionaryRef properties) {
    image_ = coregraphics::CGImageRetain(image);
    if (properties)
      properties_ = corefoundation::CFDictionaryCreateCopy(corefoundation::kCFAllocatorDefault, properties);
  }

  std::string description() const override { return "<CGImageDestination> {" + path_ + ", " + type_ + "}"; }

 private:
  std::string path_;
  std::string type_;
  coregraphics::CGImageRef image_ = nullptr;
  corefoundation::CFDictionaryRef properties_ = nullptr;
};

using CGImageDestinationRef = ImageDestinationObject*;

}  // namespace imageio
