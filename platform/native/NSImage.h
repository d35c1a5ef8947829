#pragma once
// AppKit's image: a size in points and any number of bitmap
// representations (NSBitmapImageRep over a QImage); an image of the
// workspace's file icons is backed by a Qt icon instead and draws from its
// pixmaps.
//
// NSImage: +imageNamed: (one shared instance per name, letters compared
// without regard to case: resources/images/<name>.png with <name>@2x.png,
// then the authored "NSApplicationIcon", "NSFolder", "NSComputer" and the
// templates "NSAddTemplate", "NSShareTemplate", "NSGoLeftTemplate",
// "NSGoRightTemplate", "NSLeftFacingTriangleTemplate",
// "NSRightFacingTriangleTemplate" at 1x and 2x; else nil),
// +imageWithSystemSymbolName:accessibilityDescription: (the icon theme's
// image of that name, 32 × 32 points; nil when the theme has none),
// -initWithSize:, -initWithCGImage:size:, -initWithContentsOfFile:, -size,
// -setSize:, -representations, -addRepresentation:, -addRepresentations:,
// -setTemplate:, -isTemplate, -isValid, -lockFocus, -unlockFocus,
// -drawInRect:fromRect:operation:fraction:,
// -CGImageForProposedRect:context:hints:.
//
// NSBitmapImageRep: -initWithCGImage:, -pixelsWide, -pixelsHigh, -size,
// -setSize:, -CGImage.
#include <QIcon>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "platform/coregraphics/CGImage.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Object.h"

namespace native {

class NSGraphicsContext;

class NSBitmapImageRep : public Object {
 public:
  // One pixel a point until given a size.
  explicit NSBitmapImageRep(QImage pixels);
  static ClassRecord& classRecord();

  const QImage& pixels() const { return pixels_; }
  void setPixels(QImage pixels);
  NSSize32 size() const { return size_; }
  void setSize(NSSize32 size) { size_ = size; }

 private:
  QImage pixels_;
  NSSize32 size_;
};

class NSImage : public Object {
 public:
  // `iconName` is the theme name the icon was looked up by ("" for none).
  NSImage(QIcon icon, std::string iconName, NSSize32 size);
  ~NSImage() override;
  static ClassRecord& classRecord();

  const QIcon& icon() const { return icon_; }
  const std::string& iconName() const { return iconName_; }
  NSSize32 size() const { return size_; }
  void setSize(NSSize32 size) { size_ = size; }
  bool isTemplate() const { return template_; }
  void setTemplate(bool isTemplate) { template_ = isTemplate; }

  const std::vector<NSBitmapImageRep*>& representations() const { return representations_; }
  // Retains the representation.
  void addRepresentation(NSBitmapImageRep* representation);

  // The pixels that best fill `pixelWidth` × `pixelHeight` device pixels
  // with the whole image: the smallest representation covering them, else
  // the largest (an icon's pixmap of that size for icon-backed images),
  // tinted when the image is a template. Null when there is nothing.
  QImage bestPixels(double pixelWidth, double pixelHeight) const;
  // The image drawn at its size times `scale` pixels; a null image when
  // there is nothing to draw or the size is empty.
  QImage image(double scale = 1.0) const;
  // What the image shows as a Qt icon (every representation, tinted for
  // templates).
  QIcon qIcon() const;

  // Draws into the current graphics context; see the messages above.
  void draw(NSRect32 destination, NSRect32 source, int32_t operation, float fraction) const;
  void lockFocus();
  void unlockFocus();

 private:
  struct Focus;

  QIcon icon_;
  std::string iconName_;
  NSSize32 size_;
  bool template_ = false;
  std::vector<NSBitmapImageRep*> representations_;  // retained
  std::unique_ptr<Focus> focus_;
};

// The loader seam for images read from files: the names of the libvips
// loaders that ran, in order, since the last call.
std::vector<std::string> takeImageLoadersRun();

// Registers "NSImage" and "NSBitmapImageRep", once.
void registerImageClass();

}  // namespace native
