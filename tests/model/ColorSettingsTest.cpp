// Colours in settings dictionaries and the ring colours of the page-layout
// module.
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/NSColor.h"
#include "model/CGColorValue.h"
#include "model/ringColors.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace cg = coregraphics;

namespace {

CGColorPtr holding(const NSColorPtr& color) { return std::make_shared<CGColor>(color->CGColorRef(), true); }

// The dynamic_cast yields null when the handle is of some other kind, so the tests use this only
// on colours known to wrap a CGColorRef.
NSColorPtr cocoaColorOf(const CGColorPtr& color) {
  return NSColor::colorWithCGColorRef(dynamic_cast<cg::CGColorRef>(color->Handle()));
}

// Stores the text under the key directly, without going through the colour writer, so that the
// reader can be given text the writer would not produce.
CFDictionaryPtr withText(const char* text) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "color") = framework::Variant(text);
  return d;
}

}  // namespace

TEST(CGColorValue, ColoursComeBackAsCalibratedRGBWithTheirComponents) {
  native::AutoreleasePool pool;
  const struct {
    const char* name;
    CGColorPtr color;
    float red, green, blue, alpha;
  } cases[] = {
      {"calibrated RGB", holding(NSColor::colorWithCalibratedRedGreenBlueAlpha(1, 0.5019608f, 0, 1)), 1, 0.5019608f, 0,
       1},
      {"device RGB", CGColor::RGB(0.25f, 0.5f, 0.75f, 0.5f), 0.25f, 0.5f, 0.75f, 0.5f},
      {"calibrated white", holding(NSColor::colorWithCalibratedWhite(0.25f, 0.75f)), 0.25f, 0.25f, 0.25f, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = std::make_shared<CFDictionary>();
    // With a third argument CGColorValue writes, with two it reads. The dictionary is new for each
    // case, so a value read back can't be left over from the case before.
    pageLayout::CGColorValue(d, "color", c.color);
    const CGColorPtr back = pageLayout::CGColorValue(d, "color");
    ASSERT_TRUE(back);
    const NSColorPtr read = cocoaColorOf(back);
    // The original colour space is not kept: device RGB and calibrated white are read back as
    // calibrated RGB too.
    EXPECT_EQ(read->colorSpaceName().toUTF8(), "NSCalibratedRGBColorSpace");
    EXPECT_FLOAT_EQ(read->red(), c.red);
    EXPECT_FLOAT_EQ(read->green(), c.green);
    EXPECT_FLOAT_EQ(read->blue(), c.blue);
    EXPECT_FLOAT_EQ(read->alpha(), c.alpha);
  }
}

TEST(CGColorValue, TheStoredTextIsTheCardFilesColourForm) {
  native::AutoreleasePool pool;
  auto d = std::make_shared<CFDictionary>();
  pageLayout::CGColorValue(d, "color", holding(NSColor::colorWithCalibratedRedGreenBlueAlpha(1, 0.5019608f, 0, 1)));
  // The 4 is the number of components that follow: red, green, blue, alpha. Settings already
  // stored depend on this exact text, including the shortest form of 1 and 0.
  EXPECT_EQ(CoreFoundation::Value(d, "color", nullptr).utf8(), "NSColor{NSCalibratedRGBColorSpace 4 1 0.5019608 0 1}");

  // Writing a nil colour is no removal; the text stored before stays as it was.
  pageLayout::CGColorValue(d, "color", nullptr);
  EXPECT_EQ(CoreFoundation::Value(d, "color", nullptr).utf8(), "NSColor{NSCalibratedRGBColorSpace 4 1 0.5019608 0 1}");
}

TEST(CGColorValue, TextsTheParserRefusesEndInItsError) {
  native::AutoreleasePool pool;
  // A missing key is not read as "no colour": the reader raises the same exception as for
  // malformed text, so callers must expect it on an empty dictionary.
  EXPECT_THROW(pageLayout::CGColorValue(std::make_shared<CFDictionary>(), "color"),
               framework::UnsupportedFormatException);
  // A known space name doesn't help when the count is 3, because the alpha is missing.
  EXPECT_THROW(pageLayout::CGColorValue(withText("NSColor{NSCalibratedRGBColorSpace 3 1 0 0}"), "color"),
               framework::UnsupportedFormatException);
  EXPECT_THROW(pageLayout::CGColorValue(withText("NSColor{NoSuchSpace 3 1 0 0}"), "color"),
               framework::UnsupportedFormatException);

  // The same unknown name is accepted once four components follow, so here the count decides and
  // not the name. The components 0 0 1 1 give an opaque blue.
  const CGColorPtr byCount = pageLayout::CGColorValue(withText("NSColor{NoSuchSpace 4 0 0 1 1}"), "color");
  EXPECT_FLOAT_EQ(cocoaColorOf(byCount)->blue(), 1);
}

TEST(CGColorValue, ANilDictionaryRaisesBothWays) {
  native::AutoreleasePool pool;
  EXPECT_THROW(pageLayout::CGColorValue(nullptr, "color"), framework::NilObjectException);
  EXPECT_THROW(pageLayout::CGColorValue(nullptr, "color", CGColor::Black()), framework::NilObjectException);
  // A nil colour ends the write before the dictionary is needed, so even a nil dictionary raises
  // nothing.
  EXPECT_NO_THROW(pageLayout::CGColorValue(nullptr, "color", nullptr));
}

TEST(ringColors, AreBlackUntilSetAndThenFollowTheSystemColours) {
  native::AutoreleasePool pool;
  // Both colours are process-wide, so these two checks hold only while nothing run earlier in the
  // process has set them.
  EXPECT_EQ(pageLayout::highlightRingColor.value, 0u);
  EXPECT_EQ(pageLayout::dragRingColor.value, 0u);

  const QPalette saved = QGuiApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
  QGuiApplication::setPalette(palette);
  pageLayout::init();
  // The value keeps red in bits 16 to 23 and blue in the lowest byte, so QColor(0, 0, 255) becomes
  // 0x000000FF. init sets the highlight ring alone.
  EXPECT_EQ(pageLayout::highlightRingColor.value, 0x000000FFu);
  EXPECT_EQ(pageLayout::dragRingColor.value, 0u);

  palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
  QGuiApplication::setPalette(palette);
  pageLayout::updateDragRingColor();
  // The drag ring takes the highlight colour current at the call, while the highlight ring keeps
  // the blue it got from init.
  EXPECT_EQ(pageLayout::dragRingColor.value, 0x00FF0000u);
  EXPECT_EQ(pageLayout::highlightRingColor.value, 0x000000FFu);
  QGuiApplication::setPalette(saved);
}
