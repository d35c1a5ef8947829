// The colour and colour space holders: framework colours, failures, system
// colours from the palette and the choice of a stored colour's space.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include "bridge/cocoa/NSColor.h"
#include "bridge/cocoa/NSColorSpace.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace {

using native::Value;

// An image class whose instances answer CGImageForProposedRect:context:hints:.
native::Object* patternImage() {
  // The static local runs the lambda on the first call only, so the class name is registered once
  // however many tests ask for an image.
  static native::ClassRecord* cls = [] {
    native::ClassRecord* c = native::allocateClassPair(native::classNamed("NSObject"), "NSColorTestImage");
    // The encoding reads: pointer result, receiver, selector, a pointer for the rectangle, then
    // two objects for context and hints.
    native::addMethod(c, "CGImageForProposedRect:context:hints:", "^v@:^v@@",
                      [](const Value&, native::SEL, const native::Arguments&) -> Value {
                        QImage pixels(1, 1, QImage::Format_ARGB32);
                        pixels.fill(Qt::red);
                        // The caller gets an image it doesn't own; the pool releases it later.
                        return native::autorelease(coregraphics::CGImageCreateWithQImage(pixels));
                      });
    native::registerClassPair(c);
    return c;
  }();
  // alloc and init leave one owned reference, which goes to the current pool. Callers need a live
  // pool and must not release the image themselves.
  return native::autorelease(native::sendMessage(native::sendMessage(cls, "alloc"), "init").object());
}

// The application palette is shared by the whole process. Each test's fixture copies it on
// construction and puts it back in TearDown, so a changed role can't leak into the next test.
class Colors : public ::testing::Test {
 protected:
  void TearDown() override { QGuiApplication::setPalette(saved); }
  void setPaletteColor(QPalette::ColorRole role, QColor color) {
    QPalette palette = QGuiApplication::palette();
    // Starts from the current palette and replaces one role in the Active group, so roles set by
    // earlier calls in the same test stay in force.
    palette.setColor(QPalette::Active, role, color);
    QGuiApplication::setPalette(palette);
  }
  native::AutoreleasePool pool;
  QPalette saved = QGuiApplication::palette();
};

// The top byte of a framework colour is transparency, the inverse of alpha. Channels are scaled by
// 255 and cut, not rounded: 0.5 gives 127.5 and so 0x7F. For alpha 0.25 the inversion comes before
// the cut: 0.75 * 255 = 191.25 gives 0xBF, whereas cutting 63.75 first and subtracting would give
// 0xC0.
TEST_F(Colors, FrameworkColoursTruncateAndSaturate) {
  const struct {
    const char* name;
    NSColorPtr color;
    uint32_t expected;
  } rows[] = {
      {"orange", NSColor::colorWithCalibratedRedGreenBlueAlpha(1, 0.5f, 0, 1), 0x00FF7F00},
      {"alpha 0.25", NSColor::colorWithCalibratedRedGreenBlueAlpha(0, 0, 1, 0.25f), 0xBF0000FF},
      {"grey converts first", NSColor::colorWithCalibratedWhite(0.5f, 1), 0x007F7F7F},
      {"out of range saturates", NSColor::colorWithCalibratedRedGreenBlueAlpha(1.5f, -0.5f, 0, 2), 0x00FF0000},
      {"a pattern gives opaque black", NSColor::colorWithPatternImage(patternImage()), 0x00000000},
      {"clear", NSColor::clearColor(), 0xFF000000},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(row.color) << row.name;
    EXPECT_EQ(row.color->VelaColor().value, row.expected) << row.name;
  }
  const struct {
    uint32_t color;
    float red, alpha;
  } fromFramework[] = {{0x00FF0000, 1, 1}, {0xFF000000, 0, 0}, {0x80800000, float(128 / 255.0), float(127 / 255.0)}};
  // The way back divides each byte by 255. In 0x80800000 the red byte is 128, giving 128/255, and
  // the transparency byte is also 128, giving alpha (255 - 128)/255 = 127/255.
  for (const auto& row : fromFramework) {
    NSColorPtr color = NSColor::colorWithVelaColor(framework::Color(row.color));
    EXPECT_EQ(color->red(), row.red) << std::hex << row.color;
    EXPECT_EQ(color->alpha(), row.alpha) << std::hex << row.color;
  }
  // Sends every byte value through every channel: 7 is odd, so i * 7 modulo 256 also takes all 256
  // values. Because the conversion to bytes truncates, a product that fell slightly below a whole
  // number would come back one step too low, and this loop would catch it.
  for (uint32_t i = 0; i < 256; ++i) {
    const framework::Color c((i << 24) | (i << 16) | ((255 - i) << 8) | ((i * 7) & 255));
    ASSERT_EQ(NSColor::colorWithVelaColor(c)->VelaColor().value, c.value) << i;
  }
}

TEST_F(Colors, FailuresRaiseTheFrameworksExceptions) {
  NSColorPtr pattern = NSColor::colorWithPatternImage(patternImage());
  NSColorPtr grey = NSColor::colorWithCalibratedWhite(0.5f, 1);
  // A pattern has no components to list, and a named system colour has no count of its own before
  // conversion. A grey has white and alpha only, so red raises while alpha still answers.
  EXPECT_THROW(pattern->getComponents(), framework::ObjCException);
  EXPECT_THROW(NSColor::selectedControlColor()->numberOfComponents(), framework::ObjCException);
  EXPECT_THROW(grey->red(), framework::ObjCException);
  EXPECT_EQ(grey->alpha(), 1.0f);
  // A null space or null component array is refused with the framework's nil exception, not the
  // native one.
  EXPECT_THROW(NSColor::colorWithComponentValues(nullptr, {1, 0, 0, 1}, true), framework::NilObjectException);
  EXPECT_THROW(NSColor::colorWithComponents(NSColorSpace::genericRGBColorSpace(), nullptr, 4, true),
               framework::NilObjectException);
  try {
    // An RGB colour needs its alpha among the values, four in all. Three values raise, and the
    // message is compared letter for letter.
    NSColor::colorWithComponentValues(NSColorSpace::genericRGBColorSpace(), {1, 0, 0}, true);
    ADD_FAILURE() << "three values made an RGB colour";
  } catch (const framework::UnsupportedFormatException& e) {
    EXPECT_EQ(e.message(), "Unspported Color Data, unable to create the color object.");
  }
  // Some failures answer a null holder instead of raising: a conversion to a named space that
  // yields no colour, and a null Core Graphics colour. Callers have to test the result.
  EXPECT_FALSE(grey->colorUsingColorSpaceName("NSDeviceCMYKColorSpace"));
  EXPECT_FALSE(NSColor::colorWithCIColorRef(nullptr, true));

  // A holder of no colour answers neutral values, and no text to store.
  const NSColor none(nullptr, true);
  for (int32_t representation : {0, 1, 2}) EXPECT_EQ(none.stringValue(representation).toUTF8(), "") << representation;
  EXPECT_EQ(none.VelaColor().value, 0u);
  EXPECT_EQ(none.numberOfComponents(), 0);
  EXPECT_EQ(none.CGColorRef(), nullptr);
}

TEST_F(Colors, SystemColoursFollowThePaletteAtEachConversion) {
  setPaletteColor(QPalette::Highlight, QColor(0, 0, 255));
  setPaletteColor(QPalette::Base, QColor(10, 20, 30));
  setPaletteColor(QPalette::Window, QColor(40, 50, 60));
  // This one holder is kept across the palette changes below, to show that a system colour stores
  // its role and not the value it had when it was made.
  NSColorPtr focus = NSColor::keyboardFocusIndicatorColor();
  EXPECT_EQ(focus->colorSpaceName(), framework::String("NSNamedColorSpace"));
  EXPECT_EQ(focus->VelaColor().value, 0x000000FFu);
  EXPECT_EQ(NSColor::selectedControlColor()->VelaColor().value, 0x000000FFu);
  // The palette's 40, 50, 60 are 0x28, 0x32, 0x3C; the base colour's 10, 20, 30 below are 0x0A,
  // 0x14, 0x1E.
  EXPECT_EQ(NSColor::windowBackgroundColor()->VelaColor().value, 0x0028323Cu);
  const uint32_t base = NSColor::controlBackgroundColor()->VelaColor().value;
  EXPECT_EQ(base, 0x000A141Eu);
  EXPECT_EQ(NSColor::controlBackgroundColor1()->VelaColor().value, base);
  EXPECT_EQ(NSColor::controlBackgroundColor2()->VelaColor().value, base);

  setPaletteColor(QPalette::Highlight, QColor(255, 0, 0));
  EXPECT_EQ(focus->VelaColor().value, 0x00FF0000u);  // the same holder, the new palette
  EXPECT_EQ(NSColor::colorWithCGColorRef(focus->CGColorRef())->VelaColor().value, 0x00FF0000u);

  // While the palette stays, one Core Graphics colour serves every call;
  // after a change a new one comes, and the earlier one stays valid.
  coregraphics::CGColorRef red = focus->CGColorRef();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(focus->CGColorRef(), red);
  setPaletteColor(QPalette::Highlight, QColor(0, 255, 0));
  coregraphics::CGColorRef green = focus->CGColorRef();
  EXPECT_NE(green, red);
  EXPECT_EQ(coregraphics::CGColorGetComponents(green)[1], 1.0f);
  // Read after the palette has moved on to green: the older reference still has full red, so code
  // that kept it is not left with a changed or released colour.
  EXPECT_EQ(coregraphics::CGColorGetComponents(red)[0], 1.0f);
}

// A recognised name decides alone, in any letter case, and the count is ignored: calibrated RGB
// with 2 components stays Generic RGB. The last five rows share one name and differ only in count:
// 2 gives gray, 5 gives CMYK, and 1, 3 and 4 give RGB.
TEST_F(Colors, TheStoredColoursSpaceComesFromItsNameOrItsCount) {
  const struct {
    const char* name;
    int32_t count;
    const char* expected;
  } rows[] = {
      {"nsdevicergbcolorspace", 4, "Device RGB"},
      {"NSDeviceWhiteColorSpace", 4, "Device Gray"},
      {"NSCalibratedWhiteColorSpace", 4, "Generic Gray"},
      {"NSCalibratedRGBColorSpace", 2, "Generic RGB"},
      {"NSDeviceCMYKColorSpace", 4, "Device CMYK"},
      {"", 4, "Generic RGB"},
      {"", 1, "Generic RGB"},
      {"", 3, "Generic RGB"},
      {"", 2, "Generic Gray"},
      {"", 5, "Generic CMYK"},
  };
  for (const auto& row : rows) {
    NSColorSpacePtr space = NSColorSpace::createClosestMatch(row.name, row.count);
    ASSERT_TRUE(space) << row.name << " " << row.count;
    EXPECT_TRUE(space->localizedName().equalsExactly(row.expected)) << row.name << " " << row.count;
  }
  EXPECT_EQ(NSColorSpace::deviceCMYKColorSpace()->colorSpaceModel(), NSColorSpace::NSCMYKColorSpaceModel);
  EXPECT_EQ(NSColorSpace::genericGamma22GrayColorSpace()->colorSpaceModel(), NSColorSpace::NSGrayColorSpaceModel);

  // A space of unknown model reports 7, never -1.
  auto* unknownSpace = new coregraphics::ColorSpaceObject(coregraphics::kCGColorSpaceModelUnknown, 3, "");
  Value allocated = native::guardedSendToClass("NSColorSpace", "alloc");
  // The object comes from alloc and init and so already carries a reference for its holder, hence
  // false as the flag.
  NSColorSpace unknown(native::guardedSend(allocated, "initWithCGColorSpace:", {unknownSpace}).object(), false);
  // Gives up the test's own reference before the model is read, so the native colour space has to
  // be holding the Core Graphics one itself.
  coregraphics::CGColorSpaceRelease(unknownSpace);
  EXPECT_EQ(unknown.colorSpaceModel(), NSColorSpace::NSUnknownColorSpaceModel);
}

}  // namespace
