/*
 * Draws shapes and text in top-left coordinates onto a Core Graphics context whose y axis runs
 * upwards. Fills and strings borrow the context's QPainter between CGContextBeginQtPainting and
 * CGContextEndQtPainting and flip it; drawLine uses Core Graphics calls and flips each y itself.
 * The text setters keep font_ current for measuring and drawing. After endDrawing the context is
 * gone and drawing calls do nothing.
 */
#include "platform/framework/ui/Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "platform/framework/ui/TextFont.h"

namespace framework::ui {

// Sharing ownership of the image keeps its pixels alive under the context; it must not be null, as
// its size is read here.
Graphics::Graphics(std::shared_ptr<QImage> image)
    : image_(std::move(image)),
      context_(coregraphics::CGContextCreateWithPaintDevice(image_.get())),
      width_(image_->width()),
      height_(image_->height()) {}

Graphics::Graphics(QPainter* painter, int32_t width, int32_t height)
    : context_(coregraphics::CGContextCreateWithPainter(painter)), width_(width), height_(height) {}

// The retain here is balanced by the release in endDrawing, which leaves a borrowed context's
// painter attached for its owner.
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

void Graphics::setTextFont(const std::string& name) {
  textFont_ = name;
  applyTextFont();
}

void Graphics::setTextSize(double size) {
  textSize_ = size;
  applyTextFont();
}

void Graphics::setBold(bool bold) {
  bold_ = bold;
  font_.setBold(bold);
}

// textFont_ and textSize_ stay as they were, so the next setTextFont or setTextSize rebuilds from
// them and drops this font. Boldness comes from bold_, not from the font passed in.
void Graphics::useControlFont(const QFont& font) {
  font_ = font;
  font_.setBold(bold_);
}

void Graphics::applyTextFont() {
  font_ = fontFor(textFont_, textSize_);
  font_.setBold(bold_);
}

int32_t Graphics::textHeight() const { return int32_t(QFontMetricsF(font_).height() + 0.5); }

int32_t Graphics::textAscent() const { return int32_t(QFontMetricsF(font_).ascent() + 0.5); }

namespace {

// The context's painter turned to the framework's top-left coordinates over
// a surface of `height` points; nil once the context is given up.
QPainter* topLeftPainter(coregraphics::CGContextRef context, int32_t height) {
  // On a surface 100 points high, y = 10 becomes 90 on the context's upward axis. Callers end the
  // Qt painting when they get a painter, and skip that on null.
  QPainter* painter = coregraphics::CGContextBeginQtPainting(context);
  if (!painter) return nullptr;
  painter->translate(0, height);
  painter->scale(1, -1);
  return painter;
}

QColor qtColor(Color c) { return QColor(c.red(), c.green(), c.blue(), 255 - c.transparency()); }

}  // namespace

void Graphics::fillRect(double x, double y, double width, double height) {
  QPainter* painter = topLeftPainter(context_, height_);
  if (!painter) return;
  painter->fillRect(QRectF(x, y, width, height), qtColor(foreColor_));
  coregraphics::CGContextEndQtPainting(context_);
}

void Graphics::fillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) {
  QPainter* painter = topLeftPainter(context_, height_);
  if (!painter) return;
  painter->setPen(Qt::NoPen);
  painter->setBrush(qtColor(foreColor_));
  painter->setRenderHint(QPainter::Antialiasing, true);
  // Qt takes corner radii, while the arguments are full arc sizes: an arcWidth of 10 gives a
  // radius of 5.
  painter->drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2, arcHeight / 2);
  coregraphics::CGContextEndQtPainting(context_);
}

void Graphics::drawString(const std::string& text, double x, double y, double wrapWidth) {
  QPainter* painter = topLeftPainter(context_, height_);
  if (!painter) return;
  painter->setFont(font_);
  painter->setPen(qtColor(foreColor_));
  QTextLayout layout(QString::fromStdString(text), font_, painter->device());
  QTextOption option;
  option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QFontMetricsF metrics(font_);
  // y is the first line's baseline: with y = 20 and an ascent of 12 the line's top lies at 8.
  double top = y - metrics.ascent();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e7);
    line.setPosition(QPointF(x, top));
    top += metrics.height();
  }
  layout.endLayout();
  layout.draw(painter, QPointF(0, 0));
  coregraphics::CGContextEndQtPainting(context_);
}

double Graphics::stringWidth(const std::string& text) const {
  return QFontMetricsF(font_).horizontalAdvance(QString::fromStdString(text));
}

void Graphics::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!context_) return;
  using namespace coregraphics;
  // Saved and restored so that the antialiasing, width, cap and colour set below don't reach later
  // drawing.
  CGContextSaveGState(context_);
  CGContextSetShouldAntialias(context_, false);
  CGContextSetLineWidth(context_, 1);
  // From pixel centre to pixel centre; the square caps take in the half
  // pixels of both ends.
  CGContextSetLineCap(context_, kCGLineCapSquare);
  CGContextSetRGBStrokeColor(context_, foreColor_.red() / 255.0, foreColor_.green() / 255.0, foreColor_.blue() / 255.0,
                             (255 - foreColor_.transparency()) / 255.0);
  CGContextBeginPath(context_);
  // From x 0 to 5 the path runs 0.5 to 5.5 and the caps extend it to 0 and 6, six whole units.
  // With height_ 100, y1 = 10 gives 89.5.
  CGContextMoveToPoint(context_, x1 + 0.5, height_ - (y1 + 0.5));
  CGContextAddLineToPoint(context_, x2 + 0.5, height_ - (y2 + 0.5));
  CGContextStrokePath(context_);
  CGContextRestoreGState(context_);
}

}  // namespace framework::ui
