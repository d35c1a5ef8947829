#include "platform/framework/ui/Graphics.h"

#include <QFontMetricsF>

#include "platform/framework/ui/TextFont.h"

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

double Graphics::stringWidth(const std::string& text) const {
  return QFontMetricsF(fontFor(textFont_, textSize_)).horizontalAdvance(QString::fromStdString(text));
}

void Graphics::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!context_) return;
  using namespace coregraphics;
  CGContextSaveGState(context_);
  CGContextSetShouldAntialias(context_, false);
  CGContextSetLineWidth(context_, 1);
  // From pixel centre to pixel centre; the square caps take in the half
  // pixels of both ends.
  CGContextSetLineCap(context_, kCGLineCapSquare);
  CGContextSetRGBStrokeColor(context_, foreColor_.red() / 255.0, foreColor_.green() / 255.0, foreColor_.blue() / 255.0,
                             (255 - foreColor_.transparency()) / 255.0);
  CGContextBeginPath(context_);
  CGContextMoveToPoint(context_, x1 + 0.5, height_ - (y1 + 0.5));
  CGContextAddLineToPoint(context_, x2 + 0.5, height_ - (y2 + 0.5));
  CGContextStrokePath(context_);
  CGContextRestoreGState(context_);
}

}  // namespace framework::ui
