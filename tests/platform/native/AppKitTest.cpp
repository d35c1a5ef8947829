// The AppKit stand-ins the bridge draws with: colours, graphics contexts and
// the rectangle functions.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/coregraphics/CGContext.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/runtime/Registry.h"

namespace {

using native::Value;

// Sends to the class object itself, so it reaches factory and other class methods; instances are
// messaged through native::sendMessage.
Value sendTo(const char* className, const std::string& selector, const native::Arguments& args = {}) {
  return native::sendMessage(native::classNamed(className), selector, args);
}

TEST(AppKit, IntegralRectFloorsTheOriginAndCeilsTheFarEdges) {
  struct Row {
    native::NSRect32 in, out;
  };
  // The far edge is rounded, not the size. In the first row x runs from 0.5 to 1.7, which widens
  // to 0 to 2, so the width is 2 and not the 1.2 rounded up from 0. In the second, -0.5 to 0.5
  // becomes -1 to 1. A zero or negative side gives the all-zero rectangle, and the origin is
  // dropped as well.
  const Row rows[] = {
      {{0.5f, 0.5f, 1.2f, 1.2f}, {0, 0, 2, 2}},
      {{-0.5f, 1.0f, 1.0f, 2.0f}, {-1, 1, 2, 2}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{5, 5, -1, 3}, {0, 0, 0, 0}},
      {{5, 5, 3, 0}, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    native::NSRect32 r = native::NSIntegralRect(row.in);
    EXPECT_EQ(r.x, row.out.x);
    EXPECT_EQ(r.y, row.out.y);
    EXPECT_EQ(r.width, row.out.width);
    EXPECT_EQ(r.height, row.out.height);
  }
}

// A context over a 2 x 2 image, made current for the test's scope.
class Drawing : public ::testing::Test {
 protected:
  // The pixels of a new QImage are uninitialised, so they are cleared before anything is compared.
  // The context is created here but not made current; a test that draws sends setCurrentContext:
  // itself.
  void SetUp() override {
    image->fill(Qt::transparent);
    cg = coregraphics::CGContextCreateWithPaintDevice(image.get());
    ASSERT_NE(cg, nullptr);
    context = sendTo("NSGraphicsContext", "graphicsContextWithCGContext:flipped:", {Value::pointer(cg), false});
  }
  // The current context is shared by the whole process, so it is reset before the next test can
  // see it. The release balances the create call in SetUp.
  void TearDown() override {
    native::NSGraphicsContext::setCurrent(nullptr);
    coregraphics::CGContextRelease(cg);
  }
  // The image outlives the pool that holds the last share of its context.
  std::shared_ptr<QImage> image = std::make_shared<QImage>(2, 2, QImage::Format_ARGB32);
  // Members are destroyed in reverse order of declaration, so this pool drains while the image
  // still exists. Declaring it above the image would turn that round.
  native::AutoreleasePool pool;
  coregraphics::CGContextRef cg = nullptr;
  Value context;
};

TEST_F(Drawing, RectFillCopiesTheColourSetIntoTheCurrentContext) {
  native::NSRectFill({0, 0, 2, 2});  // no current context: nothing drawn
  EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0);

  sendTo("NSGraphicsContext", "setCurrentContext:", {context});
  native::sendMessage(sendTo("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {1.0, 0.0, 0.0, 1.0}), "set");
  native::NSRectFill({0, 0, 2, 2});
  // Fully transparent white tells copying from blending: source-over would leave the red as it
  // was, while a copy clears the pixel.
  native::sendMessage(sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {1.0, 0.0}), "set");
  native::NSRectFill({0, 0, 1, 1});                  // y-up: the lower left pixel
  EXPECT_EQ(image->pixel(0, 1), qRgba(0, 0, 0, 0));  // replaced, transparency included
  EXPECT_EQ(image->pixel(1, 0), qRgba(255, 0, 0, 255));
}

TEST_F(Drawing, RestoringTheGraphicsStateRestoresTheCurrentContext) {
  EXPECT_TRUE(sendTo("NSGraphicsContext", "currentContext").isNil());
  sendTo("NSGraphicsContext", "saveGraphicsState");
  sendTo("NSGraphicsContext", "setCurrentContext:", {context});
  EXPECT_EQ(sendTo("NSGraphicsContext", "currentContext").object(), context.object());
  sendTo("NSGraphicsContext", "saveGraphicsState");
  // The saved states nest. The first save held no context and the second held this one, so
  // clearing the current context and restoring twice gives the context first and then nil again.
  sendTo("NSGraphicsContext", "setCurrentContext:", {Value()});
  sendTo("NSGraphicsContext", "restoreGraphicsState");
  EXPECT_EQ(sendTo("NSGraphicsContext", "currentContext").object(), context.object());
  sendTo("NSGraphicsContext", "restoreGraphicsState");
  EXPECT_TRUE(sendTo("NSGraphicsContext", "currentContext").isNil());
  sendTo("NSGraphicsContext", "restoreGraphicsState");  // nothing saved: no effect
  // The count is static and would carry over into later tests, so saves and restores have to
  // balance here.
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), 0u);
}

TEST(AppKit, ColoursConvertWhiteToRGBOnly) {
  native::AutoreleasePool pool;
  Value white = sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {0.5, 0.25});
  EXPECT_EQ(native::stringText(native::sendMessage(white, "colorSpaceName").object()), "NSCalibratedWhiteColorSpace");
  Value rgb =
      native::sendMessage(white, "colorUsingColorSpaceName:", {native::makeString("NSCalibratedRGBColorSpace")});
  // The components come back through four pointers to double, so the array must hold doubles and
  // have room for all four.
  double c[4] = {};
  native::sendMessage(rgb, "getRed:green:blue:alpha:",
                      {Value::pointer(&c[0]), Value::pointer(&c[1]), Value::pointer(&c[2]), Value::pointer(&c[3])});
  EXPECT_EQ(c[0], 0.5);
  EXPECT_EQ(c[2], 0.5);
  EXPECT_EQ(c[3], 0.25);
  EXPECT_TRUE(
      native::sendMessage(white, "colorUsingColorSpaceName:", {native::makeString("NSDeviceCMYKColorSpace")}).isNil());
  // The RGB getter does not convert a white colour by itself; the caller has to ask for an RGB
  // colour first, as above.
  EXPECT_THROW(
      native::sendMessage(white, "getRed:green:blue:alpha:",
                          {Value::pointer(&c[0]), Value::pointer(&c[1]), Value::pointer(&c[2]), Value::pointer(&c[3])}),
      native::NativeException);
}

}  // namespace
