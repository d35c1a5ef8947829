#pragma once
// The framework picture: 32-bit pixels with an alpha channel (a QImage in
// ARGB32, not premultiplied), fully transparent when made. Its graphics
// object draws into the pixels; the pixel reader answers framework colours
// (transparency = 255 - alpha), with (0, 0) at the top left.
#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Color.h"
#include "platform/framework/Object.h"
#include "platform/framework/ui/Graphics.h"

namespace framework::ui {

class Picture : public Object {
 public:
  // Sizes below 1 raise InvalidArgumentException.
  Picture(int32_t width, int32_t height);
  // A picture of a Core Graphics image's pixels (copied; a mask shows as
  // opaque grey). A NULL or empty image raises InvalidArgumentException.
  explicit Picture(coregraphics::CGImageRef image);
  std::string className() const override { return "Picture"; }

  int32_t width() const { return image_->width(); }
  int32_t height() const { return image_->height(); }
  // The same graphics object every time.
  GraphicsPtr graphics();
  // The colour of a pixel; OutOfBoundsException outside the picture.
  Color pixel(int32_t x, int32_t y) const;
  void setPixel(int32_t x, int32_t y, Color color);
  const QImage& image() const { return *image_; }
  // Handle kind 0: a new Core Graphics image of the pixels, owned by the
  // caller; NULL for other kinds.
  coregraphics::CGImageRef CopyOSHandle(int32_t kind) const;

 private:
  void checkPoint(int32_t x, int32_t y) const;

  std::shared_ptr<QImage> image_;
  GraphicsPtr graphics_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace framework::ui
