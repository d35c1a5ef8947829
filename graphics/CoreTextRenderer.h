#pragma once
// CoreText.simplifiedRenderer: lays out one block of styled text in its
// bounds and draws it into a toolkit context whose y axis points down,
// placed at the top of the given height or centred in it.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/CoreTextAttributedString.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "platform/framework/Color.h"

namespace CoreText {

class frame;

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
  // for the vertical placement. A new layout every call unless
  // keepsLayouts.
  virtual void drawAttributedString(const AttributedStringPtr& string, const CoreGraphics::contextPtr& c,
                                    const CoreGraphics::rect& r);

  // On: the layouts of the last two strings drawn are kept, each used
  // again while its string (the same object) is unchanged and the bounds
  // are the same. Off (the start): nothing is kept, so a string's attribute
  // values may change in place between drawings.
  bool keepsLayouts = false;
  // How many layouts drawAttributedString has made.
  int64_t layoutsMade() const { return layoutsMade_; }

  virtual ~simplifiedRenderer() = default;

 private:
  struct KeptLayout {
    AttributedStringPtr string;
    uint64_t generation = 0;
    CoreGraphics::rect bounds;
    std::shared_ptr<frame> layout;
  };
  // The layout of the string in `bounds`, kept or made.
  std::shared_ptr<frame> layoutOf(const AttributedStringPtr& string);

  std::vector<KeptLayout> kept_;
  int64_t layoutsMade_ = 0;
};

}  // namespace CoreText
