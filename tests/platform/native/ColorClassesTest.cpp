// The AppKit colour and colour space stand-ins: space names from the Core
// Graphics spaces, conversions, the three kinds of colour and drawing.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <memory>

#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSColor.h"
#include "platform/native/NSColorSpace.h"
#include "platform/native/NSGraphicsContext.h"

namespace {

namespace cg = coregraphics;
using native::Value;

Value sendTo(const char* className, const std::string& selector, const native::Arguments& args = {}) {
  return native::sendMessage(native::classNamed(className), selector, args);
}

std::string spaceNameOf(const Value& color) {
  return native::stringText(native::sendMessage(color, "colorSpaceName").object());
}

// The result is nil when there is no conversion to the named space.
Value converted(const Value& color, const char* spaceName) {
  return native::sendMessage(color, "colorUsingColorSpaceName:", {native::makeString(spaceName)});
}

// The count is asked for first because getComponents: writes through a bare pointer, and the
// buffer must be large enough. The count includes alpha, so RGB gives 4 values and grey gives 2.
// Pattern and system colours throw at the first message, so they cannot be passed here
// unconverted.
std::vector<double> componentsOf(const Value& color) {
  std::vector<double> values(size_t(native::sendMessage(color, "numberOfComponents").int64Value()));
  native::sendMessage(color, "getComponents:", {Value::pointer(values.data())});
  return values;
}

// An image class answering CGImageForProposedRect:context:hints: with a
// 2 x 1 image: red on the left, blue on the right.
Value patternImage() {
  // The static initialiser runs once per process, so the class name is registered a single time
  // although several tests call this function.
  static native::ClassRecord* cls = [] {
    native::ClassRecord* c = native::allocateClassPair(native::classNamed("NSObject"), "ColorTestImage");
    // The type string describes a pointer result, then the receiver and selector, then a pointer
    // argument and two objects, matching the three colons of the selector.
    native::addMethod(c, "CGImageForProposedRect:context:hints:", "^v@:^v@@",
                      [](const Value&, native::SEL, const native::Arguments&) -> Value {
                        QImage pixels(2, 1, QImage::Format_ARGB32);
                        pixels.setPixel(0, 0, qRgb(255, 0, 0));
                        pixels.setPixel(1, 0, qRgb(0, 0, 255));
                        // The created image's reference goes to the current autorelease pool, so
                        // whoever sends the message does not release it.
                        return native::autorelease(cg::CGImageCreateWithQImage(pixels));
                      });
    native::registerClassPair(c);
    return c;
  }();
  // The reference from alloc is handed to the pool too, so this function must run while a pool is
  // open.
  return native::autorelease(native::sendMessage(native::sendMessage(cls, "alloc"), "init").object());
}

class ColorClasses : public ::testing::Test {
 protected:
  native::AutoreleasePool pool;
};

TEST_F(ColorClasses, SpaceNamesFollowTheCoreGraphicsSpace) {
  // Each row owns the colour space it creates, and the loop releases it after use. The generic
  // spaces map to the calibrated names, except that both CMYK spaces share the device name. sRGB
  // and the gamma 2.2 grey have no name of their own and are reported as custom.
  const struct {
    cg::CGColorSpaceRef space;
    const char* name;
  } rows[] = {
      {cg::CGColorSpaceCreateDeviceRGB(), "NSDeviceRGBColorSpace"},
      {cg::CGColorSpaceCreateDeviceGray(), "NSDeviceWhiteColorSpace"},
      {cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB), "NSCalibratedRGBColorSpace"},
      {cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGray), "NSCalibratedWhiteColorSpace"},
      {cg::CGColorSpaceCreateDeviceCMYK(), "NSDeviceCMYKColorSpace"},
      {cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericCMYK), "NSDeviceCMYKColorSpace"},
      {cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceSRGB), "NSCustomColorSpace"},
      {cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGrayGamma2_2), "NSCustomColorSpace"},
  };
  for (const auto& row : rows) {
    // One value more than the space has components, for alpha: 4 for RGB, 2 for grey, 5 for CMYK.
    std::vector<float> components(row.space->componentCount() + 1, 0.5f);
    cg::CGColorRef cgColor = cg::CGColorCreate(row.space, components.data());
    Value color = sendTo("NSColor", "colorWithCGColor:", {cgColor});
    EXPECT_EQ(spaceNameOf(color), row.name);
    // ... and the colour's own CGColor is in an equal space.
    auto* back = static_cast<cg::CGColorRef>(native::sendMessage(color, "CGColor").object());
    // Equality is tested by value, so the colour may answer with another object than the one it
    // was made from. The returned pointer is borrowed and is not released here.
    EXPECT_TRUE(cg::CGColorEqualToColor(back, cgColor)) << row.name;
    cg::CGColorRelease(cgColor);
    cg::CGColorSpaceRelease(row.space);
  }
}

TEST_F(ColorClasses, ConversionsReachRGBAndGreyWhereTheyCan) {
  const Value kNil;
  // CMYK becomes RGB by (1 - ink) * (1 - black): cyan 0.5 with black 0.5 gives red 0.25, magenta 0
  // gives green 0.5 and yellow 1 gives blue 0. Pure green turns into its luminance weight, 0.587.
  // CMYK does not reach grey even though it reaches RGB, so conversions are not chained, and
  // nothing converts to CMYK.
  const struct {
    const char* name;
    Value color;
    const char* target;
    std::vector<double> expected;  // empty: nil
  } rows[] = {
      {"RGB to device RGB",
       sendTo("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {1.0, 0.5, 0.25, 0.5}),
       "NSDeviceRGBColorSpace",
       {1, 0.5, 0.25, 0.5}},
      {"grey to RGB",
       sendTo("NSColor", "colorWithDeviceWhite:alpha:", {0.25, 1.0}),
       "NSCalibratedRGBColorSpace",
       {0.25, 0.25, 0.25, 1}},
      {"CMYK to RGB",
       sendTo("NSColor", "colorWithDeviceCyan:magenta:yellow:black:alpha:", {0.5, 0.0, 1.0, 0.5, 1.0}),
       "NSCalibratedRGBColorSpace",
       {0.25, 0.5, 0, 1}},
      {"RGB to grey by luminance",
       sendTo("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {0.0, 1.0, 0.0, 1.0}),
       "NSCalibratedWhiteColorSpace",
       {0.587, 1}},
      {"grey to grey",
       sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {0.5, 0.5}),
       "NSDeviceWhiteColorSpace",
       {0.5, 0.5}},
      {"CMYK to grey",
       sendTo("NSColor", "colorWithDeviceCyan:magenta:yellow:black:alpha:", {0.0, 0.0, 0.0, 0.0, 1.0}),
       "NSCalibratedWhiteColorSpace",
       {}},
      {"RGB to CMYK",
       sendTo("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {1.0, 0.0, 0.0, 1.0}),
       "NSDeviceCMYKColorSpace",
       {}},
      {"pattern to RGB",
       sendTo("NSColor", "colorWithPatternImage:", {patternImage()}),
       "NSCalibratedRGBColorSpace",
       {}},
      {"system colour to grey", sendTo("NSColor", "windowBackgroundColor"), "NSCalibratedWhiteColorSpace", {}},
  };
  for (const auto& row : rows) {
    Value result = converted(row.color, row.target);
    // An empty list can stand for nil because a real conversion always has at least a grey value
    // and alpha.
    if (row.expected.empty()) {
      EXPECT_TRUE(result.isNil()) << row.name;
      continue;
    }
    ASSERT_FALSE(result.isNil()) << row.name;
    EXPECT_EQ(spaceNameOf(result), row.target) << row.name;
    // The vectors are compared exactly. This works because the inputs are fractions such as 0.5
    // and 0.25 that a double holds without error, and the luminance case multiplies its weight by
    // 1.
    EXPECT_EQ(componentsOf(result), row.expected) << row.name;
  }
  Value own = sendTo("NSColor", "colorWithDeviceRed:green:blue:alpha:", {0.0, 0.0, 1.0, 1.0});
  EXPECT_EQ(converted(own, "NSDeviceRGBColorSpace").object(), own.object());  // its own space: itself
}

TEST_F(ColorClasses, PatternAndSystemColoursHaveNoComponents) {
  QPalette palette = QGuiApplication::palette();
  // Pure blue in the highlight role makes the focus colour predictable: its conversion to RGB
  // further down must read 0, 0, 1, 1.
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 255));
  QGuiApplication::setPalette(palette);
  Value image = patternImage();
  Value pattern = sendTo("NSColor", "colorWithPatternImage:", {image});
  Value focus = sendTo("NSColor", "keyboardFocusIndicatorColor");
  Value grey = sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {0.5, 1.0});
  EXPECT_EQ(spaceNameOf(pattern), "NSPatternColorSpace");
  EXPECT_EQ(spaceNameOf(focus), "NSNamedColorSpace");
  EXPECT_EQ(native::sendMessage(pattern, "patternImage").object(), image.object());
  EXPECT_EQ(native::stringText(native::sendMessage(focus, "colorNameComponent").object()),
            "keyboardFocusIndicatorColor");
  // Both kinds must throw even when asked for their number of components, so code has to convert a
  // system colour before it reads from it.
  for (const Value& color : {pattern, focus})
    for (const char* selector : {"numberOfComponents", "redComponent"})
      EXPECT_THROW(native::sendMessage(color, selector), native::NativeException) << selector;
  // A grey colour has components, but not a red one. Asking for a component of another model
  // throws instead of converting.
  EXPECT_THROW(native::sendMessage(grey, "redComponent"), native::NativeException);
  EXPECT_EQ(native::sendMessage(grey, "whiteComponent").doubleValue(), 0.5);
  EXPECT_EQ(componentsOf(converted(focus, "NSCalibratedRGBColorSpace")), (std::vector<double>{0, 0, 1, 1}));
  // Alpha is the exception: a pattern answers it, as opaque, though it has no other component.
  EXPECT_EQ(native::sendMessage(pattern, "alphaComponent").doubleValue(), 1.0);
}

TEST_F(ColorClasses, ComponentsNeedTheSpacesCountAndIgnoreExtras) {
  Value space = sendTo("NSColorSpace", "genericRGBColorSpace");
  // An RGB space needs four values, three components and alpha. A count of 3 therefore gives nil,
  // while a count of 5 uses the first four and drops the 9.
  const double values[] = {1, 0.5, 0, 1, 9};
  EXPECT_TRUE(
      sendTo("NSColor", "colorWithColorSpace:components:count:", {space, Value::pointer(values), Value::int64(3)})
          .isNil());
  Value color =
      sendTo("NSColor", "colorWithColorSpace:components:count:", {space, Value::pointer(values), Value::int64(5)});
  EXPECT_EQ(componentsOf(color), (std::vector<double>{1, 0.5, 0, 1}));
  EXPECT_EQ(spaceNameOf(color), "NSCalibratedRGBColorSpace");
}

TEST_F(ColorClasses, ColourSpacesHaveAModelAndAReadableName) {
  const struct {
    const char* factory;
    // The rows use 0 for grey, 1 for RGB and 2 for CMYK, whether the space is a device, generic or
    // named one.
    int64_t model;
  } rows[] = {
      {"genericRGBColorSpace", 1},   {"sRGBColorSpace", 1},        {"genericGrayColorSpace", 0},
      {"deviceRGBColorSpace", 1},    {"genericCMYKColorSpace", 2}, {"deviceGrayColorSpace", 0},
      {"adobeRGB1998ColorSpace", 1}, {"deviceCMYKColorSpace", 2},  {"genericGamma22GrayColorSpace", 0},
  };
  for (const auto& row : rows) {
    Value space = sendTo("NSColorSpace", row.factory);
    EXPECT_EQ(native::sendMessage(space, "colorSpaceModel").int64Value(), row.model) << row.factory;
    EXPECT_FALSE(native::stringText(native::sendMessage(space, "localizedName").object()).empty()) << row.factory;
  }
  EXPECT_EQ(
      native::stringText(native::sendMessage(sendTo("NSColorSpace", "deviceGrayColorSpace"), "localizedName").object()),
      "Device Gray");
  // A space of unknown model cannot come from the factories above, so it is built directly. The
  // test gives up its own reference before the query, which means the wrapper has to hold one
  // itself.
  auto* unknown = new cg::ColorSpaceObject(cg::kCGColorSpaceModelUnknown, 3, "");
  Value wrapped = native::sendMessage(sendTo("NSColorSpace", "alloc"), "initWithCGColorSpace:", {unknown});
  cg::CGColorSpaceRelease(unknown);
  EXPECT_EQ(native::sendMessage(wrapped, "colorSpaceModel").int64Value(), -1);
  // The wrapper came from alloc and was never autoreleased, so the test releases it by hand.
  native::sendMessage(wrapped, "release");
}

// A 2 x 2 image with a current context over it.
class ColorDrawing : public ColorClasses {
 protected:
  // Unlike a plain colour test, each drawing test starts with its context already current, so the
  // fills can begin at once. The clear comes first because new QImage pixels are uninitialised.
  void SetUp() override {
    image->fill(Qt::transparent);
    cg = cg::CGContextCreateWithPaintDevice(image.get());
    context = sendTo("NSGraphicsContext", "graphicsContextWithCGContext:flipped:", {Value::pointer(cg), false});
    sendTo("NSGraphicsContext", "setCurrentContext:", {context});
  }
  void TearDown() override {
    native::NSGraphicsContext::setCurrent(nullptr);
    cg::CGContextRelease(cg);
  }
  std::shared_ptr<QImage> image = std::make_shared<QImage>(2, 2, QImage::Format_ARGB32);
  // A second pool inside the one of the base class. The base class's pool is destroyed only after
  // the members here, image included, so a context left to it would outlive the pixels it paints
  // on. This pool is declared after the image and therefore drains before the image goes.
  native::AutoreleasePool drawing;
  cg::CGContextRef cg = nullptr;
  Value context;
};

TEST_F(ColorDrawing, SetAndSetFillColourTheCurrentContext) {
  QPalette palette = QGuiApplication::palette();
  // The control background colour is taken from the palette's base role, so green here is what the
  // second fill must produce.
  palette.setColor(QPalette::Active, QPalette::Base, QColor(0, 255, 0));
  QGuiApplication::setPalette(palette);
  // Full magenta and yellow without cyan or black is pure red after the conversion to RGB.
  native::sendMessage(sendTo("NSColor", "colorWithDeviceCyan:magenta:yellow:black:alpha:", {0.0, 1.0, 1.0, 0.0, 1.0}),
                      "setFill");
  native::NSRectFill({0, 0, 2, 2});
  EXPECT_EQ(image->pixel(0, 0), qRgb(255, 0, 0));
  native::sendMessage(sendTo("NSColor", "controlBackgroundColor"), "set");
  // The context is y-up and QImage is y-down, so the unit square at the origin is pixel (0, 1) of
  // the image.
  native::NSRectFill({0, 0, 1, 1});
  EXPECT_EQ(image->pixel(0, 1), qRgb(0, 255, 0));
}

}  // namespace

TEST_F(ColorDrawing, APatternFillsWithItsImageTiledFromTheOrigin) {
  Value pattern = sendTo("NSColor", "colorWithPatternImage:", {patternImage()});
  native::sendMessage(sendTo("NSColor", "colorWithDeviceRed:green:blue:alpha:", {0.0, 1.0, 0.0, 1.0}), "set");
  native::NSRectFill({0, 0, 2, 2});
  native::sendMessage(pattern, "setFill");
  // The filled square starts at x = 1, in the middle of the 2 pixel wide tile. Tiling from the
  // origin puts the blue pixel there; tiling from the rectangle's own corner would put the red
  // one. The green laid down before shows that the neighbouring pixel was left alone.
  native::NSRectFill({1, 0, 1, 1});
  EXPECT_EQ(image->pixel(1, 1), qRgb(0, 0, 255)) << "the tile's right pixel: tiles start at the origin";
  EXPECT_EQ(image->pixel(0, 1), qRgb(0, 255, 0));
  native::sendMessage(pattern, "set");
  native::NSRectFill({0, 0, 2, 2});
  // The tile is one pixel high, so both rows must show the same red and blue pair.
  for (int y : {0, 1}) {
    EXPECT_EQ(image->pixel(0, y), qRgb(255, 0, 0)) << y;
    EXPECT_EQ(image->pixel(1, y), qRgb(0, 0, 255)) << y;
  }
}
