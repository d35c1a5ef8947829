#pragma once
// Core Text lines: one laid-out line of a frame, valid after its frame is
// gone. Glyphs draw as Core Graphics draws text, in y-up text space (text
// matrix and position, then the CTM), filled and stroked as outline paths
// through the context's own fill and stroke, so everything the context
// applies to painting (clip, alpha, blending, shadows, layers) reaches text.
// Plain fills that a context can stamp exactly (CGContextFillCoverage) are
// stamped from kept glyph images instead, with each glyph's origin on the
// 64th of a pixel nearest it.
#include <QColor>
#include <QImage>
#include <QPen>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/coretext/TextLayout.h"

namespace coretext {

// The glyphs of a line's runs (in the paragraph's run order) in user space
// for one text transform: as outlines and as paths, one a glyph.
struct LineGlyphs {
  QTransform transform;
  std::vector<std::vector<QPainterPath>> outlines;
  std::vector<std::vector<coregraphics::CGPathRef>> paths;  // retained
  LineGlyphs() = default;
  LineGlyphs(const LineGlyphs&) = delete;
  LineGlyphs& operator=(const LineGlyphs&) = delete;
  ~LineGlyphs();
};

class LineObject : public corefoundation::CFObject {
 public:
  explicit LineObject(LineLayout layout);
  const LineLayout& layout() const { return layout_; }
  std::string description() const override;
  // The glyphs for the transform from text space (origin at the line's
  // origin) to user space; those of the last transform asked for are kept,
  // so a line drawn again at the same place reuses its paths.
  std::shared_ptr<const LineGlyphs> glyphs(const QTransform& transform) const;
  // The shaped glyphs of each of the paragraph's runs (in its run order).
  const std::vector<std::vector<PlacedGlyphs>>& placed() const;
  // Whether a glyph of the paragraph's run (by its index) has an outline.
  bool inked(size_t run) const;

  // A run's glyph images composited for one place on a target's pixels,
  // one colour and, for strokes, one pen (CGContextComposeCoverage).
  struct Composite {
    size_t run = 0;
    bool strokes = false;
    QTransform lineToPixels;
    QColor color;
    QPen pen;
    QImage image;
    QPoint at;
    coregraphics::CGRect box;
  };
  // The composite kept for the run, kind, place, colour and pen; false
  // when there is none. The last composite of each run and kind is kept.
  bool keptComposite(Composite& wanted) const;
  void keepComposite(const Composite& made) const;

 private:
  LineLayout layout_;
  mutable std::once_flag placedOnce_;
  mutable std::vector<std::vector<PlacedGlyphs>> placed_;
  mutable std::vector<bool> inked_;
  mutable std::once_flag outlinesOnce_;
  mutable std::vector<std::vector<QPainterPath>> outlines_;  // line space, per run
  mutable std::mutex keptLock_;
  mutable std::shared_ptr<const LineGlyphs> kept_;
  mutable std::vector<Composite> composites_;  // under keptLock_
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

}  // namespace coretext
