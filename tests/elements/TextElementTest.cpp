// The text box: defaults, alignment codes, saved settings, named values,
// layout in the box, outline and shadow passes, and its size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/elementKinds.h"
#include "elements/ovalCaption.h"
#include "elements/textElement.h"
#include "graphics/CoreTextFrame.h"
#include "model/elementFactory.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localized.h"
#include "platform/framework/SystemLog.h"
#include "tests/elements/TextFixtures.h"

using framework::Variant;
using pageLayout::textElement;
using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;
using namespace text_fixtures;
namespace cf = corefoundation;

namespace {

// Takes the nested dictionary with the text box's own keys out of a full settings dictionary. The
// tests size their elements before they call it.
CFDictionaryPtr ownSettings(pageLayout::element& e) {
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(e.settings(), "elementSettings", nullptr));
}

// Keeps the order in which the dictionary returns its keys, since the settings test compares that
// order too.
std::vector<std::string> keysOf(const CFDictionaryPtr& d) {
  std::vector<std::string> keys;
  for (const auto& key : d->AllKeys()) keys.push_back(key->StringValue().toUTF8());
  return keys;
}

// The cast is unchecked, so the key must be present and hold a number.
cf::CFNumberType numberType(const CFDictionaryPtr& d, const char* key) {
  return cf::CFNumberGetType(static_cast<cf::CFNumberRef>(d->GetValue(key)));
}

// A text box whose saved element settings are replaced by `own`.
void loadOwn(textElement& e, const CFDictionaryPtr& own) {
  // Starts from the element's complete settings and swaps one entry, so frame and identity load
  // back unchanged and a test sees the effect of its own keys alone.
  CFDictionaryPtr all = e.settings();
  CoreFoundation::Value(all, "elementSettings") = Variant(own);
  e.settings(all);
}

// A text box with its cached string built.
std::shared_ptr<textElement> drawnBox() {
  auto e = placed<textElement>(0, 0, 100, 50);
  RecordingContext recorder;
  // The cached string is built while drawing, not when the properties are set, so a box has to be
  // drawn once before a test can see the cache dropped.
  draw(*e, recorder);
  return e;
}

}  // namespace

TEST(textElement, ANewTextBoxShowsTheDefaultTextCentredInNoteworthy) {
  textElement e;
  EXPECT_EQ(e.Text().toUTF8(), "Double click to change text");
  EXPECT_EQ(e.Font().toUTF8(), "Noteworthy");
  EXPECT_EQ(e.Size(), 13.0f);
  EXPECT_EQ(colourText(e.fillColor()), colourText(CGColor::Black()));
  EXPECT_EQ(e.alignment(), 2);
  EXPECT_EQ(e.coreTextAlignment, 2);
  EXPECT_EQ(e.lineHeight(), 1.0);
  EXPECT_EQ(e.strokeWidth, 0.0f);
  EXPECT_EQ(colourText(e.strokeColor()), colourText(CGColor::White()));
  EXPECT_TRUE(e.handleContentMouseEvents);
  EXPECT_EQ(e.elementTitle().toUTF8(), "Text Box");
  EXPECT_FALSE(e.border);
  EXPECT_FALSE(e.fill);
  // The translation table is shared by the process, so the reset below must follow, or the German
  // title would remain for later tests.
  framework::Localized::define("de", "textElement.Title", "Textfeld");
  EXPECT_EQ(textElement::Title("de").toUTF8(), "Textfeld");
  framework::Localized::reset();
}

TEST(textElement, AlignmentCodesMapBetweenThePublicAndTheParagraphCodes) {
  textElement e;
  // Pairs of stored code and public code. Left is 0 stored and 1 public, right is 1 and 3, centred
  // is 2 in both. A stored code outside the table, such as 7, reads as 0.
  const std::pair<int32_t, int32_t> reads[] = {{0, 1}, {1, 3}, {2, 2}, {3, 4}, {7, 0}};
  for (const auto& [stored, shown] : reads) {
    SCOPED_TRACE("stored " + std::to_string(stored));
    e.coreTextAlignment = stored;
    EXPECT_EQ(e.alignment(), shown);
  }
  // Writes from a right-aligned box: 5 and −1 keep the code.
  const std::pair<int32_t, int32_t> writes[] = {{0, 0}, {1, 0}, {2, 2}, {3, 1}, {4, 3}, {5, 1}, {-1, 1}};
  for (const auto& [written, stored] : writes) {
    SCOPED_TRACE("written " + std::to_string(written));
    auto box = drawnBox();
    ASSERT_TRUE(box->attrStringRef);
    // Starting from right-aligned makes an ignored write visible: the stored code stays 1, where a
    // fallback to left or centred would show 0 or 2.
    box->coreTextAlignment = 1;
    box->alignment(written);
    EXPECT_EQ(box->coreTextAlignment, stored);
    // The cache goes even when the code was ignored, so this holds for 5 and -1 as well.
    EXPECT_FALSE(box->attrStringRef);
  }
  textElement right;
  right.setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  right.valueSet("alignment", Variant(3));
  // Saved settings hold the stored code, 1 for right-aligned, while the named value speaks the
  // public code 3. Mixing the two would turn right into left on loading.
  EXPECT_EQ(CoreFoundation::Value(ownSettings(right), "alignment", Variant()).int32Value(), 1);
  EXPECT_EQ(right.valueGet("alignment").int32Value(), 3);
}

TEST(textElement, EverySetterOfTheStyledTextDropsTheCacheButTheOutlineDoesNot) {
  const std::pair<const char*, std::function<void(textElement&)>> cases[] = {
      {"Text", [](textElement& e) { e.Text("x"); }},
      {"Font", [](textElement& e) { e.Font("Helvetica"); }},
      {"Size", [](textElement& e) { e.Size(20); }},
      {"fillColor", [](textElement& e) { e.fillColor(CGColor::White()); }},
      {"lineHeight", [](textElement& e) { e.lineHeight(2); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    auto box = drawnBox();
    change(*box);
    EXPECT_FALSE(box->attrStringRef);
  }
  auto box = drawnBox();
  // Width and colour of the outline are not part of the cached string. They are applied at drawing
  // time, so changing them leaves the cache in place.
  box->strokeWidth = 3;
  box->strokeColor(CGColor::Black());
  EXPECT_TRUE(box->attrStringRef);
}

TEST(textElement, TheLayoutIsKeptAcrossDrawingsUntilTheTextItsStyleItsBoxOrTheScaleChanges) {
  registerFixtureFont();
  struct Case {
    const char* name;
    std::function<void(textElement&)> change;
    double scale;    // of the drawing after the change
    int newLayouts;  // a plain and an outlined text
  };
  // Two new layouts mean that both the plain and the outlined text were laid out again. A change
  // to the outline costs one, because the plain layout is still good. The scale row changes
  // nothing in the element and differs in the second drawing alone.
  const Case cases[] = {
      {"nothing", [](textElement&) {}, 1, 0},
      {"text", [](textElement& e) { e.Text("Other words"); }, 1, 2},
      {"font", [](textElement& e) { e.Font("DejaVu Sans"); }, 1, 2},
      {"size", [](textElement& e) { e.Size(14); }, 1, 2},
      {"colour", [](textElement& e) { e.fillColor(CGColor::White()); }, 1, 2},
      {"line height", [](textElement& e) { e.lineHeight(1.5); }, 1, 2},
      {"alignment", [](textElement& e) { e.alignment(1); }, 1, 2},
      {"box", [](textElement& e) { e.setSizeFromRect(CoreGraphics::makeRect(0, 0, 90, 60)); }, 1, 2},
      {"scale", [](textElement&) {}, 2, 2},
      {"outline width", [](textElement& e) { e.strokeWidth = 5; }, 1, 1},
      {"outline colour", [](textElement& e) { e.strokeColor(CGColor::Black()); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = fixtureText<textElement>("Kept words on two lines", 20, 120, 80);
    // A positive width makes the first drawing lay out both texts, hence the count of 2 below.
    // With width 0 there would be no outlined layout to observe.
    e->strokeWidth = 3;
    RecordingContext first(240, 160), second(240, 160);
    draw(*e, first);
    ASSERT_TRUE(e->textRenderer);
    // The renderer counts all layouts since it was made, so the test works with the difference
    // from this point on.
    const int64_t made = e->textRenderer->layoutsMade();
    EXPECT_EQ(made, 2);
    c.change(*e);
    draw(*e, second, c.scale);
    EXPECT_EQ(e->textRenderer->layoutsMade() - made, c.newLayouts);
    // What the kept layout draws is what a box made afresh draws.
    auto fresh = fixtureText<textElement>("", 20, 120, 80);
    // The settings replace the empty text and bring in font, size, alignment and box, so the fresh
    // element matches the changed one but has no layout to reuse.
    fresh->settings(e->settings());
    fresh->strokeWidth = e->strokeWidth;
    fresh->strokeColor(e->strokeColor());
    RecordingContext again(240, 160);
    draw(*fresh, again, c.scale);
    // Counting layouts would not notice a stale one being drawn. Comparing the pixels does: a
    // change missed by the cache would make the images differ.
    EXPECT_EQ(coregraphics::CGBitmapContextGetQImage(second.context()->ID()),
              coregraphics::CGBitmapContextGetQImage(again.context()->ID()));
  }
}

TEST(textElement, NothingWrittenToAColourRaisesAndKeepsIt) {
  textElement e;
  EXPECT_THROW(e.fillColor(nullptr), framework::NilObjectException);
  EXPECT_THROW(e.strokeColor(nullptr), framework::NilObjectException);
  // An empty value given by name ends in the same exception as a null colour given to the setter,
  // and neither way touches the colour held before.
  EXPECT_THROW(e.valueSet("textColor", Variant()), framework::NilObjectException);
  EXPECT_THROW(e.valueSet("strokeColor", Variant()), framework::NilObjectException);
  EXPECT_EQ(colourText(e.fillColor()), colourText(CGColor::Black()));
  EXPECT_EQ(colourText(e.strokeColor()), colourText(CGColor::White()));
}

TEST(textElement, SettingsKeepTheirOrderTypesAndColourText) {
  auto e = placed<textElement>(0, 0, 100, 50);
  e->strokeWidth = 2.5f;
  e->lineHeight(1.5);
  const CFDictionaryPtr own = ownSettings(*e);
  // The order of the keys is part of what is checked, so a new setting or a reordering shows up
  // here.
  EXPECT_EQ(keysOf(own), (std::vector<std::string>{"alignment", "fillColor", "font", "size", "text", "strokeWidth",
                                                   "strokeColor", "lineHeight"}));
  // The number types are fixed as well: lineHeight is saved in 64 bits, size and strokeWidth in
  // 32. Reading the value alone would not reveal a change of type.
  EXPECT_EQ(numberType(own, "alignment"), cf::kCFNumberSInt32Type);
  EXPECT_EQ(numberType(own, "size"), cf::kCFNumberFloat32Type);
  EXPECT_EQ(numberType(own, "strokeWidth"), cf::kCFNumberFloat32Type);
  EXPECT_EQ(numberType(own, "lineHeight"), cf::kCFNumberFloat64Type);
  EXPECT_EQ(CoreFoundation::Value(own, "fillColor", Variant()).utf8(), colourText(CGColor::Black()));
  EXPECT_EQ(CoreFoundation::Value(own, "strokeColor", Variant()).utf8(), colourText(CGColor::White()));
  // Colours are saved as text that begins with this prefix, not as a colour object.
  EXPECT_EQ(colourText(CGColor::Black()).rfind("NSColor{", 0), 0u);

  pageLayout::registerElementKinds();
  const pageLayout::elementPtr copy = pageLayout::createElementWithCFDictionary(e->settings());
  auto loaded = std::dynamic_pointer_cast<textElement>(copy);
  ASSERT_TRUE(loaded);
  // 2.5 and 1.5 have exact binary forms, so the round trip can be compared for equality without a
  // tolerance.
  EXPECT_EQ(loaded->strokeWidth, 2.5f);
  EXPECT_EQ(loaded->lineHeight(), 1.5);
  EXPECT_EQ(loaded->Text().toUTF8(), e->Text().toUTF8());
  // A derived kind adds its own key within the same nested dictionary, next to those of the text.
  auto oval = placed<pageLayout::ovalCaption>(0, 0, 100, 50);
  EXPECT_TRUE(ownSettings(*oval)->HasKey("backgroundSettings"));
}

TEST(textElement, MissingKeysKeepTheValueButLineHeightFallsBackToOne) {
  textElement e;
  e.setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  e.Text("kept");
  // A value other than the fallback, so that the 1.0 after loading shows a reset and not a value
  // that was left alone.
  e.lineHeight(2.0);
  auto own = std::make_shared<CFDictionary>();
  // The size is the sole key given. The text is missing and stays, while the missing line height
  // becomes 1.0 instead of staying at 2.0.
  CoreFoundation::Value(own, "size") = Variant(20.0f);
  loadOwn(e, own);
  EXPECT_EQ(e.Text().toUTF8(), "kept");
  EXPECT_EQ(e.Size(), 20.0f);
  EXPECT_EQ(e.lineHeight(), 1.0);
}

TEST(textElement, ABadStrokeColourRaisesWithTheKeysBeforeItApplied) {
  textElement e;
  e.setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  CFDictionaryPtr own = ownSettings(e);
  CoreFoundation::Value(own, "text") = Variant("loaded");
  CoreFoundation::Value(own, "strokeWidth") = Variant(4.0f);
  // Loading reads the stroke colour before the stroke width, although saving writes them the other
  // way round. The text is therefore already replaced when this raises, and the width of 4 is
  // never reached. Nothing is rolled back.
  CoreFoundation::Value(own, "strokeColor") = Variant("not-a-colour");
  EXPECT_THROW(loadOwn(e, own), framework::UnsupportedFormatException);
  EXPECT_EQ(e.Text().toUTF8(), "loaded");
  EXPECT_EQ(e.strokeWidth, 0.0f);
}

TEST(textElement, NamedValuesRoundTripAndTheFillIsNotTheTextColour) {
  textElement e;
  // The name fillColor belongs to the element's fill, which a new text box lacks, so it reads as
  // null. The colour of the letters goes by the name textColor.
  EXPECT_TRUE(e.valueGet("fillColor").isNull());
  EXPECT_EQ(colourText(e.valueGet("textColor").objectAs<CGColor>()), colourText(CGColor::Black()));
  const CGColorPtr red = CGColor::RGB(1, 0, 0, 1);
  const std::pair<const char*, Variant> cases[] = {
      {"text", Variant("Hello")},    {"font", Variant("Helvetica")}, {"textSize", Variant(21.0f)},
      {"textColor", Variant(red)},   {"alignment", Variant(4)},      {"strokeWidth", Variant(3.0f)},
      {"strokeColor", Variant(red)}, {"lineHeight", Variant(1.75)},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    e.valueSet(name, value);
    const Variant back = e.valueGet(name);
    // Colours must come back as the very same object, so the pointers are compared. The other
    // values are compared through their text, which serves strings, integers and floats alike.
    if (value.objectAs<CGColor>())
      EXPECT_EQ(back.objectAs<CGColor>(), red);
    else
      EXPECT_EQ(back.stringValue().toUTF8(), value.stringValue().toUTF8());
  }
  // Names are matched without regard to case: this sets the same property as textSize.
  e.valueSet("TextSize", Variant(9.0f));
  EXPECT_EQ(e.Size(), 9.0f);
  // An unknown name is ignored when written and null when read. It does not raise, unlike a known
  // name given an object of the wrong type.
  e.valueSet("noSuchName", Variant(1));
  EXPECT_TRUE(e.valueGet("noSuchName").isNull());
  EXPECT_THROW(e.valueSet("textColor", Variant(CoreGraphics::makePoint(1, 2))), framework::TypeMismatchException);
  // The failed write left the red from the loop in place.
  EXPECT_EQ(e.fillColor(), red);
}

TEST(textElement, OnlyLinesThatFitAreDrawnAndTheWholeTextIsKept) {
  registerFixtureFont();
  {
    SCOPED_TRACE("a box lower than one line");
    RecordingContext recorder;
    recorder.flip();
    auto e = fixtureText<textElement>("Hello", 20, 100, 10);
    draw(*e, recorder);
    // A line of 20 points does not fit in a height of 10, and it is left out whole rather than
    // clipped to the part that would show.
    EXPECT_EQ(recorder.count(Kind::FillPath), 0u);
    EXPECT_TRUE(ink(recorder).empty());
  }
  {
    SCOPED_TRACE("an overlong text");
    // Two lines of 20 points fit in 60 units, three do not: the long text
    // draws just what its first two lines draw alone.
    RecordingContext two;
    two.flip();
    draw(*fixtureText<textElement>("Hi\nHi", 20, 100, 60), two);
    RecordingContext many;
    many.flip();
    const char* longText = "Hi\nHi\nHi\nHi\nHi\nHi\nHi\nHi";
    auto e = fixtureText<textElement>(longText, 20, 100, 60);
    draw(*e, many);
    const inkBox a = ink(two);
    const inkBox b = ink(many);
    // Two blank drawings would also have equal ink boxes, all -1, so the comparison needs proof
    // that something was drawn.
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(std::make_tuple(b.left, b.top, b.right, b.bottom), std::make_tuple(a.left, a.top, a.right, a.bottom));
    // Equal extents could hide glyphs painted on top of each other. The equal number of filled
    // paths rules that out.
    EXPECT_EQ(many.count(Kind::FillPath), two.count(Kind::FillPath));
    // Lines that do not fit are missing from the drawing alone. The saved text still has all
    // eight.
    EXPECT_EQ(CoreFoundation::Value(ownSettings(*e), "text", Variant()).utf8(), longText);
  }
  {
    SCOPED_TRACE("empty text");
    RecordingContext recorder;
    draw(*fixtureText<textElement>("", 20, 100, 40), recorder);
    EXPECT_EQ(recorder.count(Kind::FillPath), 0u);
  }
}

TEST(textElement, TheBlockIsCentredFromItsTopToItsLastBaseline) {
  registerFixtureFont();
  const float W = 180, H = 160;
  auto e = fixtureText<textElement>("HH\nHH", 30, W, H);
  RecordingContext recorder;
  recorder.flip();
  draw(*e, recorder);
  // The same layout the element makes, for its top-to-last-baseline span.
  auto string = CoreText::AttributedStringCreateMutable("HH\nHH");
  // Centred with line height 1, the defaults of a new text box. The measured span matches the
  // element's as long as these agree.
  string->setAlignmentAndLineHeight(2, 1);
  string->setFontAndSize(kFixtureFont, 30);
  auto box = CoreGraphics::createPath();
  // The text gets 5 units less on either side, here 170 of 180, and the full height.
  box->addRect(CoreGraphics::makeRect(5, 0, W - 10, H));
  const float t = CoreText::FramesetterCreateWithAttributedString(string)
                      ->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr)
                      ->frameHeight(recorder.context());
  // The span must exceed one text size, which shows that both lines were laid out before the
  // positions are judged.
  ASSERT_GT(t, 30);
  const inkBox letters = ink(recorder);
  // The block of height t is centred in H, so its last baseline is at (H + t) / 2. Were t 60, the
  // block would run from 50 to 110. The ink's bottom row is inclusive, and adding 1 gives its
  // lower edge.
  EXPECT_NEAR(letters.bottom + 1, (H + t) / 2, 1.0);  // "H" sits on the baseline
  EXPECT_GT(letters.top, (H - t) / 2);
  // Capitals do not reach the top of their line, so the ink starts somewhat below the block's top,
  // but by less than one text size.
  EXPECT_LT(letters.top, (H - t) / 2 + 30);
}

TEST(textElement, LeftAndRightAlignedTextKeepFiveUnitsTimesTheScaleFromTheEdge) {
  registerFixtureFont();
  for (double scale : {1.0, 2.0}) {
    for (int32_t code : {1, 3}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " alignment " + std::to_string(code));
      auto e = fixtureText<textElement>("l", 30, 90, 90);
      e->alignment(code);
      // Large enough for the box of 90 at scale 2, which is 180 wide. On a smaller recorder the
      // right-aligned letter could be cut off.
      RecordingContext recorder(200, 200);
      recorder.flip();
      draw(*e, recorder, scale);
      const inkBox letter = ink(recorder);
      ASSERT_FALSE(letter.empty());
      const double margin = 5 * scale;
      const double bearing = 6 * scale;  // the face's side bearing of "l" at 30 points, with room
      // Code 1 is left and 3 is right. At scale 2 the margin is 10 and the allowance 12, so the
      // left edge of the ink may lie between 9 and 22, and the right edge between 158 and 171.
      if (code == 1) {
        EXPECT_GE(letter.left, margin - 1);
        EXPECT_LE(letter.left, margin + bearing);
      } else {
        EXPECT_LE(letter.right + 1, 90 * scale - margin + 1);
        EXPECT_GE(letter.right + 1, 90 * scale - margin - bearing);
      }
    }
  }
}

TEST(textElement, AnOutlineIsDrawnBeforeTheFillAndItsWidthGoesBackToZero) {
  registerFixtureFont();
  // Each width is paired with the widths the renderer should see. 3 gives an outline pass and then
  // a fill pass with width 0. Zero and negative widths give the fill pass alone.
  const std::pair<float, std::vector<float>> cases[] = {{3, {3, 0}}, {0, {0}}, {-1, {0}}};
  for (const auto& [width, drawn] : cases) {
    SCOPED_TRACE("stroke width " + std::to_string(width));
    auto e = fixtureText<textElement>("Hi", 20, 100, 50);
    auto renderer = std::make_shared<notingRenderer>();
    // Set before the drawing, so that the element draws through this renderer and its notes cover
    // every pass.
    e->textRenderer = renderer;
    e->strokeWidth = width;
    RecordingContext recorder;
    draw(*e, recorder);
    EXPECT_EQ(renderer->strokeWidths, drawn);
    const auto log = painting(recorder);
    if (width > 0) {
      ASSERT_FALSE(log.empty());
      // The outline has to come first, because a fill painted afterwards covers the inner half of
      // the stroke and keeps the letters at full weight.
      EXPECT_EQ(log.front().rfind("strokePath", 0), 0u);
      EXPECT_EQ(log.back().rfind("fillPath", 0), 0u);
    }
    EXPECT_EQ(recorder.count(Kind::StrokePath) > 0, width > 0);
    // The outline width must not stay behind in the cached string, or the next drawing would start
    // its plain text from it. A missing key counts as 0 here.
    EXPECT_EQ(CoreFoundation::Value(e->attrStringRef->getAttributes(), "NSStrokeWidth", Variant(0.0f)).singleValue(),
              0.0f);
  }
}

TEST(textElement, AShadowedOutlineDrawsInOneLayerAndPlainTextInNone) {
  registerFixtureFont();
  for (float width : {3.0f, 0.0f}) {
    SCOPED_TRACE("stroke width " + std::to_string(width));
    auto e = fixtureText<textElement>("Hi", 20, 100, 50);
    e->shadowDistance = 4;
    e->shadowBlur = 2;
    e->strokeWidth = width;
    RecordingContext recorder;
    draw(*e, recorder);
    const auto layers = recorder.log("beginLayer");
    // Outline and fill are two passes. Drawn in one layer they cast a single shadow together,
    // where separate drawing would let the fill's shadow fall on the outline. Plain text has one
    // pass and needs no layer.
    if (width > 0)
      EXPECT_EQ(layers, (std::vector<std::string>{"beginLayer 0 0 100 50"}));
    else
      EXPECT_TRUE(layers.empty());
    // The shadow is set once even when there are two passes, and clearing it is the last painting
    // step before the state is restored.
    EXPECT_EQ(recorder.count(Kind::SetShadow), 1u);
    EXPECT_EQ(recorder.log().back(), "restore");
    EXPECT_EQ(painting(recorder).back(), "clearShadow");
  }
}

TEST(textElement, RescalingTheCardScalesTheTextButAHandleResizeKeepsIt) {
  auto e = placed<textElement>(0, 0, 100, 50);
  // The factors differ on purpose: 13 * 0.5 = 6.5, so the text follows the smaller factor, the one
  // for the width, and the height's factor 2 does not enlarge it.
  e->adjustElementSize(CoreGraphics::makeSize(0.5f, 2.0f));
  EXPECT_EQ(e->Size(), 6.5f);
  auto handled = placed<textElement>(0, 0, 100, 50);
  // The box grows from 100 by 50 to 300 by 200 by moving a corner, which makes room for more text
  // and leaves the text size alone.
  handled->valueSet("bottomRight", Variant(CoreGraphics::makePoint(300, 200)));
  EXPECT_EQ(handled->Size(), 13.0f);
}

TEST(textElement, ADrawingAtAnotherScaleRebuildsTheTextAtThatSize) {
  registerFixtureFont();
  auto e = fixtureText<textElement>("H", 20, 100, 50);
  // Draws the same element each time on a new recorder, so the second call meets a string and
  // layout left over from the first scale.
  const auto textHeight = [&](double scale) {
    RecordingContext recorder(200, 100);
    recorder.flip();
    draw(*e, recorder, scale);
    const inkBox letter = ink(recorder);
    return letter.bottom - letter.top + 1;
  };
  const int once = textHeight(1);
  const int twice = textHeight(2);
  // Each ink edge is rounded to whole pixels, hence the tolerance of 2. A string kept from scale 1
  // would give about half the expected height.
  EXPECT_NEAR(twice, 2 * once, 2);
}

TEST(textElement, AnUnknownFontLogsTheExactLineAndIsKept) {
  auto e = placed<textElement>(0, 0, 100, 50);
  e->Font("No Such Face 7");
  // The capture must begin before the drawing, since the font is looked up when the string is
  // built and not when its name is set.
  framework::SystemLog::Capture log;
  RecordingContext recorder;
  draw(*e, recorder);
  // Exactly one line for one drawing, with the name as it was given.
  EXPECT_EQ(log.count("CoreText.AttributedString.setFontAndSize can't find the font \"No Such Face 7\"."), 1);
  EXPECT_EQ(e->Font().toUTF8(), "No Such Face 7");
  // The fallback face is not written back, so the chosen name survives saving even where the face
  // is not installed.
  EXPECT_EQ(CoreFoundation::Value(ownSettings(*e), "font", Variant()).utf8(), "No Such Face 7");
  EXPECT_GT(recorder.count(Kind::FillPath), 0u);  // drawn in the default face
}

TEST(textElement, TheDefaultFaceIsFoundWithoutALogLine) {
  auto e = placed<textElement>(0, 0, 200, 60);
  framework::SystemLog::Capture log;
  RecordingContext recorder(200, 60);
  draw(*e, recorder);
  // Searches for the part of the message without a name, so a failed lookup of whichever face
  // would be noticed.
  EXPECT_FALSE(log.contains("can't find the font"));
  EXPECT_GT(recorder.count(Kind::FillPath), 0u);
}
