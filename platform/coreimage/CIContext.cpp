/*
 * Renders a rectangle of a Core Image graph into an 8-bit bitmap and either draws it into a Core
 * Graphics context or hands it out as an image. Both ways go through renderedPixels(), which sizes
 * the bitmap, lets the graph deliver bands of float rows and converts each band in place. The
 * message handlers check and unpack their arguments before calling the C++ methods. Registration
 * also gives NSGraphicsContext a lazily made context of its own.
 */
#include "platform/coreimage/CIContext.h"

#include <cmath>
#include <vector>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/coreimage/CIRenderPass.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/runtime/NativeException.h"

namespace cg = coregraphics;
using native::Arguments;
using native::ClassRecord;
using native::SEL;
using native::Value;

namespace coreimage {

namespace {

// The pixels a rectangle of the extent covers; 0 x 0 when it covers none
// or more than a bitmap may hold.
bool pixelSize(const cg::CGRect& rect, int& width, int& height) {
  // Infinite extents are refused before the size arithmetic, which needs finite sides.
  if (isInfinite(rect))
    native::raiseNativeException(native::kNSInvalidArgumentException,
                                 "-[CIContext drawImage:inRect:fromRect:]: an infinite extent cannot be rendered");
  // Rounding up keeps a partly covered last column or row: 10.2 x 4 becomes 11 x 4 pixels.
  const double w = std::ceil(rect.size.width), h = std::ceil(rect.size.height);
  // Written as a negated test so that a NaN side, for which every comparison is false, also counts
  // as no pixels.
  if (!(w >= 1 && h >= 1)) return false;
  // The product is taken in double, where large sides do not overflow as they would in int, and
  // before the conversions to int below. The 4 is the bytes of one RGBA pixel.
  if (w * h * 4 > double(cg::kCGBitmapMaximumBytes))
    throw framework::RuntimeException("CIContext.drawImage the render of " + std::to_string(long(w)) + " x " +
                                      std::to_string(long(h)) + " pixels is too large to hold");
  width = int(w);
  height = int(h);
  return true;
}

QImage renderedPixels(const CIImage& image, const cg::CGRect& fromRect) {
  int width = 0, height = 0;
  if (!pixelSize(fromRect, width, height)) return QImage();
  QImage out(width, height, QImage::Format_RGBA8888_Premultiplied);
  if (out.isNull()) return QImage();
  // Taken once before rendering starts: the non-const bits() may detach the image's data, which
  // must not happen while bands are being written.
  uint8_t* bits = out.bits();  // the workers write their own rows
  const auto bytesPerLine = size_t(out.bytesPerLine());
  image.render(fromRect, width, height, [&](int firstRow, int rows, const float* pixels) {
    // A band starting at row 64 is written from byte 64 x bytesPerLine. The stride comes from the
    // QImage, as its rows may be padded, and size_t keeps the offset out of int range limits.
    toPremultipliedSRGBRows(pixels, width, rows, bits + size_t(firstRow) * bytesPerLine, bytesPerLine);
  });
  return out;
}

cg::CGRect rectArgument(const Arguments& args, size_t i, SEL cmd) {
  native::NSRect32 rect;
  // The length test comes first, so a short argument list raises the same exception as an argument
  // that is no rectangle.
  if (i >= args.size() || !args[i].structure().read(rect))
    native::raiseNativeException(native::kNSInvalidArgumentException,
                                 "-[CIContext " + native::selectorName(cmd) + "]: a rectangle is expected");
  return cg::CGRectMake(rect.x, rect.y, rect.width, rect.height);
}

const CIImage& imageArgument(const Arguments& args, SEL cmd) {
  // An empty list, nil and an object of another class all end as a null pointer here, so the
  // reference returned below is to a real CIImage.
  auto* image = args.empty() ? nullptr : args[0].objectAs<CIImage>();
  if (!image)
    native::raiseNativeException(native::kNSInvalidArgumentException,
                                 "-[CIContext " + native::selectorName(cmd) + "]: the image is nil");
  return *image;
}

}  // namespace

// The retain here is matched by the release in the destructor, so the Core Graphics context lives
// at least as long as this object.
CIContext::CIContext(cg::CGContextRef context)
    : native::Object(&classRecord()), context_(cg::CGContextRetain(context)) {}

CIContext::~CIContext() { cg::CGContextRelease(context_); }

ClassRecord& CIContext::classRecord() {
  static ClassRecord record{"CIContext"};
  return record;
}

void CIContext::drawImage(const CIImage& image, const cg::CGRect& inRect, const cg::CGRect& fromRect) {
  // Without a target nothing is rendered; createCGImage() does not need one and still works.
  if (!context_) return;
  cg::CGImageRef rendered = cg::CGImageCreateWithQImage(renderedPixels(image, fromRect));
  if (!rendered) return;
  cg::CGContextDrawImage(context_, inRect, rendered);
  // drawImage() owns the temporary image and drops it once drawn.
  cg::CGImageRelease(rendered);
}

cg::CGImageRef CIContext::createCGImage(const CIImage& image, const cg::CGRect& fromRect) const {
  return cg::CGImageCreateWithQImage(renderedPixels(image, fromRect));
}

void registerContextClass() {
  ClassRecord* cls = native::registerClass(CIContext::classRecord(), "NSObject", [] { return new CIContext(nullptr); });
  native::addClassMethod(cls, "contextWithCGContext:options:", "@#:^v@",
                         [](const Value&, SEL, const Arguments& args) -> Value {
                           // The options in the second argument are not read.
                           auto* context = args.empty() ? nullptr : dynamic_cast<cg::ContextObject*>(args[0].object());
                           if (!context) return Value();
                           return native::autoreleased(new CIContext(context));
                         });
  native::addInstanceMethod(cls, "drawImage:inRect:fromRect:", "v@:@{NSRect}{NSRect}",
                            [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                              const CIImage& image = imageArgument(args, cmd);
                              self.objectAs<CIContext>()->drawImage(image, rectArgument(args, 1, cmd),
                                                                    rectArgument(args, 2, cmd));
                              return Value();
                            });
  native::addInstanceMethod(
      cls, "createCGImage:fromRect:", "^v@:@{NSRect}", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        const CIImage& image = imageArgument(args, cmd);
        cg::CGImageRef made = self.objectAs<CIContext>()->createCGImage(image, rectArgument(args, 1, cmd));
        // The image is passed on without autorelease, so the caller receives the creating
        // reference.
        return made ? Value(made) : Value();
      });
  native::addInstanceMethod(cls, "clearCaches", "v@:", [](CIContext*) {});
  // NSGraphicsContext has to be registered before this point, or its CIContext message is not
  // added.
  ClassRecord* graphics = native::classNamed("NSGraphicsContext");
  if (graphics)
    native::addInstanceMethod(graphics, "CIContext", "@@:", [](native::NSGraphicsContext* self) -> native::Object* {
      // The first request makes and attaches a context; later ones return the same object. The
      // release gives up the reference from `new`, leaving the object to the graphics context.
      if (!self->attachedObject()) {
        auto* made = new CIContext(self->cgContext());
        self->setAttachedObject(made);
        made->release();
      }
      return self->attachedObject();
    });
}

}  // namespace coreimage
