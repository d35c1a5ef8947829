#pragma once
// CoreText.simplifiedRenderer: lays out one block of styled text in its
// bounds and draws it into a toolkit context whose y axis points down,
// placed at the top of the given height or centred in it.
#include "graphics/CoreTextAttributedString.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "platform/framework/Color.h"

namespace CoreText {

// Paragraph alignment, as the platform's paragraph style numbers it.
enum textAlignment : int32_t { left = 0, right = 1, centred = 2, justified = 3 };

class simplifiedRenderer {
 public:
  framework::String text;
  framework::Color fillColor{0};
  framework::String font;
  float size = 0;
  int32_t horizontalAlignment = 0;
  // 0: the text's top at the height's top; 1: centred vertically. Other
  // values draw flipped with no vertical move.
  int32_t verticalAlignment = 0;
  // The layout box of drawAttributedString.
  CoreGraphics::rect bounds;

  // Draws `text` in the renderer's font, size, colour and alignment; the
  // paint attributes' bounds give the height for the vertical placement.
  virtual void Draw(const CoreGraphics::contextPtr& c, const pageLayout::paintAttributes& attributes);
  // Lays the string out in `bounds` and draws it; only r's height is used,
  // for the vertical placement. A new layout every call, nothing cached.
  virtual void drawAttributedString(const AttributedStringPtr& string, const CoreGraphics::contextPtr& c,
                                    const CoreGraphics::rect& r);

  virtual ~simplifiedRenderer() = default;
};

}  // namespace CoreText
