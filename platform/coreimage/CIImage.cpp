#include "platform/coreimage/CIImage.h"

#include <cmath>

#include "platform/coreimage/CoreImageRendering.h"
#include "platform/native/AppKitFunctions.h"

namespace cg = coregraphics;
using native::ClassRecord;
using native::Value;

namespace coreimage {

CIImage::CIImage(cg::CGImageRef source) : native::Object(&classRecord()), source_(cg::CGImageRetain(source)) {}

CIImage::~CIImage() { cg::CGImageRelease(source_); }

ClassRecord& CIImage::classRecord() {
  static ClassRecord record{"CIImage"};
  return record;
}

cg::CGRect CIImage::extent() const {
  return cg::CGRectMake(0, 0, cg::CGFloat(cg::CGImageGetWidth(source_)), cg::CGFloat(cg::CGImageGetHeight(source_)));
}

void CIImage::render(const cg::CGRect& region, int width, int height, float* out) const {
  const QImage pixels = cg::CGImageGetQImage(source_).convertToFormat(QImage::Format_RGBA8888);
  const int sourceWidth = pixels.width(), sourceHeight = pixels.height();
  const double stepX = region.size.width / width, stepY = region.size.height / height;
  parallelRows(height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      float* row = out + size_t(y) * size_t(width) * 4;
      const double up = region.origin.y + region.size.height - (y + 0.5) * stepY;
      const int sourceRow = sourceHeight - 1 - int(std::floor(up));
      for (int x = 0; x < width; ++x, row += 4) {
        const int sourceColumn = int(std::floor(region.origin.x + (x + 0.5) * stepX));
        if (sourceRow < 0 || sourceRow >= sourceHeight || sourceColumn < 0 || sourceColumn >= sourceWidth) {
          row[0] = row[1] = row[2] = row[3] = 0;
          continue;
        }
        const uint8_t* sample = pixels.constScanLine(sourceRow) + size_t(sourceColumn) * 4;
        const float alpha = sample[3] / 255.0f;
        for (int c = 0; c < 3; ++c) row[c] = linearFromSRGB(sample[c]) * alpha;
        row[3] = alpha;
      }
    }
  });
}

void registerImageClass() {
  ClassRecord* cls = native::registerClass(CIImage::classRecord(), "NSObject", [] { return new CIImage(nullptr); });
  native::addClassMethod(cls, "imageWithCGImage:", "@#:^v",
                         [](const Value&, native::SEL, const native::Arguments& args) -> Value {
                           auto* image = args.empty() ? nullptr : dynamic_cast<cg::ImageObject*>(args[0].object());
                           if (!image) return Value();
                           return native::autoreleased(new CIImage(image));
                         });
  native::addInstanceMethod(cls, "extent", "{NSRect}@:", [](CIImage* self) {
    const cg::CGRect e = self->extent();
    return native::Structure::of(native::kNSRectType, native::NSRect32{float(e.origin.x), float(e.origin.y),
                                                                       float(e.size.width), float(e.size.height)});
  });
}

}  // namespace coreimage
