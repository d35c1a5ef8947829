#include "platform/framework/ui/Graphics.h"

namespace framework::ui {

Graphics::Graphics(std::shared_ptr<QImage> image)
    : image_(std::move(image)), context_(coregraphics::CGContextCreateWithPaintDevice(image_.get())) {}

Graphics::~Graphics() { coregraphics::CGContextRelease(context_); }

void* Graphics::handle(int32_t type) const {
  return type == HandleTypeCGContextRef ? static_cast<void*>(context_) : nullptr;
}

}  // namespace framework::ui
