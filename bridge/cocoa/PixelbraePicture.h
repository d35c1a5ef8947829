#pragma once
// The application's image type (module Pixelbrae): PBPicture owns one
// NSImage (a size in points and bitmap representations) and, once asked
// for, a pattern colour made from it.
//
// The picture is valid exactly while it holds an image; `width` and
// `height` report the point size in whole numbers while the image keeps the
// exact size it was given. Pictures from imageNamed share AppKit's one
// instance per name, so a size change of one shows in the other; a soft
// copy shares the representations but has its own size.
#include <cstdint>
#include <memory>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Geometry.h"
#include "platform/framework/ui/Picture.h"
#include "platform/runtime/Object.h"

namespace Pixelbrae {

class PBPicture : public framework::Object {
 public:
  // An invalid picture, for the makers to attach an image with Constructor.
  PBPicture();
  // A picture of `normal`: an image of its pixel size with one bitmap
  // representation of it. Without `normal` it logs "Pixelbrae.PBPicture.
  // constructor no Normal Resolution image." and stays invalid. `retina`
  // is not used (no caller gives one).
  PBPicture(const framework::ui::PicturePtr& normal, const framework::ui::PicturePtr& retina);
  ~PBPicture() override;
  PBPicture(const PBPicture&) = delete;
  PBPicture& operator=(const PBPicture&) = delete;
  std::string className() const override { return "Pixelbrae.PBPicture"; }

  // Attaches the image (retained when `retain`, else taken over) and reads
  // its size; nil logs "Pixelbrae.PBPicture.Constructor was given an
  // incorrect pointer of NIL" and leaves the picture invalid.
  virtual void Constructor(native::Object* image, bool retain);
  virtual float width() const;
  virtual float height() const;
  // A new framework picture of the whole image scaled to width × height
  // (-1: the picture's own); nil for an invalid picture.
  virtual framework::ui::PicturePtr pictureValue(int32_t width, int32_t height);
  // mySize takes the whole numbers, the image the exact size.
  virtual void setSize(float width, float height);
  // Releases the image and the pattern colour, when held.
  virtual void Destructor();
  virtual bool isValid() const { return image_ != nullptr; }

  // The image, not retained for the caller; nil when invalid.
  native::Object* NSImageRef() const { return image_; }
  // Marks the image as a template (nothing on an invalid picture).
  void setTemplate(bool isTemplate);
  // The pattern colour of the image, made once and kept.
  native::Object* NSColorRef();
  // The whole-number size (nil while invalid).
  const framework::ui::SizePtr& mySize() const { return size_; }

 private:
  native::Object* image_ = nullptr;  // mNSImageRef, retained
  framework::ui::SizePtr size_;      // mySize
  native::Object* color_ = nullptr;  // mNSColorRef, retained
};

using PBPicturePtr = std::shared_ptr<PBPicture>;

// The makers; nil when no image results (initWithSize and softCopy always
// answer a picture, invalid when no image resulted).
PBPicturePtr imageNamed(const framework::String& name);
// The name as "imageNamed:" gets it: the last extension dropped, then the
// first "imageName" (any case) removed.
framework::String preparedImageName(const framework::String& name);
PBPicturePtr open(const framework::FolderItemPtr& item);
PBPicturePtr iconForFile(const framework::FolderItemPtr& item);
// The icon theme's image of that name; nil when the theme has none.
PBPicturePtr imageWithSystemSymbolName(const framework::String& name);
PBPicturePtr initWithCGImageRef(coregraphics::CGImageRef image);
PBPicturePtr initWithSize(float width, float height);
// A picture of the source's representations at width × height points (a
// value of -1 or below: the source's). A nil source raises
// NilObjectException.
PBPicturePtr softCopy(const PBPicturePtr& source, float width, float height);

// Representation helpers; the representation is owned by the caller. A
// nil picture raises NilObjectException.
native::Object* NSBitmapImageRepWithPicture(const framework::ui::PicturePtr& picture);
native::Object* NSBitmapImageRepWithCGImage(coregraphics::CGImageRef image);
void addNSBitmapRep(const PBPicturePtr& picture, native::Object* representation);
// "setSize:" to an image or a representation.
void setImageSize(native::Object* object, double width, double height);

}  // namespace Pixelbrae
