// The Core Image context: the current one, drawing into a bitmap through
// the context's clip, images handed to the caller and native failures.
#include <gtest/gtest.h>

#include <QColor>

#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "graphics/CIContext.h"
#include "graphics/context.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Picture.h"
#include "platform/runtime/NativeException.h"
#include "platform/runtime/Registry.h"

using namespace CoreGraphics;
namespace cg = coregraphics;

namespace {

// The CGImage is released once it is wrapped, so the returned image must keep the pixels alive by
// itself.
coreimage::CIImageMBSPtr redSquare() {
  QImage pixels(2, 2, QImage::Format_RGBA8888);
  pixels.fill(Qt::red);
  cg::CGImageRef image = cg::CGImageCreateWithQImage(pixels);
  coreimage::CIImageMBSPtr held = coreimage::CIImageMBS::imageWithCGImage(image);
  cg::CGImageRelease(image);
  return held;
}

// QImage counts rows from the top, while the drawing below counts y upwards: in an 8-pixel bitmap,
// y = 7 here is the bottom row.
QColor pixel(const contextPtr& bitmap, int x, int y) {
  return cg::CGBitmapContextGetQImage(bitmap->ID()).pixelColor(x, y);
}

// Makes a graphics context over the bitmap current for the scope.
class CurrentContext {
 public:
  explicit CurrentContext(const contextPtr& bitmap) {
    tarnwell::NSGContextSetCurrent(tarnwell::NSGContextWithCGContext(bitmap->ID(), false));
  }
  // Runs even when an ASSERT leaves the test early, so the bitmap does not stay current after the
  // scope.
  ~CurrentContext() { tarnwell::NSGContextRestoreGraphicsState(); }
};

}  // namespace

TEST(CoreImageContext, TheCurrentContextDrawsIntoTheCurrentGraphicsContext) {
  // The starting state matters: without a current graphics context the answer is null, and the
  // same is expected again after the scope.
  EXPECT_EQ(CIContext::currentContext(), nullptr);
  contextPtr bitmap = createContext(8, 8, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  ASSERT_TRUE(bitmap);
  {
    CurrentContext current(bitmap);
    CIContextPtr context = CIContext::currentContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(CIContext::currentContext()->ID(), context->ID());  // one per graphics context
    // The clip is set through the bitmap after the Core Image context was obtained, so drawing has
    // to honour the clip in force at the time of the draw.
    bitmap->clipToRect(0, 0, 2, 8);
    // With y upwards, the 4 × 4 rectangle covers image rows 4 to 7, and the clip keeps columns 0
    // and 1 of it. Hence (1, 4) is red, (3, 7) fails on the clip and (1, 3) lies one row too high.
    context->drawImage(redSquare(), Mervane2015::NSMakeRect(0, 0, 4, 4));
  }
  EXPECT_EQ(CIContext::currentContext(), nullptr);
  EXPECT_EQ(pixel(bitmap, 1, 7), QColor(Qt::red));  // inside the rectangle and the clip (y up)
  EXPECT_EQ(pixel(bitmap, 1, 4), QColor(Qt::red));
  EXPECT_EQ(pixel(bitmap, 3, 7).alpha(), 0);  // outside the clip
  EXPECT_EQ(pixel(bitmap, 1, 3).alpha(), 0);  // above the rectangle
}

TEST(CoreImageContext, ImagesAreRenderedForTheCaller) {
  contextPtr bitmap = createContext(4, 4, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  CIContextPtr context = CIContext::contextWithCGContext(bitmap->ID(), nullptr);
  ASSERT_TRUE(context);
  cg::CGImageRef made = context->createCGImage(redSquare());
  ASSERT_TRUE(made);
  // The caller is the sole owner and must release the image, as is done below.
  EXPECT_EQ(corefoundation::CFGetRetainCount(made), 1);
  // The size comes from the 2 × 2 source, not from the 4 × 4 context.
  EXPECT_EQ(cg::CGImageGetWidth(made), 2u);
  EXPECT_EQ(cg::CGImageGetBitsPerComponent(made), 8u);
  EXPECT_EQ(cg::CGImageGetAlphaInfo(made), cg::kCGImageAlphaPremultipliedLast);
  EXPECT_EQ(cg::CGImageGetQImage(made).pixelColor(1, 1), QColor(Qt::red));
  cg::CGImageRelease(made);
  // A null native context gives null here, whereas contextWithGraphics throws for null graphics.
  EXPECT_EQ(CIContext::contextWithCGContext(nullptr, nullptr), nullptr);
}

TEST(CoreImageContext, ASoftwareRendererIsAcceptedForADrawingSurface) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  auto options = framework::Dictionary::create();
  options->setValue(framework::String("software_renderer"), true);
  CIContextPtr context = CIContext::contextWithGraphics(picture->graphics(), options);
  ASSERT_TRUE(context);
  context->drawImage(redSquare(), Mervane2015::NSMakeRect(0, 0, 4, 4));
  // The fourth value is transparency, not opacity, so 0 means fully opaque red.
  EXPECT_EQ(picture->pixel(1, 1), framework::Color::rgb(255, 0, 0, 0));
}

TEST(CoreImageContext, FailuresReachTheCaller) {
  contextPtr bitmap = createContext(4, 4, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  CIContextPtr context = CIContext::contextWithCGContext(bitmap->ID(), nullptr);
  ASSERT_TRUE(context);
  EXPECT_THROW(context->drawImage(nullptr, Mervane2015::NSMakeRect(0, 0, 4, 4)), framework::NilObjectException);
  EXPECT_THROW(context->createCGImage(nullptr), framework::NilObjectException);
  EXPECT_THROW(CIContext::contextWithGraphics(nullptr, nullptr), framework::NilObjectException);
  native::ClassRecord* cls = native::classNamed("CIContext");
  // The replacement acts on the class record, so it reaches the context that already exists and
  // would reach later ones too. The type text "v@:" describes a method that returns nothing and
  // takes no arguments beyond the receiver and selector.
  native::Implementation original = native::replaceMethod(
      cls, "clearCaches", "v@:", [](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
        native::raiseNativeException("CIContextTestException", "caches refuse");
      });
  // The native exception has to arrive translated into the framework's own type. EXPECT rather
  // than ASSERT lets the test go on to the line that restores the method.
  EXPECT_THROW(context->clearCaches(), framework::ObjCException);
  native::replaceMethod(cls, "clearCaches", "v@:", original);
  // Shows that the original implementation is back in place for whatever runs next.
  EXPECT_NO_THROW(context->clearCaches());
}
