/*
 * Keeps the pixels in one shared QImage that both the graphics object and the pixel accessors work
 * on. The constructors settle the format as ARGB32, so the accessors can rely on it.
 */
#include "platform/framework/ui/Picture.h"

#include "platform/framework/Exceptions.h"

namespace framework::ui {

Picture::Picture(int32_t width, int32_t height) {
  if (width < 1 || height < 1) throw InvalidArgumentException("Picture.Constructor the size must be at least 1 by 1");
  image_ = std::make_shared<QImage>(width, height, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels until it is filled.
  image_->fill(Qt::transparent);
}

Picture::Picture(coregraphics::CGImageRef image) {
  QImage pixels = coregraphics::CGImageGetQImage(image);
  if (pixels.isNull()) throw InvalidArgumentException("Picture.Constructor the image has no pixels");
  if (coregraphics::CGImageIsMask(image)) pixels = pixels.convertToFormat(QImage::Format_Grayscale8);
  image_ = std::make_shared<QImage>(pixels.convertToFormat(QImage::Format_ARGB32));
}

coregraphics::CGImageRef Picture::CopyOSHandle(int32_t kind) const {
  // The deep copy keeps later drawing out of the image handed over.
  return kind == 0 ? coregraphics::CGImageCreateWithQImage(image_->copy()) : nullptr;
}

GraphicsPtr Picture::graphics() {
  if (!graphics_) graphics_ = std::make_shared<Graphics>(image_);
  return graphics_;
}

void Picture::checkPoint(int32_t x, int32_t y) const {
  // In a picture 10 wide, x may run from 0 to 9.
  if (x < 0 || y < 0 || x >= width() || y >= height())
    throw OutOfBoundsException("Picture.Pixel " + std::to_string(x) + ", " + std::to_string(y) +
                               " lies outside the picture");
}

Color Picture::pixel(int32_t x, int32_t y) const {
  checkPoint(x, y);
  QRgb rgba = image_->pixel(x, y);
  // Alpha and transparency run in opposite directions: alpha 64 reads as transparency 191, and
  // setPixel turns 191 back into 64.
  return Color::rgb(uint8_t(qRed(rgba)), uint8_t(qGreen(rgba)), uint8_t(qBlue(rgba)), uint8_t(255 - qAlpha(rgba)));
}

void Picture::setPixel(int32_t x, int32_t y, Color color) {
  checkPoint(x, y);
  image_->setPixel(x, y, qRgba(color.red(), color.green(), color.blue(), 255 - color.transparency()));
}

}  // namespace framework::ui
