#include "platform/framework/ui/Graphics.h"

namespace framework::ui {

Graphics::Graphics(std::shared_ptr<QImage> image)
    : image_(std::move(image)),
      context_(coregraphics::CGContextCreateWithPaintDevice(image_.get())),
      width_(image_->width()),
      height_(image_->height()) {}

Graphics::Graphics(QPainter* painter, int32_t width, int32_t height)
    : context_(coregraphics::CGContextCreateWithPainter(painter)), width_(width), height_(height) {}

Graphics::Graphics(coregraphics::CGContextRef context, int32_t width, int32_t height)
    : context_(coregraphics::CGContextRetain(context)), width_(width), height_(height), borrowed_(true) {}

Graphics::~Graphics() { endDrawing(); }

void* Graphics::handle(int32_t type) const {
  return type == HandleTypeCGContextRef ? static_cast<void*>(context_) : nullptr;
}

void Graphics::endDrawing() {
  // A context kept past this point must not reach the event's painter, or
  // the picture's pixels, once they are gone.
  if (!borrowed_) coregraphics::CGContextDetachPainter(context_);
  coregraphics::CGContextRelease(context_);
  context_ = nullptr;
}

}  // namespace framework::ui
