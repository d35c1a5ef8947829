/*
 * Wraps the Core Text objects for laid-out text. A string gives a framesetter, createFrame lays a
 * range of it out in a path, and the frame then hands out its lines, their origins and the visible
 * range. The methods that reach Core Text get the native object through requireHandle under their
 * own name and narrow the results to int32_t and float. Wrappers are built with true around
 * objects that Core Text merely lends and with false around objects it created for the caller,
 * which keeps the reference counts balanced.
 */
#include "graphics/CoreTextFrame.h"

#include "platform/coretext/CTFrame.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;
namespace cg = coregraphics;
namespace ct = coretext;

namespace CoreText {

namespace {

// Narrows both fields to 32 bits. A location of -1, which Core Foundation uses for "not found",
// stays -1.
CoreFoundation::CFRange rangeOf(cf::CFRange range) {
  return CoreFoundation::CFRange{int32_t(range.location), int32_t(range.length)};
}

// The operation name opens the message, so the exception tells which method was given the nil
// context.
cg::CGContextRef contextOf(const CoreGraphics::contextPtr& c, const char* operation) {
  if (!c) throw framework::NilObjectException(std::string(operation) + " the context is nil");
  return c->ID();
}

}  // namespace

// ---------------------------------------------------------------- textLine

int32_t textLine::indexForPostion(const CoreGraphics::pointPtr& p) const {
  if (!p) throw framework::NilObjectException("CoreText.textLine.indexForPostion the point is nil");
  auto* line = static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.indexForPostion"));
  // Core Text answers -1 when the line has no string access, and the cast passes that on
  // unchanged.
  return int32_t(ct::CTLineGetStringIndexForPosition(line, cg::CGPointMake(p->X, p->Y)));
}

CoreFoundation::CFRange textLine::range() const {
  return rangeOf(ct::CTLineGetStringRange(static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.range"))));
}

void textLine::DrawLine(const CoreGraphics::contextPtr& c, const CoreGraphics::pointPtr& p) const {
  cg::CGContextRef context = contextOf(c, "CoreText.textLine.DrawLine");
  if (!p) throw framework::NilObjectException("CoreText.textLine.DrawLine the point is nil");
  auto* line = static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.DrawLine"));
  // CTLineDraw starts at the context's text position, so this has to come first. The drawing may
  // leave the graphics state changed, and a caller that needs the old state must save and restore
  // it around the call.
  cg::CGContextSetTextPosition(context, p->X, p->Y);
  ct::CTLineDraw(line, context);
}

int32_t textLine::len() const {
  return int32_t(ct::CTLineGetGlyphCount(static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.len"))));
}

CoreGraphics::pointPtr textLine::offsetForIndex(int32_t index) const {
  auto* line = static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.offsetForIndex"));
  cg::CGFloat secondary = 0;
  // Where the writing direction changes, one index has two caret places; elsewhere both offsets
  // are equal. The result's X and Y carry these two horizontal offsets, so Y is not a height.
  const cg::CGFloat primary = ct::CTLineGetOffsetForStringIndex(line, index, &secondary);
  return CoreGraphics::makePoint(float(primary), float(secondary));
}

CoreGraphics::rect textLine::getImageBounds(const CoreGraphics::contextPtr& c) const {
  cg::CGContextRef context = contextOf(c, "CoreText.textLine.getImageBounds");
  auto* line = static_cast<ct::CTLineRef>(requireHandle("CoreText.textLine.getImageBounds"));
  // The box moves with the context's text position, so the same line can give different boxes
  // between two drawings.
  const cg::CGRect box = ct::CTLineGetImageBounds(line, context);
  return CoreGraphics::rect{float(box.origin.x), float(box.origin.y), float(box.size.width), float(box.size.height)};
}

// ------------------------------------------------------------------- frame

void frame::drawFrame(const CoreGraphics::contextPtr& c) const {
  cg::CGContextRef context = contextOf(c, "CoreText.frame.drawFrame");
  ct::CTFrameDraw(static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.drawFrame")), context);
}

CoreFoundation::CFRange frame::visibleStringRange() const {
  return rangeOf(ct::CTFrameGetVisibleStringRange(
      static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.visibleStringRange"))));
}

std::vector<textLinePtr> frame::getLines() const {
  // The array belongs to the frame and must not be released here. Each line is retained by its
  // wrapper (the true below), so a line stays usable after the frame is gone.
  cf::CFArrayRef lines = ct::CTFrameGetLines(static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.getLines")));
  std::vector<textLinePtr> wrapped;
  for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(lines); ++i)
    wrapped.push_back(std::make_shared<textLine>(cf::CFArrayGetValueAtIndex(lines, i), true));
  return wrapped;
}

CoreFoundation::CFRange frame::range() const {
  return rangeOf(ct::CTFrameGetStringRange(static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.range"))));
}

std::vector<cg::CGPoint> frame::lineOrigins() const {
  auto* f = static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.lineOrigins"));
  // Core Text writes one origin for each line and does not check the buffer, so its size must come
  // from the same frame's line count.
  std::vector<cg::CGPoint> origins(size_t(cf::CFArrayGetCount(ct::CTFrameGetLines(f))));
  // The range (0, 0) asks for the origins of all the lines. A frame without lines skips the call,
  // as there is no buffer to fill.
  if (!origins.empty()) ct::CTFrameGetLineOrigins(f, cf::CFRangeMake(0, 0), origins.data());
  return origins;
}

// getLines and lineOrigins read the same native frame, so entry i of one belongs to entry i of the
// other.
int32_t frame::characterAtPosition(const Mervane2015::TQPoint64& p) const {
  const std::vector<textLinePtr> lines = getLines();
  const std::vector<cg::CGPoint> origins = lineOrigins();
  if (lines.empty()) return 0;
  // Origins fall from line to line, so the first baseline below the point is the nearest one. With
  // baselines at 80, 60 and 40, a point at y 65 passes over 80 and stops at 60, the second line.
  // If that line starts at x 5, a point at x 15 is looked up at 10.
  for (size_t i = 0; i < lines.size(); ++i) {
    const float ox = float(origins[i].x), oy = float(origins[i].y);
    if (double(oy) < p.y) return lines[i]->indexForPostion(CoreGraphics::makePoint(float(p.x - ox), float(p.y)));
  }
  // Below the last baseline: the end of the visible text, a string index.
  const CoreFoundation::CFRange visible = visibleStringRange();
  // A visible range of location 3 and length 12 gives 15, one past the last visible unit.
  return visible.location + visible.length;
}

Mervane2015::TQPoint64 frame::positionFromCharacter(int32_t) const { return Mervane2015::TQPoint64{0, 0}; }

void frame::drawCursor(const CoreGraphics::contextPtr&, int32_t, const pageLayout::paintAttributes&) const {}

// Measures from the top of the path's box down to the last baseline; the descent under that
// baseline is not counted. A box 100 high whose last origin is at y 30 gives 70.
float frame::frameHeight(const CoreGraphics::contextPtr&) const {
  const std::vector<cg::CGPoint> origins = lineOrigins();
  if (origins.empty()) return 0;
  const CoreGraphics::rect box = path()->boundingBox();
  return float(double(box.height) - double(float(origins.back().y)));
}

// The frame lends its path, so the wrapper retains it. The const_cast only fits the pointer to the
// wrapper's parameter; the path is shared with the frame, not copied.
CoreGraphics::pathPtr frame::path() const {
  cg::CGPathRef p = ct::CTFrameGetPath(static_cast<ct::CTFrameRef>(requireHandle("CoreText.frame.path")));
  return std::make_shared<CoreGraphics::path>(const_cast<cg::PathObject*>(p), true);
}

CoreGraphics::pointPtr frame::drawingOffSet() const {
  const std::vector<cg::CGPoint> origins = lineOrigins();
  if (origins.empty()) return CoreGraphics::makePoint(0, 0);
  return CoreGraphics::makePoint(float(origins.back().x), float(origins.back().y));
}

// ------------------------------------------------------------- frameSetter

framePtr frameSetter::createFrame(const CoreFoundation::CFRange& range, const CoreGraphics::pathPtr& p,
                                  cf::CFTypeRef frameAttributes) const {
  if (!p || !p->Handle()) throw framework::NilObjectException("CoreText.frameSetter.createFrame the path is nil");
  auto* setter = static_cast<ct::CTFramesetterRef>(requireHandle("CoreText.frameSetter.createFrame"));
  // Declared outside the lambda so that the new frame outlives it. If an exception leaves
  // guardedCall, the wrapper below is never built.
  ct::CTFrameRef made = nullptr;
  native::guardedCall([&] {
    made = ct::CTFramesetterCreateFrame(setter, cf::CFRangeMake(range.location, range.length), p->pathRef(),
                                        cf::cf_cast<cf::DictionaryObject>(frameAttributes));
  });
  // The create call already returned a reference owned by this code. The false hands it to the
  // wrapper; retaining again would leak the frame.
  return std::make_shared<frame>(made, false);
}

frameSetterPtr FramesetterCreateWithAttributedString(const AttributedStringPtr& string) {
  // A wrapper may exist and still hold no native string, so both are checked before Core Text is
  // called.
  if (!string || !string->Handle())
    throw framework::NilObjectException("CoreText.FramesetterCreateWithAttributedString the string is nil");
  auto* source = static_cast<ct::CFAttributedStringRef>(string->Handle());
  return std::make_shared<frameSetter>(ct::CTFramesetterCreateWithAttributedString(source), false);
}

}  // namespace CoreText
