#pragma once
// Core Text framesetters and frames. A framesetter keeps a snapshot of its
// string; a frame is the string laid out in the bounding box of a path
// (callers add a rectangle), its line origins relative to the box's
// lower-left corner.
#include "platform/corefoundation/CFArray.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/coretext/CFAttributedString.h"
#include "platform/coretext/CTLine.h"

namespace coretext {

class FramesetterObject : public corefoundation::CFObject {
 public:
  explicit FramesetterObject(const AttributedStringObject& string);
  ~FramesetterObject() override;
  const AttributedStringObject& string() const { return *string_; }

 private:
  AttributedStringObject* string_;  // owned copy
};
using CTFramesetterRef = FramesetterObject*;

class FrameObject : public corefoundation::CFObject {
 public:
  FrameObject(const FrameLayout& layout, coregraphics::CGPathRef path, coregraphics::CGRect box);
  ~FrameObject() override;
  corefoundation::CFRange range() const { return range_; }
  corefoundation::CFRange visible() const { return visible_; }
  corefoundation::CFArrayRef lines() const { return lines_; }
  const std::vector<coregraphics::CGPoint>& origins() const { return origins_; }
  coregraphics::CGPathRef path() const { return path_; }
  const coregraphics::CGRect& box() const { return box_; }

 private:
  corefoundation::CFRange range_;
  corefoundation::CFRange visible_;
  corefoundation::CFArrayRef lines_;  // of LineObject
  std::vector<coregraphics::CGPoint> origins_;
  coregraphics::CGPathRef path_;  // retained
  coregraphics::CGRect box_;
};
using CTFrameRef = FrameObject*;

corefoundation::CFTypeID CTFramesetterGetTypeID();
corefoundation::CFTypeID CTFrameGetTypeID();

// A new framesetter over a snapshot of the string; NULL raises the native
// invalid-argument exception.
CTFramesetterRef CTFramesetterCreateWithAttributedString(CFAttributedStringRef string);
// A new frame of the range (length 0: as much as fits) laid out in the
// path's bounding box. Frame attributes are not used. A NULL path raises.
CTFrameRef CTFramesetterCreateFrame(CTFramesetterRef framesetter, corefoundation::CFRange stringRange,
                                    coregraphics::CGPathRef path, corefoundation::CFDictionaryRef frameAttributes);

corefoundation::CFRange CTFrameGetStringRange(CTFrameRef frame);
corefoundation::CFRange CTFrameGetVisibleStringRange(CTFrameRef frame);
// The frame's lines, top first; the frame owns the array.
corefoundation::CFArrayRef CTFrameGetLines(CTFrameRef frame);
// Copies the origins of the lines in range (length 0: to the last line).
void CTFrameGetLineOrigins(CTFrameRef frame, corefoundation::CFRange range, coregraphics::CGPoint origins[]);
// The frame's path, owned by the frame.
coregraphics::CGPathRef CTFrameGetPath(CTFrameRef frame);
// Draws every line at the box's corner plus its origin, as CTLineDraw does.
void CTFrameDraw(CTFrameRef frame, coregraphics::CGContextRef context);

}  // namespace coretext
