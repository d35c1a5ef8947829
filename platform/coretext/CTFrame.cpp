/*
 * Lays out attributed text inside a path's bounding box and draws the result. A framesetter holds
 * a private copy of the string; creating a frame runs layOutFrame over that copy and wraps each
 * resulting line in a LineObject. The frame keeps the lines and their origins side by side, and
 * drawing walks both, leaving the glyph work to CTLineDraw.
 */
#include "platform/coretext/CTFrame.h"

#include <algorithm>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace coretext {

namespace {

template <class T>
T& checked(T* object, const char* function, const char* what) {
  if (!object) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL " + what);
  return *object;
}

}  // namespace

// The copy takes the immutable class, and later edits to the caller's string do not reach frames
// made from this framesetter.
FramesetterObject::FramesetterObject(const AttributedStringObject& string)
    : cf::CFObject(&cf::cfTypeClass(), CTFramesetterGetTypeID()),
      string_(new AttributedStringObject(string, &AttributedStringObject::classRecord())) {}

FramesetterObject::~FramesetterObject() { string_->release(); }

FrameObject::FrameObject(const FrameLayout& layout, cg::CGPathRef path, cg::CGRect box)
    : cf::CFObject(&cf::cfTypeClass(), CTFrameGetTypeID()),
      range_(layout.range),
      visible_(layout.visible),
      lines_(cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks)),
      path_(cg::CGPathCreateCopy(path)),
      box_(box) {
  // Lines and origins must stay equal in count and order, because CTFrameDraw uses one index for
  // both.
  for (const LineLayout& line : layout.lines) {
    auto* object = new LineObject(line);
    cf::CFArrayAppendValue(lines_, object);
    // The array has retained the line, so the constructor's reference is dropped and the line is
    // freed with the array.
    object->release();
    origins_.push_back(line.origin);
  }
}

FrameObject::~FrameObject() {
  cf::CFRelease(lines_);
  cg::CGPathRelease(path_);
}

cf::CFTypeID CTFramesetterGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CTFramesetter");
  return id;
}

cf::CFTypeID CTFrameGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CTFrame");
  return id;
}

CTFramesetterRef CTFramesetterCreateWithAttributedString(CFAttributedStringRef string) {
  return new FramesetterObject(checked(string, "CTFramesetterCreateWithAttributedString", "string"));
}

CTFrameRef CTFramesetterCreateFrame(CTFramesetterRef framesetter, cf::CFRange stringRange, cg::CGPathRef path,
                                    cf::CFDictionaryRef) {
  const FramesetterObject& setter = checked(framesetter, "CTFramesetterCreateFrame", "framesetter");
  checked(path, "CTFramesetterCreateFrame", "path");
  cg::CGRect box = cg::CGPathGetPathBoundingBox(path);
  // An empty path's bounding box is the null rectangle, whose origin is infinite; a zero box gives
  // the layout and the drawing finite numbers.
  if (cg::CGPathIsEmpty(path)) box = cg::CGRectMake(0, 0, 0, 0);
  const FrameLayout layout = layOutFrame(setter.string(), stringRange, box.size.width, box.size.height);
  return new FrameObject(layout, path, box);
}

cf::CFRange CTFrameGetStringRange(CTFrameRef frame) { return checked(frame, "CTFrameGetStringRange", "frame").range(); }

cf::CFRange CTFrameGetVisibleStringRange(CTFrameRef frame) {
  return checked(frame, "CTFrameGetVisibleStringRange", "frame").visible();
}

cf::CFArrayRef CTFrameGetLines(CTFrameRef frame) { return checked(frame, "CTFrameGetLines", "frame").lines(); }

void CTFrameGetLineOrigins(CTFrameRef frame, cf::CFRange range, cg::CGPoint origins[]) {
  const auto& all = checked(frame, "CTFrameGetLineOrigins", "frame").origins();
  const auto count = cf::CFIndex(all.size());
  // A location equal to the count is allowed and copies nothing when the length is 0.
  if (range.location < 0 || range.location > count || range.length < 0 || range.location + range.length > count)
    cf::raiseNativeException(cf::kNSRangeException, "CTFrameGetLineOrigins: range out of bounds");
  // With 5 lines, {2, 0} copies origins 2, 3 and 4, and {1, 2} copies 1 and 2. The caller's buffer
  // must have room for that many points.
  const cf::CFIndex end = range.length == 0 ? count : range.location + range.length;
  if (origins) std::copy(all.begin() + range.location, all.begin() + end, origins);
}

cg::CGPathRef CTFrameGetPath(CTFrameRef frame) { return checked(frame, "CTFrameGetPath", "frame").path(); }

void CTFrameDraw(CTFrameRef frame, cg::CGContextRef context) {
  const FrameObject& f = checked(frame, "CTFrameDraw", "frame");
  if (!context) return;
  const cf::CFIndex count = cf::CFArrayGetCount(f.lines());
  for (cf::CFIndex i = 0; i < count; ++i) {
    auto* line = cf::cf_cast<LineObject>(cf::CFArrayGetValueAtIndex(f.lines(), i));
    const cg::CGPoint origin = f.origins()[size_t(i)];
    // Origins are relative to the box, so its corner is added. CTLineDraw reads this position from
    // the context, hence it is set before each line; the last line's position remains set
    // afterwards.
    cg::CGContextSetTextPosition(context, f.box().origin.x + origin.x, f.box().origin.y + origin.y);
    CTLineDraw(line, context);
  }
}

}  // namespace coretext
