/*
 * Holds an image as a list of bitmaps, with an icon as the fallback, and draws it at a size given
 * in points. Whenever pixels are needed, bestPixels picks the bitmap that suits the wanted pixel
 * size and tints it for a template image; image and draw both go through it. Locking focus makes a
 * transparent bitmap the fiber's current graphics context, and unlocking turns what was drawn into
 * a further bitmap of the image. Both calls have to run on the same fiber, since the saved context
 * lies on that fiber's stack. The registration functions expose all this as messages.
 */
#include "platform/native/NSImage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "platform/corefoundation/CFArray.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NamedImages.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace cg = coregraphics;

namespace {

QImage tinted(QImage pixels) {
  if (pixels.isNull()) return pixels;
  pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&pixels);
  // Source-in keeps each pixel's alpha and replaces its colour, so a half transparent black pixel
  // becomes half transparent text colour. The palette is read at each call, so a later drawing
  // follows a changed palette.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixels.rect(), QGuiApplication::palette().color(QPalette::WindowText));
  return pixels;
}

// NSCompositingOperation to the context's blend modes: the Porter-Duff
// operators and plus lighter; everything else draws source over.
cg::CGBlendMode blendModeOf(int32_t operation) {
  switch (operation) {
    case 0: return cg::kCGBlendModeClear;
    case 1: return cg::kCGBlendModeCopy;
    case 3: return cg::kCGBlendModeSourceIn;
    case 4: return cg::kCGBlendModeSourceOut;
    case 5: return cg::kCGBlendModeSourceAtop;
    case 6: return cg::kCGBlendModeDestinationOver;
    case 7: return cg::kCGBlendModeDestinationIn;
    case 8: return cg::kCGBlendModeDestinationOut;
    case 9: return cg::kCGBlendModeDestinationAtop;
    case 10: return cg::kCGBlendModeXOR;
    case 13: return cg::kCGBlendModePlusLighter;
    default: return cg::kCGBlendModeNormal;
  }
}

double primaryPixelRatio() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, one pixel per point is used.
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

// ------------------------------------------------------- NSBitmapImageRep

NSBitmapImageRep::NSBitmapImageRep(QImage pixels) : Object(&classRecord()) { setPixels(std::move(pixels)); }

ClassRecord& NSBitmapImageRep::classRecord() {
  static ClassRecord record{"NSBitmapImageRep"};
  return record;
}

void NSBitmapImageRep::setPixels(QImage pixels) {
  pixels_ = std::move(pixels);
  // Resets the size to one point per pixel. A caller that wants another size has to call setSize
  // afterwards, as unlockFocus and initWithCGImage:size: do.
  size_ = NSSize32{float(pixels_.width()), float(pixels_.height())};
}

// ------------------------------------------------------------------ NSImage

struct NSImage::Focus {
  // The context below paints straight into this image through its address, so the image must stay
  // in place until the painter is detached.
  QImage pixels;
  cg::CGContextRef context = nullptr;
  double scale = 1;
};

NSImage::NSImage(QIcon icon, std::string iconName, NSSize32 size)
    : Object(&classRecord()), icon_(std::move(icon)), iconName_(std::move(iconName)), size_(size) {}

NSImage::~NSImage() {
  // Puts the fiber's earlier context back if focus is still locked. It has to come before the
  // loop, because unlocking adds one more representation that the loop must release.
  if (focus_) unlockFocus();
  for (NSBitmapImageRep* representation : representations_) representation->release();
}

ClassRecord& NSImage::classRecord() {
  static ClassRecord record{"NSImage"};
  return record;
}

void NSImage::addRepresentation(NSBitmapImageRep* representation) {
  // Null is ignored, which lets callers pass the result of a failed dynamic_cast.
  if (!representation) return;
  representation->retain();
  representations_.push_back(representation);
}

// Prefers the smallest bitmap that covers the wanted size in both directions, since scaling down
// loses less than scaling up; failing that, the largest by area. With squares of 16, 32, 64 and
// 128 pixels, a request for 40 × 40 gives 64 and one for 200 × 200 gives 128. The result is seldom
// exactly the size asked for, so callers scale it themselves.
QImage NSImage::bestPixels(double pixelWidth, double pixelHeight) const {
  QImage chosen;
  const NSBitmapImageRep* smallestCovering = nullptr;
  const NSBitmapImageRep* largest = nullptr;
  for (const NSBitmapImageRep* r : representations_) {
    const QImage& p = r->pixels();
    if (p.isNull()) continue;
    // Computed in double, so the product of two large dimensions cannot overflow an int.
    const double area = double(p.width()) * p.height();
    if (p.width() >= pixelWidth && p.height() >= pixelHeight &&
        (!smallestCovering || area < double(smallestCovering->pixels().width()) * smallestCovering->pixels().height()))
      smallestCovering = r;
    if (!largest || area > double(largest->pixels().width()) * largest->pixels().height()) largest = r;
  }
  // The icon is asked last, when no representation has pixels, and for at least one pixel each
  // way. Fractions are rounded up so that its pixmap is not requested too small.
  if (smallestCovering)
    chosen = smallestCovering->pixels();
  else if (largest)
    chosen = largest->pixels();
  else if (!icon_.isNull() && pixelWidth >= 1 && pixelHeight >= 1)
    chosen = icon_.pixmap(QSize(int(std::ceil(pixelWidth)), int(std::ceil(pixelHeight)))).toImage();
  return template_ ? tinted(chosen) : chosen;
}

QImage NSImage::image(double scale) const {
  // Rounds to the nearest pixel: 15 points at scale 1.5 are 22.5 and give 23. An image without a
  // positive size, or without pixels, answers a null QImage.
  const int width = int(std::lround(double(size_.width) * scale));
  const int height = int(std::lround(double(size_.height) * scale));
  if (width <= 0 || height <= 0) return QImage();
  const QImage best = bestPixels(width, height);
  if (best.isNull()) return QImage();
  // Scaled to the exact size even if the proportions change; a bitmap that already fits is
  // returned without resampling.
  return best.size() == QSize(width, height)
             ? best
             : best.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon NSImage::qIcon() const {
  // A plain icon is passed on with all its sizes. A template has to be flattened to one tinted
  // pixmap, because the colour is applied to pixels.
  if (representations_.empty()) return template_ ? QIcon(QPixmap::fromImage(image())) : icon_;
  QIcon icon;
  // Adds the bitmaps one by one so that QIcon can choose among their sizes later. A template's
  // tint is fixed at this moment.
  for (const NSBitmapImageRep* r : representations_)
    if (!r->pixels().isNull()) icon.addPixmap(QPixmap::fromImage(template_ ? tinted(r->pixels()) : r->pixels()));
  return icon;
}

void NSImage::draw(NSRect32 destination, NSRect32 source, int32_t operation, float fraction) const {
  NSGraphicsContext* current = NSGraphicsContext::current();
  cg::CGContextRef context = current ? current->cgContext() : nullptr;
  // Written as "not greater than zero" so that a NaN size is turned away as well as zero and
  // negative ones.
  if (!context || !(size_.width > 0) || !(size_.height > 0)) return;
  // An empty source rectangle stands for the whole image.
  if (source.width == 0 && source.height == 0) source = NSRect32{0, 0, size_.width, size_.height};
  if (!(source.width > 0) || !(source.height > 0)) return;
  const cg::CGRect dst = cg::CGRectMake(destination.x, destination.y, destination.width, destination.height);
  const cg::CGRect device = cg::CGContextConvertRectToDeviceSpace(context, dst);
  // Works out how many device pixels the whole image would cover if the source part fills the
  // destination. For a 32 point image, a 16 point source and a 16 point destination on a device
  // with 2 pixels per point, the destination is 32 pixels wide and the whole image 32 × 32 / 16 =
  // 64, so a 64 pixel bitmap is wanted.
  const double wholeWidth = std::fabs(device.size.width) * size_.width / source.width;
  const double wholeHeight = std::fabs(device.size.height) * size_.height / source.height;
  const QImage pixels = bestPixels(wholeWidth, wholeHeight);
  if (pixels.isNull()) return;
  // Pixels per point of the chosen bitmap, which need not match the device's ratio.
  const double sx = pixels.width() / double(size_.width);
  const double sy = pixels.height() / double(size_.height);
  // The source rectangle counts from the bottom, while QImage rows count from the top, hence the
  // turned y. For a height of 32 points at 2 pixels per point, a source with y 0 and height 16
  // starts at row (32 - 16) × 2 = 32, the lower half. The rectangle grows outward to whole pixels
  // and is then cut to the bitmap.
  const QRect crop =
      QRectF(source.x * sx, (size_.height - (source.y + source.height)) * sy, source.width * sx, source.height * sy)
          .toAlignedRect()
          .intersected(pixels.rect());
  if (crop.isEmpty()) return;
  cg::CGImageRef image = cg::CGImageCreateWithQImage(crop == pixels.rect() ? pixels : pixels.copy(crop));
  // Alpha, blend mode and interpolation change between this save and its restore, so the caller's
  // settings survive the drawing.
  cg::CGContextSaveGState(context);
  cg::CGContextSetAlpha(context, fraction);
  cg::CGContextSetBlendMode(context, blendModeOf(operation));
  // A caller who turned smoothing off keeps hard pixels; any other quality is raised to high.
  if (cg::CGContextGetInterpolationQuality(context) != cg::kCGInterpolationNone)
    cg::CGContextSetInterpolationQuality(context, cg::kCGInterpolationHigh);
  cg::CGContextDrawImage(context, dst, image);
  cg::CGContextRestoreGState(context);
  cg::CGImageRelease(image);
}

void NSImage::lockFocus() {
  // A second lock does nothing and is not counted, so the first unlock ends the focus.
  if (focus_) return;
  const double scale = primaryPixelRatio();
  // Rounded up so that a partly covered last pixel still has room: 10.5 points at scale 1.5 are
  // 15.75 and give 16.
  const int width = int(std::ceil(double(size_.width) * scale));
  const int height = int(std::ceil(double(size_.height) * scale));
  if (width <= 0 || height <= 0) return;
  // Lives on the heap, so the address of its pixels given to the context below stays valid if
  // other members change.
  focus_ = std::make_unique<Focus>();
  focus_->scale = scale;
  focus_->pixels = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined content; without this fill, places never drawn on would show
  // garbage.
  focus_->pixels.fill(Qt::transparent);
  focus_->context = cg::CGContextCreateWithPaintDevice(&focus_->pixels);
  // Lets the caller draw in points whatever the pixel ratio.
  cg::CGContextScaleCTM(focus_->context, scale, scale);
  auto* graphicsContext = new NSGraphicsContext(focus_->context, false);
  // The save must precede setCurrent: it pushes the context that was current before, which
  // unlockFocus brings back.
  NSGraphicsContext::saveGraphicsState();
  NSGraphicsContext::setCurrent(graphicsContext);
  // The fiber's current slot now holds its own reference, so the one from new is dropped.
  graphicsContext->release();
}

void NSImage::unlockFocus() {
  if (!focus_) return;
  // Done first, while the drawing context is still alive: it gives the fiber its earlier context
  // and drops the slot's reference to this one.
  NSGraphicsContext::restoreGraphicsState();
  // Ends painting before the pixels are read and freed. Someone may still retain the context, and
  // it must not go on pointing at them.
  cg::CGContextDetachPainter(focus_->context);
  cg::CGContextRelease(focus_->context);
  auto* representation = new NSBitmapImageRep(focus_->pixels.convertToFormat(QImage::Format_ARGB32));
  // The constructor set one point per pixel. A 32 point image locked at scale 2 yields 64 pixels,
  // and this sets its size back to 32 points.
  representation->setSize(size_);
  addRepresentation(representation);
  representation->release();
  focus_.reset();
}

// ------------------------------------------------------------- registration

namespace {

NSImage* newImage() { return new NSImage(QIcon(), std::string(), NSSize32{}); }

// Takes a raw pointer or an object value, and answers null for anything that is no CGImage, so the
// init methods can fail with nil instead of raising.
cg::CGImageRef cgImageArgument(const Value& value) {
  Object* object = value.tag() == Value::Tag::Pointer ? static_cast<Object*>(value.pointerValue()) : value.object();
  if (!object || corefoundation::CFGetTypeID(object) != cg::CGImageGetTypeID()) return nullptr;
  return reinterpret_cast<cg::CGImageRef>(object);
}

void addRepresentationsOf(NSImage* self, const Value& array) {
  // A value that is no array is ignored, and so are elements of other classes, whose cast gives
  // null.
  auto* list = dynamic_cast<corefoundation::ArrayObject*>(array.object());
  if (!list) return;
  const corefoundation::CFIndex count = corefoundation::CFArrayGetCount(list);
  for (corefoundation::CFIndex i = 0; i < count; ++i)
    self->addRepresentation(dynamic_cast<NSBitmapImageRep*>(corefoundation::CFArrayGetValueAtIndex(list, i)));
}

void registerImageMethods(ClassRecord* cls) {
  addClassMethod(cls, "imageNamed:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    return namedImage(stringArgument(args.empty() ? Value() : args[0], cmd));
  });
  // The icon theme's image of that name, 32 × 32 points; nil when the theme
  // has none. The description is not used.
  addClassMethod(cls, "imageWithSystemSymbolName:accessibilityDescription:", "@#:@@",
                 [](const Value&, SEL cmd, const Arguments& args) -> Value {
                   const QString name = QString::fromStdString(stringArgument(args.empty() ? Value() : args[0], cmd));
                   if (name.isEmpty() || !QIcon::hasThemeIcon(name)) return Value();
                   return Value(autorelease(new NSImage(QIcon::fromTheme(name), name.toStdString(), NSSize32{32, 32})));
                 });
  addInstanceMethod(cls, "initWithSize:", "@@:{NSSize=ff}", [](NSImage* self, const Value& size) {
    self->setSize(geometryArgument<NSSize32>(size, kNSSizeType));
    return self;
  });
  addInstanceMethod(cls, "initWithCGImage:size:", "@@:^{CGImage=}{NSSize=ff}",
                    [](NSImage* self, const Value& image, const Value& size) -> Object* {
                      cg::CGImageRef cgImage = cgImageArgument(image);
                      if (!cgImage) {
                        // A failed init uses up the reference the caller got from alloc, since the
                        // caller receives nil and can no longer release the object.
                        self->release();
                        return nullptr;
                      }
                      auto* representation = new NSBitmapImageRep(cg::CGImageGetQImage(cgImage));
                      NSSize32 points = geometryArgument<NSSize32>(size, kNSSizeType);
                      // A zero size means the image's own size, one point per pixel.
                      if (points.width == 0 && points.height == 0) points = representation->size();
                      representation->setSize(points);
                      self->setSize(points);
                      self->addRepresentation(representation);
                      // addRepresentation took its own retain, so the one from new ends here.
                      representation->release();
                      return self;
                    });
  addInstanceMethod(
      cls, "initWithContentsOfFile:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        return imageFromFile(self.objectAs<NSImage>(), stringArgument(args.empty() ? Value() : args[0], cmd));
      });
  addInstanceMethod(cls, "size",
                    "{NSSize=ff}@:", [](NSImage* self) { return Structure::of(kNSSizeType, self->size()); });
  addInstanceMethod(cls, "setSize:", "v@:{NSSize=ff}", [](NSImage* self, const Value& size) {
    // An argument that is not a size structure leaves the size unchanged.
    if (size.structure().typeName == kNSSizeType) self->setSize(geometryArgument<NSSize32>(size, kNSSizeType));
  });
  addInstanceMethod(cls, "representations", "@@:", [](NSImage* self) -> Object* {
    // Builds a new array at each call, so changing the answer does not change the image's own
    // list.
    corefoundation::CFMutableArrayRef array =
        corefoundation::CFArrayCreateMutable(nullptr, 0, &corefoundation::kCFTypeArrayCallBacks);
    for (NSBitmapImageRep* r : self->representations()) corefoundation::CFArrayAppendValue(array, r);
    return autorelease(array);
  });
  addInstanceMethod(cls, "addRepresentation:", "v@:@",
                    [](NSImage* self, NSBitmapImageRep* representation) { self->addRepresentation(representation); });
  addInstanceMethod(cls, "addRepresentations:", "v@:@",
                    [](NSImage* self, const Value& array) { addRepresentationsOf(self, array); });
  addInstanceMethod(cls, "setTemplate:", "v@:c", [](NSImage* self, bool isTemplate) { self->setTemplate(isTemplate); });
  addInstanceMethod(cls, "isTemplate", "c@:", [](NSImage* self) { return self->isTemplate(); });
  addInstanceMethod(cls, "isValid",
                    "c@:", [](NSImage* self) { return !self->representations().empty() || !self->icon().isNull(); });
  addInstanceMethod(cls, "lockFocus", "v@:", [](NSImage* self) { self->lockFocus(); });
  addInstanceMethod(cls, "unlockFocus", "v@:", [](NSImage* self) { self->unlockFocus(); });
  addInstanceMethod(
      cls, "drawInRect:fromRect:operation:fraction:", "v@:{NSRect=ffff}{NSRect=ffff}if",
      [](NSImage* self, const Value& destination, const Value& source, int32_t operation, float fraction) {
        self->draw(geometryArgument<NSRect32>(destination, kNSRectType),
                   geometryArgument<NSRect32>(source, kNSRectType), operation, fraction);
      });
  addInstanceMethod(cls, "CGImageForProposedRect:context:hints:", "^{CGImage=}@:^{NSRect=ffff}@@",
                    [](NSImage* self) -> Value {
                      // The proposed rectangle, context and hints are not read: the answer is the
                      // whole image at one pixel per point, or nil when it has no pixels.
                      const QImage pixels = self->image(1.0);
                      if (pixels.isNull()) return Value();
                      return Value::pointer(autorelease(cg::CGImageCreateWithQImage(pixels)));
                    });
}

void registerBitmapClass() {
  ClassRecord* cls =
      registerClass(NSBitmapImageRep::classRecord(), "NSObject", [] { return new NSBitmapImageRep(QImage()); });
  addInstanceMethod(cls, "initWithCGImage:", "@@:^{CGImage=}",
                    [](NSBitmapImageRep* self, const Value& image) -> Object* {
                      cg::CGImageRef cgImage = cgImageArgument(image);
                      if (!cgImage) {
                        self->release();
                        return nullptr;
                      }
                      self->setPixels(cg::CGImageGetQImage(cgImage));
                      return self;
                    });
  addInstanceMethod(cls, "pixelsWide", "q@:", [](NSBitmapImageRep* self) { return int64_t(self->pixels().width()); });
  addInstanceMethod(cls, "pixelsHigh", "q@:", [](NSBitmapImageRep* self) { return int64_t(self->pixels().height()); });
  addInstanceMethod(cls, "size",
                    "{NSSize=ff}@:", [](NSBitmapImageRep* self) { return Structure::of(kNSSizeType, self->size()); });
  addInstanceMethod(cls, "setSize:", "v@:{NSSize=ff}", [](NSBitmapImageRep* self, const Value& size) {
    self->setSize(geometryArgument<NSSize32>(size, kNSSizeType));
  });
  addInstanceMethod(cls, "CGImage", "^{CGImage=}@:", [](NSBitmapImageRep* self) -> Value {
    if (self->pixels().isNull()) return Value();
    return Value::pointer(autorelease(cg::CGImageCreateWithQImage(self->pixels())));
  });
}

}  // namespace

void registerImageClass() {
  // Makes later calls return at once, so the classes and their methods are registered a single
  // time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerImageMethods(registerClass(NSImage::classRecord(), "NSObject", newImage));
  registerBitmapClass();
}

}  // namespace native
