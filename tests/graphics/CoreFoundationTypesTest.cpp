// Colours and fonts in the Core Foundation type dispatch.
#include <gtest/gtest.h>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/CGColor.h"
#include "graphics/CTFont.h"
#include "graphics/CoreFoundationTypes.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coretext/CTFont.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace {

class CoreFoundationTypes : public testing::Test {
 protected:
  // Runs before each test, so that CreateCorrectWrapper knows the colour and font wrappers.
  // Registration therefore repeats within one process and has to tolerate that.
  void SetUp() override { CoreGraphics::registerCoreFoundationTypes(); }
};

}  // namespace

// Channels are multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.999 gives
// 254.7 and so 254. Values outside 0 to 1 are clamped first, grey fills all three channels, and
// alpha is dropped.
TEST_F(CoreFoundationTypes, ColorValueTruncatesEachChannelByTheColourModel) {
  const struct {
    const char* name;
    cg::CGColorRef color;
    framework::Color expected;
  } rows[] = {
      {"RGB", cg::CGColorCreateGenericRGB(1, 0.5f, 0, 1), framework::Color::rgb(255, 127, 0)},
      {"grey", cg::CGColorCreateGenericGray(0.5f, 1), framework::Color::rgb(127, 127, 127)},
      {"translucent RGB stays opaque", cg::CGColorCreateGenericRGB(0.2f, 0.4f, 0.6f, 0.5f),
       framework::Color::rgb(51, 102, 153)},
      {"out of range saturates", cg::CGColorCreateGenericRGB(1.5f, -0.5f, 0.999f, 1),
       framework::Color::rgb(255, 0, 254)},
  };
  for (const auto& row : rows) {
    CGColor color(row.color, false);
    EXPECT_EQ(color.ColorValue().value, row.expected.value) << row.name;
  }
}

TEST_F(CoreFoundationTypes, ColoursAndFontsDispatchToTheirWrappers) {
  cg::CGColorRef color = cg::CGColorCreateGenericRGB(0, 0, 1, 1);
  cf::CFStringRef name = cf::CFStringCreateWithUTF8("Helvetica-Bold");
  coretext::CTFontRef font = coretext::CTFontCreateWithName(name, 14, nullptr);
  cf::CFRelease(name);

  // With false the wrapper takes over the creation reference instead of adding one, so the test
  // releases neither the colour nor the font itself.
  CFTypePtr colorWrapper = CFType::CreateCorrectWrapper(color, false);
  CFTypePtr fontWrapper = CFType::CreateCorrectWrapper(font, false);
  ASSERT_TRUE(std::dynamic_pointer_cast<CGColor>(colorWrapper));
  ASSERT_TRUE(std::dynamic_pointer_cast<CTFont>(fontWrapper));
  EXPECT_EQ(colorWrapper->typeDescription(), framework::String("CGColor"));
  EXPECT_EQ(fontWrapper->typeDescription(), framework::String("CTFont"));
  EXPECT_EQ(colorWrapper->TypeID(), CGColor::CGColorGetTypeID());
  EXPECT_EQ(fontWrapper->TypeID(), CTFont::CTFontGetTypeID());
  EXPECT_EQ(colorWrapper->Handle()->className(), "__NSCFType");

  // A colour stored in a dictionary reads back as a framework colour.
  auto dict = std::make_shared<CFDictionary>();
  dict->setValue(std::make_shared<CFString>(framework::String("colour")), color);
  // The last argument is the fallback for a missing key. The Color kind shows that the entry
  // itself was found and converted.
  framework::Variant read = CoreFoundation::Value(dict, "colour", framework::Variant());
  EXPECT_EQ(read.kind(), framework::Variant::Kind::Color);
  EXPECT_EQ(read.colorValue().value, framework::Color::rgb(0, 0, 255).value);
  EXPECT_EQ(cf::CFGetRetainCount(color), 2);  // the wrapper's and the dictionary's
}

TEST_F(CoreFoundationTypes, RegisteringAgainChangesNothing) {
  // The fixture has registered once already, so this is at least the second time.
  CoreGraphics::registerCoreFoundationTypes();
  cg::CGColorRef color = cg::CGColorCreateGenericGray(1, 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<CGColor>(CFType::CreateCorrectWrapper(color, false)));
}

TEST_F(CoreFoundationTypes, ANilHandleRaises) {
  // Wrapping null is allowed. The exception comes only when the colour is read.
  CGColor empty(nullptr, false);
  EXPECT_THROW(empty.ColorValue(), framework::NilObjectException);
}
