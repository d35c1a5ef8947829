#include "bridge/cocoa/PixelbraePicture.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace Pixelbrae {

namespace {

constexpr const char* kImageClass = "NSImage";

native::Value sizeArgument(double width, double height) {
  const tarnwell::TWSize32 s = tarnwell::sizeOf(tarnwell::TWMakeSize(width, height));
  return native::Value(native::Structure::of(native::kNSSizeType, native::NSSize32{s.width, s.height}));
}

native::Object* allocated(const char* className) { return Mervane2015::alloc(native::classNamed(className)); }

PBPicturePtr attached(native::Object* image, bool retain) {
  if (!image) return nullptr;
  auto picture = std::make_shared<PBPicture>();
  picture->Constructor(image, retain);
  return picture;
}

// Removes the first "imageName", letters compared without regard to case.
std::string withoutImageNameWord(const std::string& name) {
  static const std::string word = "imagename";
  for (size_t i = 0; i + word.size() <= name.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k)
      same = char(std::tolower(static_cast<unsigned char>(name[i + k]))) == word[k];
    if (same) return name.substr(0, i) + name.substr(i + word.size());
  }
  return name;
}

}  // namespace

// ---------------------------------------------------------------- PBPicture

PBPicture::PBPicture() = default;

PBPicture::PBPicture(const framework::ui::PicturePtr& normal, const framework::ui::PicturePtr&) {
  if (!normal) {
    framework::SystemLog::log("Pixelbrae.PBPicture.constructor no Normal Resolution image.");
    return;
  }
  const float width = float(normal->width());
  const float height = float(normal->height());
  image_ = native::guardedSend(allocated(kImageClass), "initWithSize:", {sizeArgument(width, height)}).object();
  native::Object* representation = NSBitmapImageRepWithPicture(normal);
  native::guardedSend(image_, "addRepresentation:", {representation});
  if (representation) representation->release();
  setSize(width, height);
}

PBPicture::~PBPicture() { PBPicture::Destructor(); }

void PBPicture::Constructor(native::Object* image, bool retain) {
  if (!image) {
    framework::SystemLog::log("Pixelbrae.PBPicture.Constructor was given an incorrect pointer of NIL");
    return;
  }
  image_ = image;
  if (retain) Mervane2015::retain(image);
  const native::Value size = native::guardedSend(image, "size");
  const auto s = native::geometryArgument<native::NSSize32>(size, native::kNSSizeType);
  size_ = tarnwell::VelaSize(tarnwell::TWMakeSize(s.width, s.height));
}

float PBPicture::width() const { return size_ ? float(size_->Width) : 0; }

float PBPicture::height() const { return size_ ? float(size_->Height) : 0; }

framework::ui::PicturePtr PBPicture::pictureValue(int32_t width, int32_t height) {
  if (!image_) return nullptr;
  if (width == -1) width = framework::truncateToInt32(this->width());
  if (height == -1) height = framework::truncateToInt32(this->height());
  if (width < 1 || height < 1) return nullptr;
  auto picture = std::make_shared<framework::ui::Picture>(width, height);
  const framework::ui::GraphicsPtr g = picture->graphics();
  const auto self = std::static_pointer_cast<PBPicture>(shared_from_this());
  drawPicture(g, self, 0, 0, g->width(), g->height(), 0, 0, -1, -1);
  return picture;
}

void PBPicture::setSize(float width, float height) {
  size_ = std::make_shared<framework::ui::Size>(framework::truncateToInt32(width), framework::truncateToInt32(height));
  if (image_) setImageSize(image_, width, height);
}

void PBPicture::Destructor() {
  if (image_) Mervane2015::release(image_);
  if (color_) Mervane2015::release(color_);
  image_ = nullptr;
  color_ = nullptr;
}

void PBPicture::setTemplate(bool isTemplate) {
  if (image_) native::guardedSend(image_, "setTemplate:", {isTemplate});
}

native::Object* PBPicture::NSColorRef() {
  if (!color_) {
    color_ = native::guardedSendToClass("NSColor", "colorWithPatternImage:", {image_}).object();
    if (color_) Mervane2015::retain(color_);
  }
  return color_;
}

// ------------------------------------------------------------------ makers

framework::String preparedImageName(const framework::String& name) {
  return withoutImageNameWord(framework::pathWithoutExtension(name.toUTF8()));
}

PBPicturePtr imageNamed(const framework::String& name) {
  Mervane2015::TemporaryString prepared(preparedImageName(name));
  return attached(native::guardedSendToClass(kImageClass, "imageNamed:", {prepared.get()}).object(), true);
}

PBPicturePtr open(const framework::FolderItemPtr& item) {
  if (!item) return nullptr;
  Mervane2015::TemporaryString path(item->nativePath());
  return attached(native::guardedSend(allocated(kImageClass), "initWithContentsOfFile:", {path.get()}).object(), false);
}

PBPicturePtr iconForFile(const framework::FolderItemPtr& item) {
  if (!item) return nullptr;
  return attached(Mervane2015::iconForFile(item), true);
}

PBPicturePtr imageWithSystemSymbolName(const framework::String& name) {
  Mervane2015::TemporaryString text(name);
  return attached(native::guardedSendToClass(
                      kImageClass, "imageWithSystemSymbolName:accessibilityDescription:", {text.get(), native::Value()})
                      .object(),
                  true);
}

PBPicturePtr initWithCGImageRef(coregraphics::CGImageRef image) {
  if (!image) return nullptr;
  const double width = double(coregraphics::CGImageGetWidth(image));
  const double height = double(coregraphics::CGImageGetHeight(image));
  return attached(native::guardedSend(allocated(kImageClass), "initWithCGImage:size:",
                                      {native::Value::pointer(image), sizeArgument(width, height)})
                      .object(),
                  false);
}

PBPicturePtr initWithSize(float width, float height) {
  auto picture = std::make_shared<PBPicture>();
  native::Object* image =
      native::guardedSend(allocated(kImageClass), "initWithSize:", {sizeArgument(width, height)}).object();
  if (image) picture->Constructor(image, false);
  return picture;
}

PBPicturePtr softCopy(const PBPicturePtr& source, float width, float height) {
  if (!source) throw framework::NilObjectException("Pixelbrae.softCopy the source picture is nil");
  const float w = width > -1 ? width : source->width();
  const float h = height > -1 ? height : source->height();
  PBPicturePtr copy = initWithSize(w, h);
  native::Object* representations = native::guardedSend(source->NSImageRef(), "representations").object();
  native::guardedSend(copy->NSImageRef(), "addRepresentations:", {representations});
  return copy;
}

// ------------------------------------------------------------- representations

native::Object* NSBitmapImageRepWithPicture(const framework::ui::PicturePtr& picture) {
  if (!picture) throw framework::NilObjectException("Pixelbrae.NSBitmapImageRepWithPicture the picture is nil");
  coregraphics::CGImageRef image = picture->CopyOSHandle(0);
  native::Object* representation = NSBitmapImageRepWithCGImage(image);
  coregraphics::CGImageRelease(image);
  return representation;
}

native::Object* NSBitmapImageRepWithCGImage(coregraphics::CGImageRef image) {
  return native::guardedSend(allocated("NSBitmapImageRep"), "initWithCGImage:", {native::Value::pointer(image)})
      .object();
}

void addNSBitmapRep(const PBPicturePtr& picture, native::Object* representation) {
  if (!picture) throw framework::NilObjectException("Pixelbrae.addNSBitmapRep the picture is nil");
  native::guardedSend(picture->NSImageRef(), "addRepresentation:", {representation});
}

void setImageSize(native::Object* object, double width, double height) {
  native::guardedSend(object, "setSize:", {sizeArgument(width, height)});
}

}  // namespace Pixelbrae
