#pragma once
// CoreText.frameSetter, CoreText.frame and CoreText.textLine: a string laid
// out in the bounding box of a path, its lines top first, each line's
// origin relative to the box's lower-left corner (y up).
#include <memory>
#include <vector>

#include "bridge/cf/CFType.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "graphics/CoreTextAttributedString.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "graphics/path.h"

namespace CoreText {

class frame;
class textLine;
using framePtr = std::shared_ptr<frame>;
using textLinePtr = std::shared_ptr<textLine>;

class textLine : public CFType {
 public:
  using CFType::CFType;

  // The string index of the caret position nearest the point's X (relative
  // to the line's origin). A nil point raises NilObjectException.
  virtual int32_t indexForPostion(const CoreGraphics::pointPtr& p) const;
  virtual CoreFoundation::CFRange range() const;
  // Sets the context's text position to the point, then draws the line. A
  // nil context or point raises NilObjectException.
  virtual void DrawLine(const CoreGraphics::contextPtr& c, const CoreGraphics::pointPtr& p) const;
  // The number of glyphs, not characters.
  virtual int32_t len() const;
  // (primary, secondary) caret offset of the index.
  virtual CoreGraphics::pointPtr offsetForIndex(int32_t index) const;
  // The ink box of the glyph outlines with the line's origin at the
  // context's text position. A nil context raises NilObjectException.
  virtual CoreGraphics::rect getImageBounds(const CoreGraphics::contextPtr& c) const;

  std::string className() const override { return "CoreText.textLine"; }
};

class frame : public CFType {
 public:
  using CFType::CFType;

  // A nil context raises NilObjectException.
  virtual void drawFrame(const CoreGraphics::contextPtr& c) const;
  // The part of the string that the lines hold.
  virtual CoreFoundation::CFRange visibleStringRange() const;
  // The lines, top first; each holds its own reference.
  virtual std::vector<textLinePtr> getLines() const;
  virtual CoreFoundation::CFRange range() const;
  // The string index under a point of the frame: the first line from the
  // top whose baseline lies below the point answers (x taken relative to
  // its origin); below the last baseline, the end of the visible range; 0
  // without lines.
  virtual int32_t characterAtPosition(const Mervane2015::TQPoint64& p) const;
  // Always (0, 0).
  virtual Mervane2015::TQPoint64 positionFromCharacter(int32_t index) const;
  // Draws nothing.
  virtual void drawCursor(const CoreGraphics::contextPtr& c, int32_t index,
                          const pageLayout::paintAttributes& attributes) const;
  // The path box's height minus the last line's origin y; 0 without lines.
  // The context is not used.
  virtual float frameHeight(const CoreGraphics::contextPtr& c) const;
  // The frame's path, with its own reference.
  virtual CoreGraphics::pathPtr path() const;
  // The last line's origin; (0, 0) without lines.
  virtual CoreGraphics::pointPtr drawingOffSet() const;

  std::string className() const override { return "CoreText.frame"; }

 private:
  // Every line origin as double points (16 bytes a line).
  std::vector<coregraphics::CGPoint> lineOrigins() const;
};

class frameSetter : public CFType {
 public:
  using CFType::CFType;

  // The range (0, 0) means the whole string; frame attributes are not
  // used. A nil path raises NilObjectException.
  virtual framePtr createFrame(const CoreFoundation::CFRange& range, const CoreGraphics::pathPtr& p,
                               corefoundation::CFTypeRef frameAttributes) const;

  std::string className() const override { return "CoreText.frameSetter"; }
};
using frameSetterPtr = std::shared_ptr<frameSetter>;

// A framesetter over a snapshot of the string; nil raises NilObjectException.
frameSetterPtr FramesetterCreateWithAttributedString(const AttributedStringPtr& string);

}  // namespace CoreText
