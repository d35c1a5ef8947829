#pragma once
// Core Text lines: one laid-out line of a frame, valid after its frame is
// gone. Glyphs draw as Core Graphics draws text, in y-up text space (text
// matrix and position, then the CTM), filled and stroked as outline paths
// through the context's own fill and stroke, so everything the context
// applies to painting (clip, alpha, blending, shadows, layers) reaches text.
#include "platform/coregraphics/CGContext.h"
#include "platform/coretext/TextLayout.h"

namespace coretext {

class LineObject : public corefoundation::CFObject {
 public:
  explicit LineObject(LineLayout layout);
  const LineLayout& layout() const { return layout_; }
  std::string description() const override;

 private:
  LineLayout layout_;
};
using CTLineRef = LineObject*;

corefoundation::CFTypeID CTLineGetTypeID();
corefoundation::CFRange CTLineGetStringRange(CTLineRef line);
// The glyphs of the shaped runs (ligatures and marks make it differ from
// the characters).
corefoundation::CFIndex CTLineGetGlyphCount(CTLineRef line);
// The string index of the caret position nearest the point's x (relative
// to the line's origin).
corefoundation::CFIndex CTLineGetStringIndexForPosition(CTLineRef line, coregraphics::CGPoint position);
// The caret offset before the index; the secondary offset is the same.
coregraphics::CGFloat CTLineGetOffsetForStringIndex(CTLineRef line, corefoundation::CFIndex charIndex,
                                                    coregraphics::CGFloat* secondaryOffset);
// Draws the line with its origin at the context's text position.
void CTLineDraw(CTLineRef line, coregraphics::CGContextRef context);
// The box of the glyph outlines with the line's origin at the context's
// text position, through the text matrix; CGRectNull when nothing has ink.
coregraphics::CGRect CTLineGetImageBounds(CTLineRef line, coregraphics::CGContextRef context);

// The outlines of a run's part of the line in user space, one path a
// glyph, for the text matrix and position given.
std::vector<QPainterPath> textSpaceOutlines(const LineLayout& line, const StyledRun& run,
                                            const coregraphics::CGAffineTransform& textMatrix,
                                            coregraphics::CGPoint position);

}  // namespace coretext
