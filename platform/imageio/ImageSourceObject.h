#pragma once
// The object behind an image source.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/ClassRecords.h"

namespace imageio {

corefoundation::CFTypeID CGImageSourceGetTypeID();

// A readable file, the loader that knows its content ("" for none) and its
// page count. No pixels are kept.
class ImageSourceObject : public corefoundation::CFObject {
 public:
  ImageSourceObject(std::string path, std::string loader, size_t count)
      : corefoundation::CFObject(&corefoundation::cfTypeClass(), CGImageSourceGetTypeID()),
        path_(std::move(path)),
        loader_(std::move(loader)),
        count_(count) {}

  const std::string& path() const { return path_; }
  const std::string& loader() const { return loader_; }
  size_t count() const { return count_; }
  bool hasPage(size_t index) const { return index < count_; }

  std::string description() const override { return "<CGImageSource> {" + path_ + "}"; }

 private:
  std::string path_;
  std::string loader_;
  size_t count_;
};

using CGImageSourceRef = ImageSourceObject*;

}  // namespace imageio
