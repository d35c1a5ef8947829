#include "platform/native/NSImage.h"

#include <cmath>

#include "platform/runtime/Registry.h"

namespace native {

NSImage::NSImage(QIcon icon, std::string iconName, NSSize32 size)
    : Object(&classRecord()), icon_(std::move(icon)), iconName_(std::move(iconName)), size_(size) {}

ClassRecord& NSImage::classRecord() {
  static ClassRecord record{"NSImage"};
  return record;
}

QImage NSImage::image(double scale) const {
  int width = int(std::lround(double(size_.width) * scale));
  int height = int(std::lround(double(size_.height) * scale));
  if (icon_.isNull() || width <= 0 || height <= 0) return QImage();
  return icon_.pixmap(QSize(width, height)).toImage();
}

void registerImageClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  ClassRecord* cls =
      registerClass(NSImage::classRecord(), "NSObject", [] { return new NSImage(QIcon(), std::string(), NSSize32{}); });
  addInstanceMethod(cls, "size",
                    "{NSSize=ff}@:", [](NSImage* self) { return Structure::of(kNSSizeType, self->size()); });
  addInstanceMethod(cls, "setSize:", "v@:{NSSize=ff}", [](NSImage* self, const Structure& size) {
    NSSize32 s;
    if (size.typeName == kNSSizeType && size.read(s)) self->setSize(s);
  });
}

}  // namespace native
