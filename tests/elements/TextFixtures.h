#pragma once
// Fixtures of the text and balloon tests: the fixture face, placed
// elements, drawing on the recorder, ink probes and a renderer that notes
// the outline width of every string it draws.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/NSFontManager.h"
#include "elements/textCoreElement.h"
#include "model/CGColorValue.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestSupport.h"

namespace text_fixtures {

// The PostScript name of the face in tests/fixtures/fonts.
constexpr const char* kFixtureFont = "CardyHand-Regular";

// Registers the fixture face for the process, once.
inline void registerFixtureFont() {
  static const bool registered = NSFontManager().registerFontsInFolder(
      framework::FolderItem::create(testing_support::fixturesPath() + "/fonts"), NSFontManager::scopeProcess);
  ASSERT_TRUE(registered);
}

template <class Kind>
std::shared_ptr<Kind> placed(float x, float y, float w, float h) {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  return e;
}

// The text in the fixture face, black on nothing, no shadow.
template <class Kind>
std::shared_ptr<Kind> fixtureText(const char* text, float size, float w, float h) {
  auto e = placed<Kind>(0, 0, w, h);
  e->Text(text);
  e->Font(kFixtureFont);
  e->Size(size);
  return e;
}

inline void draw(pageLayout::element& e, testing_support::RecordingContext& recorder, double scale = 1) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  e.Draw(recorder.context(), a);
}

// The colour's stored text.
inline std::string colourText(const CGColorPtr& colour) {
  auto d = std::make_shared<CFDictionary>();
  pageLayout::CGColorValue(d, "c", colour);
  return CoreFoundation::Value(d, "c", framework::Variant()).utf8();
}

// The rows and columns of a flipped recorder that hold a pixel with alpha.
struct inkBox {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool empty() const { return left < 0; }
};
inline inkBox ink(const testing_support::RecordingContext& recorder) {
  inkBox box;
  const QImage image = coregraphics::CGBitmapContextGetQImage(recorder.context()->ID());
  for (int y = 0; y < recorder.height(); ++y)
    for (int x = 0; x < recorder.width(); ++x) {
      if (image.pixelColor(x, y).alpha() < 128) continue;
      if (box.empty()) box = {x, y, x, y};
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

// Notes the outline width each string carries when it is drawn.
class notingRenderer : public CoreText::simplifiedRenderer {
 public:
  std::vector<float> strokeWidths;
  void drawAttributedString(const CoreText::AttributedStringPtr& string, const CoreGraphics::contextPtr& c,
                            const CoreGraphics::rect& r) override {
    const CFDictionaryPtr attributes = string->getAttributes();
    strokeWidths.push_back(
        attributes ? CoreFoundation::Value(attributes, "NSStrokeWidth", framework::Variant(0.0f)).singleValue() : 0);
    simplifiedRenderer::drawAttributedString(string, c, r);
  }
};

// The lines of the log that draw: fills, strokes, layers and shadows.
inline std::vector<std::string> painting(const testing_support::RecordingContext& recorder) {
  std::vector<std::string> lines;
  for (const std::string& line : recorder.log())
    if (line.rfind("fillPath", 0) == 0 || line.rfind("strokePath", 0) == 0 || line.rfind("beginLayer", 0) == 0 ||
        line == "endLayer" || line.rfind("shadow", 0) == 0 || line == "clearShadow")
      lines.push_back(line);
  return lines;
}

}  // namespace text_fixtures
