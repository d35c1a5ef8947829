/*
 * Tests how the bridge makes graphics contexts current for Cocoa code, when a switch pushes the
 * previous one on the saved stack, and how settings reach the CGContext underneath. A probe run
 * inside a canvas's paint event covers widget contexts; pictures and a PDF painter cover drawing
 * elsewhere. The current context and the saved stack belong to the whole process, so a test that
 * pushes must restore as often as it pushed. One test also patches the native class and puts it
 * back before it checks its results.
 */
#include <gtest/gtest.h>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Picture.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/runtime/Registry.h"

namespace {

// A canvas that runs a probe inside its own Paint event.
class ProbeCanvas : public framework::ui::Canvas {
 public:
  std::function<void(const framework::ui::GraphicsPtr&)> probe;
  // Set before the probe runs, so a paint event that did not come can be told from a probe that
  // found nothing.
  bool painted = false;

 protected:
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) override {
    painted = true;
    if (probe) probe(g);
  }
};

}  // namespace

TEST(GraphicsContextBridge, TheCanvasOwnContextIsCurrentInItsPaintSoTheGraphicsFormSwitchesNothing) {
  ProbeCanvas canvas;
  canvas.resize(20, 20);
  // Starts as true, so the later expectation of false holds only if the probe ran and the call
  // itself answered false.
  bool switched = true;
  size_t savedBefore = 0, savedAfter = 0;
  canvas.probe = [&](const framework::ui::GraphicsPtr& g) {
    savedBefore = native::NSGraphicsContext::savedStateCount();
    switched = tarnwell::NSGContextSetCurrent(g);
    savedAfter = native::NSGraphicsContext::savedStateCount();
  };
  // QWidget::grab renders the widget into a pixmap before it returns, so the probe's results can
  // be read straight away and no window has to be shown.
  canvas.grab();
  ASSERT_TRUE(canvas.painted);
  EXPECT_FALSE(switched);
  EXPECT_EQ(savedAfter, savedBefore);
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr) << "the paint event's context goes with it";
}

TEST(GraphicsContextBridge, AnOffscreenPictureBecomesCurrentUntilTheRestore) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  ASSERT_EQ(tarnwell::NSGContextCurrent(), nullptr);
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(picture->graphics()));
  native::Object* current = tarnwell::NSGContextCurrent();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(tarnwell::NSGContextGetCGContext(current),
            reinterpret_cast<intptr_t>(picture->graphics()->handle(framework::ui::Graphics::HandleTypeCGContextRef)));
  EXPECT_FALSE(tarnwell::NSGContextIsDrawingToScreen(current));

  auto other = std::make_shared<framework::ui::Picture>(2, 2);
  // A second switch on top of the first: the two restores must undo them in reverse order, first
  // to the 4 x 4 picture's context and then to none.
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(other->graphics()));
  tarnwell::NSGContextRestoreGraphicsState();
  EXPECT_EQ(tarnwell::NSGContextCurrent(), current) << "the previous context comes back";
  tarnwell::NSGContextRestoreGraphicsState();
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr) << "and then none";
}

TEST(GraphicsContextBridge, ThePointerFormAlwaysPushes) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  native::Object* context = tarnwell::NSGContextWithGraphics(picture->graphics(), false);
  const size_t before = native::NSGraphicsContext::savedStateCount();
  EXPECT_TRUE(tarnwell::NSGContextSetCurrent(context));
  // The context is already current here, yet the pointer form pushes again, where the graphics
  // form answers false. Two calls therefore need two restores.
  EXPECT_TRUE(tarnwell::NSGContextSetCurrent(context));
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), before + 2);
  tarnwell::NSGContextRestoreGraphicsState();
  tarnwell::NSGContextRestoreGraphicsState();
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), before);
}

TEST(GraphicsContextBridge, SettingsReachTheCoreGraphicsContext) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  auto* cg = static_cast<coregraphics::CGContextRef>(
      picture->graphics()->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  native::Object* context = tarnwell::NSGContextWithCGContext(cg, false);
  EXPECT_EQ(tarnwell::NSGContextGetCGContext(context), reinterpret_cast<intptr_t>(cg));
  tarnwell::NSGContextSetAntialias(context, false);
  EXPECT_FALSE(coregraphics::CGContextGetShouldAntialias(cg));
  tarnwell::NSGContextSetInterpolation(context, 1);
  EXPECT_EQ(coregraphics::CGContextGetInterpolationQuality(cg), coregraphics::kCGInterpolationNone);
  tarnwell::NSGContextSetPatternPhase(context, 0.1, 100);
  const coregraphics::CGSize phase = coregraphics::CGContextGetPatternPhase(cg);
  // 0.1 has no exact binary form, and the nearest float differs from the nearest double, so a
  // comparison with plain 0.1 would fail. 100 is exact in both.
  EXPECT_EQ(phase.width, double(0.1f)) << "the phase is narrowed to single precision";
  EXPECT_EQ(phase.height, 100.0);
  // A null context is accepted: the getters answer 0 and false, and the setter below passes by
  // returning.
  EXPECT_EQ(tarnwell::NSGContextGetCGContext(nullptr), 0);
  EXPECT_FALSE(tarnwell::NSGContextIsDrawingToScreen(nullptr));
  tarnwell::NSGContextSetAntialias(nullptr, true);
}

TEST(GraphicsContextBridge, OnlyAWidgetContextDrawsToTheScreen) {
  ProbeCanvas canvas;
  canvas.resize(8, 8);
  bool toScreen = false;
  canvas.probe = [&](const framework::ui::GraphicsPtr&) {
    toScreen = tarnwell::NSGContextIsDrawingToScreen(tarnwell::NSGContextCurrent());
  };
  canvas.grab();
  EXPECT_TRUE(toScreen);

  // Locals go in reverse order, painter, writer, then folder, so the PDF is finished before its
  // folder is removed.
  QTemporaryDir folder;
  QPdfWriter writer(folder.filePath("page.pdf"));
  QPainter painter(&writer);
  coregraphics::CGContextRef pdf = coregraphics::CGContextCreateWithPainter(&painter);
  EXPECT_FALSE(tarnwell::NSGContextIsDrawingToScreen(tarnwell::NSGContextWithCGContext(pdf, false)));
  coregraphics::CGContextRelease(pdf);
}

TEST(GraphicsContextBridge, AGraphicsObjectWithoutAContextIsLoggedAndNotSwitched) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  framework::ui::GraphicsPtr g = picture->graphics();
  // Ending the drawing takes the context away while the graphics object itself stays valid, which
  // is the logged case. A null graphics object raises instead.
  g->endDrawing();
  framework::SystemLog::Capture log;
  EXPECT_FALSE(tarnwell::NSGContextSetCurrent(g));
  EXPECT_EQ(log.count("tarnwell.NSGContextSetCurrent context = nil!"), 1);
  // An absolute count, unlike the relative ones above: it needs the tests that ran earlier in this
  // process to have restored what they pushed.
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), 0u);
  EXPECT_THROW(tarnwell::NSGContextSetCurrent(framework::ui::GraphicsPtr()), framework::NilObjectException);
}

TEST(GraphicsContextBridge, WithoutTheNewerConstructorTheGraphicsPortCallsServe) {
  native::ClassRecord* cls = native::classNamed("NSGraphicsContext");
  const char* newer = "graphicsContextWithCGContext:flipped:";
  std::string types;
  native::Implementation original = native::classMethodFor(cls, native::selectorNamed(newer), &types);
  native::addClassMethodImplementation(cls, newer, types, native::Implementation());  // the class lacks it now
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  auto* cg = static_cast<coregraphics::CGContextRef>(
      picture->graphics()->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  int ports = 0;
  // replaceMethod answers the implementation it displaced, kept in port to be put back. The lambda
  // captures ports and cg by reference, so it must not stay installed after this test.
  native::Implementation port = native::replaceMethod(
      cls, "graphicsPort", "^v@:", [&](const native::Value&, native::SEL, const native::Arguments&) {
        ++ports;
        return native::Value::pointer(cg);
      });
  native::Object* context = tarnwell::NSGContextWithCGContext(cg, false);
  const intptr_t back = tarnwell::NSGContextGetCGContext(context);
  // Both methods are put back before the assertions, because a failing ASSERT leaves the test at
  // once and later tests would then meet the patched class.
  native::replaceMethod(cls, "graphicsPort", "^v@:", port);
  native::addClassMethodImplementation(cls, newer, types, original);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(back, reinterpret_cast<intptr_t>(cg));
  EXPECT_EQ(ports, 1);
}
