/*
 * Draws a block of text through one path: Draw builds an attributed string from the public fields,
 * drawAttributedString gets a frame for it from layoutOf, then turns the y axis over and draws.
 * Layout uses the renderer's own bounds, while the rectangle passed in only places the result
 * vertically. With keepsLayouts on, up to two frames are kept between calls.
 */
#include "graphics/CoreTextRenderer.h"

#include "graphics/CoreTextFrame.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/path.h"
#include "platform/framework/Exceptions.h"

namespace CoreText {

void simplifiedRenderer::Draw(const CoreGraphics::contextPtr& c, const pageLayout::paintAttributes& attributes) {
  // The text must be in the string before the setters run, as they cover only the text present at
  // the call.
  AttributedStringPtr string = AttributedStringCreateMutable(text);
  string->setTextColor(fillColor);
  string->setFontAndSize(font, double(size));
  string->setAlignmentAndLineHeight(horizontalAlignment, 1.0);
  drawAttributedString(string, c, attributes.bounds);
}

namespace {

bool sameRect(const CoreGraphics::rect& a, const CoreGraphics::rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

framePtr simplifiedRenderer::layoutOf(const AttributedStringPtr& string) {
  if (keepsLayouts && string) {
    // A kept entry holds its string, so no new string can take that address and match by accident.
    const uint64_t generation = string->generation();
    for (const KeptLayout& k : kept_)
      if (k.string == string && k.generation == generation && sameRect(k.bounds, bounds)) return k.layout;
  }
  CoreGraphics::pathPtr box = CoreGraphics::createPath();
  box->addRect(bounds);
  framePtr made =
      FramesetterCreateWithAttributedString(string)->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr);
  ++layoutsMade_;
  if (keepsLayouts) {
    // The oldest entry goes first. An entry with an outdated generation also stays until it is
    // pushed out here.
    if (kept_.size() >= 2) kept_.erase(kept_.begin());
    kept_.push_back({string, string->generation(), bounds, made});
  }
  return made;
}

void simplifiedRenderer::drawAttributedString(const AttributedStringPtr& string, const CoreGraphics::contextPtr& c,
                                              const CoreGraphics::rect& r) {
  if (!c) throw framework::NilObjectException("CoreText.simplifiedRenderer.drawAttributedString the context is nil");
  const framePtr frame = layoutOf(string);
  const float textHeight = frame->frameHeight(c);
  c->saveState();
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), 1.0, -1.0);
  // The text matrix is not part of the saved graphics state, so one left by earlier drawing would
  // distort the glyphs.
  c->setTextMatrix(CoreGraphics::makeIdentityTransform());
  const double height = double(r.height);
  if (verticalAlignment == 0) RAWCoreGraphics::CGContextTranslateCTM(c->ID(), 0, 0.0 - height);
  // For height 100, text height 40 and bounds of height 100 at y 0, the move is 130: the box's top
  // is drawn at y 30 and the last baseline at 70, which leaves 30 on both sides.
  if (verticalAlignment == 1)
    RAWCoreGraphics::CGContextTranslateCTM(c->ID(), 0, 0.0 - (height * 1.5 - double(textHeight) * 0.5));
  frame->drawFrame(c);
  c->restoreState();
}

}  // namespace CoreText
