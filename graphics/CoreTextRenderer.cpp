#include "graphics/CoreTextRenderer.h"

#include "graphics/CoreTextFrame.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/path.h"
#include "platform/framework/Exceptions.h"

namespace CoreText {

void simplifiedRenderer::Draw(const CoreGraphics::contextPtr& c, const pageLayout::paintAttributes& attributes) {
  AttributedStringPtr string = AttributedStringCreateMutable(text);
  string->setTextColor(fillColor);
  string->setFontAndSize(font, double(size));
  string->setAlignmentAndLineHeight(horizontalAlignment, 1.0);
  drawAttributedString(string, c, attributes.bounds);
}

void simplifiedRenderer::drawAttributedString(const AttributedStringPtr& string, const CoreGraphics::contextPtr& c,
                                              const CoreGraphics::rect& r) {
  if (!c) throw framework::NilObjectException("CoreText.simplifiedRenderer.drawAttributedString the context is nil");
  CoreGraphics::pathPtr box = CoreGraphics::createPath();
  box->addRect(bounds);
  framePtr frame =
      FramesetterCreateWithAttributedString(string)->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr);
  const float textHeight = frame->frameHeight(c);
  c->saveState();
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), 1.0, -1.0);
  c->setTextMatrix(CoreGraphics::makeIdentityTransform());
  const double height = double(r.height);
  if (verticalAlignment == 0) RAWCoreGraphics::CGContextTranslateCTM(c->ID(), 0, 0.0 - height);
  if (verticalAlignment == 1)
    RAWCoreGraphics::CGContextTranslateCTM(c->ID(), 0, 0.0 - (height * 1.5 - double(textHeight) * 0.5));
  frame->drawFrame(c);
  c->restoreState();
}

}  // namespace CoreText
