// The framework canvas's events: Paint with a graphics object on the
// event's painter, pointer and key events.
#include "platform/framework/ui/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSGraphicsContext.h"
#include "tests/support/TestSupport.h"

namespace cg = coregraphics;
using framework::ui::Canvas;
using framework::ui::GraphicsPtr;

namespace {

// Drives a canvas with synthetic Qt events and checks what reaches its overridable handlers. The
// recording subclass writes pointer calls, KeyUp, Open and Close as strings into one ordered list,
// and forwards Paint and KeyDown to callbacks that a test installs. render() and press() deliver
// paint and mouse events synchronously, so a test can check the outcome on the next line. Tests
// about opening, closing, focus and repainting show the widget instead, and run the event loop
// where the answer depends on it.
class RecordingCanvas : public Canvas {
 public:
  // May stay empty: Paint checks it first, so the pointer and key tests need not install one.
  std::function<void(const GraphicsPtr&, const std::vector<QRect>&)> onPaint;
  std::function<bool(const std::string&)> onKeyDown;
  // The answer MouseDown gives. False leaves the press unclaimed, and then neither the drag nor
  // the release arrives.
  bool keepPointer = false;
  std::vector<std::string> events;

 protected:
  void Paint(const GraphicsPtr& g, const std::vector<QRect>& areas) override {
    if (onPaint) onPaint(g, areas);
  }
  bool MouseDown(int32_t x, int32_t y) override {
    // isContextualClick() is asked during the press itself, because it is false again once the
    // press has been handled.
    record(isContextualClick() ? "ContextualMouseDown" : "MouseDown", x, y);
    return keepPointer;
  }
  void MouseDrag(int32_t x, int32_t y) override { record("MouseDrag", x, y); }
  void MouseUp(int32_t x, int32_t y) override { record("MouseUp", x, y); }
  // An unset callback answers false, meaning not handled. The && also keeps an empty std::function
  // from being called, which would throw std::bad_function_call.
  bool KeyDown(const std::string& key) override { return onKeyDown && onKeyDown(key); }
  void KeyUp(const std::string& key) override { events.push_back("KeyUp " + key); }
  void Open() override { events.push_back("Open"); }
  void Close() override { events.push_back("Close"); }

 private:
  void record(const char* name, int32_t x, int32_t y) {
    events.push_back(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// The canvas painted into a transparent image of the given pixel ratio.
QImage render(Canvas& canvas, double ratio) {
  // Sized in device pixels: a 60 by 40 canvas at ratio 2 needs an image of 120 by 80.
  QImage image(canvas.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  // Makes the painter scale logical points to device pixels. Without it a ratio of 2 would fill
  // only the top left quarter of the image.
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels, so tests that look for untouched ones need this fill.
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps Qt from filling in the widget's background, so
  // whatever Paint leaves alone stays transparent.
  canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Sends one mouse event straight to the widget, which need not be shown. `held` is the state after
// the event, so a release of the only button passes NoButton.
void press(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons held,
           Qt::MouseButton pressed = Qt::LeftButton) {
  // Qt names no changing button for a move; the buttons that are down travel in `held` alone.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : pressed;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

TEST(Canvas, PaintDrawsYUpThroughTheEventsContext) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    RecordingCanvas canvas;
    canvas.resize(60, 40);
    // Declared outside the callback so that the graphics object outlives the paint event and can
    // be asked for its handle afterwards.
    GraphicsPtr kept;
    cg::CGAffineTransform ctm{};
    std::vector<QRect> painted;
    canvas.onPaint = [&](const GraphicsPtr& g, const std::vector<QRect>& areas) {
      kept = g;
      painted = areas;
      auto* c = static_cast<cg::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
      // ASSERT_NE returns from the lambda only; the test itself goes on with its checks after
      // render().
      ASSERT_NE(c, nullptr);
      ctm = cg::CGContextGetCTM(c);
      cg::CGContextSetRGBFillColor(c, 1, 0, 0, 1);
      cg::CGContextFillRect(c, cg::CGRectMake(0, 0, 10, 10));
    };
    const QImage image = render(canvas, ratio);
    const int r = int(ratio);
    // Image rows count from the top, so the 10 by 10 square at the y-up origin covers rows 30 to
    // 39 of 40. (5, 35) lies inside it and (5, 5) far above. At ratio 2 the samples are (10, 70)
    // and (10, 10).
    EXPECT_EQ(image.pixelColor(5 * r, 35 * r), QColor(255, 0, 0)) << "bottom left";
    EXPECT_EQ(image.pixelColor(5 * r, 5 * r).alpha(), 0);
    // Drawing code sees the pixel scale alone: d is positive, so the flip to y-up does not show in
    // the matrix.
    EXPECT_EQ(ctm.a, ratio);
    EXPECT_EQ(ctm.d, ratio);
    ASSERT_NE(kept, nullptr);
    // The size stays in logical points, 60 by 40 even when the image is 120 by 80.
    EXPECT_EQ(kept->width(), 60);
    EXPECT_EQ(kept->height(), 40);
    EXPECT_EQ(kept->handle(framework::ui::Graphics::HandleTypeCGContextRef), nullptr) << "released with the event";
    EXPECT_EQ(kept->handle(1), nullptr);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], QRect(0, 0, 60, 40));
  }
}

// A context that someone keeps past the end of its graphics object (the
// paint event's painter, a picture's pixels) draws nothing and goes away
// without touching what is gone; the painter's state was restored in time.
TEST(Graphics, AContextKeptPastItsGraphicsDrawsNothing) {
  RecordingCanvas canvas;
  canvas.resize(20, 20);
  cg::CGContextRef kept = nullptr;
  canvas.onPaint = [&](const GraphicsPtr& g, const std::vector<QRect>&) {
    // The extra reference keeps the context alive after its graphics object has let go of it; the
    // release further down gives it back.
    kept =
        cg::CGContextRetain(static_cast<cg::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef)));
    // No restore follows, so the paint event ends with a saved state still pending on the context.
    cg::CGContextSaveGState(kept);
  };
  render(canvas, 1);
  ASSERT_NE(kept, nullptr);
  // From here the painter is gone. These calls have to return without reaching it.
  cg::CGContextSetRGBFillColor(kept, 1, 0, 0, 1);
  cg::CGContextFillRect(kept, cg::CGRectMake(0, 0, 20, 20));
  // Null tells a caller that there is no painter left to draw with.
  EXPECT_EQ(cg::CGContextBeginQtPainting(kept), nullptr);
  cg::CGContextRelease(kept);

  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  cg::CGContextRef onPicture = cg::CGContextRetain(
      static_cast<cg::CGContextRef>(picture->graphics()->handle(framework::ui::Graphics::HandleTypeCGContextRef)));
  cg::CGContextSetRGBFillColor(onPicture, 0, 0, 1, 1);
  cg::CGContextFillRect(onPicture, cg::CGRectMake(0, 0, 4, 4));
  // Shows that the context did draw into the picture, so what follows tests the picture's end and
  // not a context that never worked.
  EXPECT_EQ(picture->pixel(1, 1), framework::Color(0x000000FF)) << "drawn while the picture lives";
  // Drops the test's reference to the picture while the context is still retained. The fill and
  // the release after it have no result to check; they only must not touch the freed pixels.
  picture.reset();
  cg::CGContextFillRect(onPicture, cg::CGRectMake(0, 0, 4, 4));
  cg::CGContextRelease(onPicture);
}

TEST(Canvas, AFailingEventIsReportedAndTheCanvasGoesOn) {
  // Has to exist before the failing events, since it collects the messages of the exceptions they
  // report.
  testing_support::UnhandledProbe probe;
  RecordingCanvas canvas;
  canvas.resize(20, 20);
  // Changes the fill colour and the scale before it throws, so that a leak of either would show in
  // the next paint.
  canvas.onPaint = [](const GraphicsPtr& g, const std::vector<QRect>&) {
    auto* c = static_cast<cg::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
    cg::CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    cg::CGContextScaleCTM(c, 3, 3);
    throw framework::RuntimeException("Paint failed");
  };
  render(canvas, 1);
  // The return type must be spelled out: a body that only throws would deduce void, which does not
  // convert to a callback returning bool.
  canvas.onKeyDown = [](const std::string&) -> bool { throw framework::RuntimeException("KeyDown failed"); };
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&canvas, &key);
  EXPECT_EQ(probe.messages, (std::vector<std::string>{"Paint failed", "KeyDown failed"}));
  EXPECT_FALSE(key.isAccepted()) << "a failed KeyDown handled nothing";

  cg::CGAffineTransform ctm{};
  // The same canvas gets a working callback, to show that the failure did not stop later events.
  canvas.onPaint = [&](const GraphicsPtr& g, const std::vector<QRect>&) {
    auto* c = static_cast<cg::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
    ctm = cg::CGContextGetCTM(c);
    // Sets no colour first, so the fill shows the context's starting one, black. A leaked state
    // would give blue here and a scale of 3 in the matrix.
    cg::CGContextFillRect(c, cg::CGRectMake(0, 0, 20, 20));
  };
  const QImage image = render(canvas, 1);
  EXPECT_EQ(ctm.a, 1) << "each event starts afresh";
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 0)) << "the failed event's fill colour is gone";
}

TEST(Canvas, TheMouseGoesOnOnlyAfterAClaimedPress) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    RecordingCanvas canvas;
    canvas.resize(50, 50);
    canvas.keepPointer = keep;
    press(canvas, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton);
    press(canvas, QEvent::MouseMove, QPoint(7, 8), Qt::LeftButton);
    // With no button held this is plain movement, not a drag, even after a claimed press.
    press(canvas, QEvent::MouseMove, QPoint(9, 9), Qt::NoButton);
    press(canvas, QEvent::MouseButtonRelease, QPoint(10, 11), Qt::NoButton);
    // The release has ended the claim, so this move brings no MouseDrag although a button is
    // reported as held.
    press(canvas, QEvent::MouseMove, QPoint(12, 12), Qt::LeftButton);
    const std::vector<std::string> expected =
        keep ? std::vector<std::string>{"MouseDown 5,6", "MouseDrag 7,8", "MouseUp 10,11"}
             : std::vector<std::string>{"MouseDown 5,6"};
    EXPECT_EQ(canvas.events, expected);
  }
}

TEST(Canvas, KeysArriveAsTextWithControlCharactersForTheOthers) {
  struct Row {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::string expected;
  };
  // Arrow keys carry no text and become 0x1c to 0x1f in the order left, right, up, down. Backtab
  // becomes a tab. The keypad's Enter becomes 0x03 although its event text is the same "\r" as
  // Return's, so the key code has to decide there. Shift alone gives an empty text.
  const std::vector<Row> rows = {
      {Qt::Key_A, Qt::NoModifier, "a", "a"},
      {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
      {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), "é"},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", "\x08"},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", "\x7f"},
      {Qt::Key_Left, Qt::NoModifier, "", "\x1c"},
      {Qt::Key_Right, Qt::NoModifier, "", "\x1d"},
      {Qt::Key_Up, Qt::NoModifier, "", "\x1e"},
      {Qt::Key_Down, Qt::ShiftModifier, "", "\x1f"},
      {Qt::Key_Tab, Qt::NoModifier, "\t", "\t"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", "\t"},
      {Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", "\x03"},
      {Qt::Key_Shift, Qt::ShiftModifier, "", ""},
  };
  RecordingCanvas canvas;
  std::vector<std::string> received;
  // Refuses "a" and takes every other key, so that both answers are seen in the event's accepted
  // flag.
  canvas.onKeyDown = [&](const std::string& key) {
    received.push_back(key);
    return key != "a";
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.text);
    EXPECT_EQ(Canvas::keyText(event), row.expected);
    received.clear();
    QApplication::sendEvent(&canvas, &event);
    // A key without text does not reach KeyDown at all; it is not passed on as an empty string.
    EXPECT_EQ(received, row.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.expected});
    EXPECT_EQ(event.isAccepted(), !row.expected.empty() && row.expected != "a") << "true means handled";
  }
}

TEST(Canvas, OpenComesOnceAtTheFirstShowAndKeyUpWithTheKeysText) {
  RecordingCanvas canvas;
  canvas.resize(10, 10);
  EXPECT_TRUE(canvas.events.empty()) << "no Open before the canvas is shown";
  canvas.show();
  // Hiding and showing again must not bring a second Open.
  canvas.hide();
  canvas.show();
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b");
  QApplication::sendEvent(&canvas, &release);
  // The last argument marks an auto-repeat: the releases Qt reports while a key is held down give
  // no KeyUp.
  QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", true);
  QApplication::sendEvent(&canvas, &repeated);
  QKeyEvent modifier(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, "");
  QApplication::sendEvent(&canvas, &modifier);
  EXPECT_EQ(canvas.events, (std::vector<std::string>{"Open", "KeyUp b"}));
}

TEST(Canvas, CloseComesOnceWhenTheCanvasOrItsWindowCloses) {
  RecordingCanvas alone;
  alone.show();
  alone.close();
  alone.close();
  EXPECT_EQ(alone.events, (std::vector<std::string>{"Open", "Close"}));

  framework::ui::Window window;
  // The central widget owns the canvas once it is the parent and deletes it with the window, so
  // the test must not.
  auto* inWindow = new RecordingCanvas;
  inWindow->setParent(window.centralWidget());
  window.show();
  // Only the window is closed here, and the canvas inside still has to hear of it. The window
  // lives on the stack, so the canvas and its list remain readable afterwards.
  window.close();
  window.close();
  EXPECT_EQ(inWindow->events, (std::vector<std::string>{"Open", "Close"}));
}

// Positions are truncated, as the framework converts numbers: 10.7 is 10.
TEST(Canvas, PointerPositionsAreTruncatedToWholePoints) {
  RecordingCanvas canvas;
  canvas.resize(50, 50);
  // Needed for the drag and the release to arrive at all.
  canvas.keepPointer = true;
  press(canvas, QEvent::MouseButtonPress, QPointF(10.7, 20.7), Qt::LeftButton);
  press(canvas, QEvent::MouseMove, QPointF(11.9, 21.5), Qt::LeftButton);
  // Tells truncation from rounding: 12.99 would round to 13 but arrives as 12.
  press(canvas, QEvent::MouseButtonRelease, QPointF(12.99, 22.5), Qt::NoButton);
  EXPECT_EQ(canvas.events, (std::vector<std::string>{"MouseDown 10,20", "MouseDrag 11,21", "MouseUp 12,22"}));
}

TEST(Canvas, OnlyARightButtonPressIsAContextualClick) {
  RecordingCanvas canvas;
  canvas.resize(50, 50);
  press(canvas, QEvent::MouseButtonPress, QPointF(1, 2), Qt::RightButton, Qt::RightButton);
  press(canvas, QEvent::MouseButtonPress, QPointF(3, 4), Qt::LeftButton, Qt::LeftButton);
  // The middle button counts as a plain press.
  press(canvas, QEvent::MouseButtonPress, QPointF(5, 6), Qt::MiddleButton, Qt::MiddleButton);
  EXPECT_EQ(canvas.events, (std::vector<std::string>{"ContextualMouseDown 1,2", "MouseDown 3,4", "MouseDown 5,6"}));
  EXPECT_FALSE(canvas.isContextualClick()) << "outside a press";
}

TEST(Canvas, PaintRunsWithTheEventsContextCurrentAndRefreshPaintsAtOnce) {
  RecordingCanvas canvas;
  canvas.resize(30, 30);
  int paints = 0;
  bool currentIsG = false;
  canvas.onPaint = [&](const GraphicsPtr& g, const std::vector<QRect>&) {
    ++paints;
    native::NSGraphicsContext* current = native::NSGraphicsContext::current();
    // Compares the pointers: the current context must be the very one that g hands out. current()
    // may be null, hence the check before it.
    currentIsG = current && current->cgContext() == g->handle(framework::ui::Graphics::HandleTypeCGContextRef);
  };
  canvas.show();
  QApplication::processEvents();
  // How many paints the first showing causes is up to the platform, so the count is taken here and
  // compared relatively.
  const int before = paints;
  canvas.refresh(false);
  // No events are processed in between, so a paint that was merely scheduled would not be counted
  // yet.
  EXPECT_EQ(paints, before + 1) << "painted before refresh returns";
  EXPECT_TRUE(currentIsG);
}

TEST(Canvas, TakesTheFocusOnlyOnceItAcceptsIt) {
  framework::ui::Window window;
  auto* canvas = new RecordingCanvas;
  canvas->setParent(window.centralWidget());
  window.show();
  // A child widget gets the keyboard focus only while its window is active.
  window.activateWindow();
  EXPECT_FALSE(canvas->acceptFocus());
  canvas->setAcceptFocus(true);
  EXPECT_TRUE(canvas->acceptFocus());
  canvas->SetFocus();
  // Activation reaches the window through the event loop, so the focus is waited for, up to a
  // limit.
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return canvas->focused(); }, 2000));
}
