#include "platform/native/NSImage.h"
#include "platform/native/NamedImages.h"

namespace native {

std::vector<std::string> takeImageLoadersRun() { return {}; }

Object* imageFromFile(NSImage* image, const std::string&) {
  if (image) image->release();
  return nullptr;
}

}  // namespace native
