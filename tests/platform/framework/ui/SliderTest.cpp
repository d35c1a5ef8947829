// The framework slider and its native control: quiet native sets, the
// kept double, the small size and the dial.
#include "platform/framework/ui/Slider.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTest>
#include <vector>

#include "platform/native/NSSlider.h"
#include "platform/runtime/Registry.h"

namespace {

// Keeps what the slider reports. keepPresses is the answer MouseDown gives: true claims the press,
// so that the slider does nothing with it, and false lets it go on.
class RecordingSlider : public framework::ui::Slider {
 public:
  std::vector<int32_t> changes;
  int opens = 0;
  bool keepPresses = false;
  int presses = 0;

 protected:
  void ValueChanged() override { changes.push_back(value()); }
  void Open() override { ++opens; }
  bool MouseDown(int32_t, int32_t) override {
    ++presses;
    return keepPresses;
  }
};

double nativeDouble(framework::ui::Slider& slider) {
  return native::guardedSend(slider.handle(), "doubleValue").doubleValue();
}

TEST(Slider, NativeSetsMoveTheKnobWithoutAReportAndTheFrameworksReport) {
  RecordingSlider slider;
  // The range is widened first, as values beyond the maximum are clamped.
  slider.setMaximumValue(10000);
  native::guardedSend(slider.handle(), "setIntValue:", {int32_t(40)});
  native::guardedSend(slider.handle(), "setDoubleValue:", {250.0});
  EXPECT_TRUE(slider.changes.empty());
  EXPECT_EQ(slider.value(), 250);
  slider.setValue(300);
  // One step adds 1 to the 300 just set, and a step is reported as setValue is.
  slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider.changes, (std::vector<int32_t>{300, 301}));
}

TEST(Slider, TheNativeDoubleIsKeptUntilTheKnobMovesOtherwise) {
  // knob is the whole position the slider takes and reads is what doubleValue answers afterwards:
  // 1234.56 puts the knob at 1235 but still reads 1234.56. A value outside the range is replaced
  // by the limit, so 20000.4 reads 10000.
  const struct {
    const char* name;
    double set;
    int32_t knob;
    double reads;
  } cases[] = {
      {"a fraction shows rounded", 1234.56, 1235, 1234.56},
      {"half rounds away from zero", 2.5, 3, 2.5},
      {"negative half", -2.5, -3, -2.5},
      {"clamped to the maximum", 20000.4, 10000, 10000},
      {"clamped to the minimum", -700, -500, -500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSlider slider;
    slider.setMinimumValue(-500);
    slider.setMaximumValue(10000);
    native::guardedSend(slider.handle(), "setDoubleValue:", {c.set});
    EXPECT_EQ(slider.value(), c.knob);
    EXPECT_DOUBLE_EQ(nativeDouble(slider), c.reads);
    EXPECT_EQ(native::guardedSend(slider.handle(), "intValue").int32Value(), c.knob);
  }
  RecordingSlider slider;
  slider.setMaximumValue(100);
  // The knob stands at 12, goes to 13 and comes back to 12. The first move drops the kept 12.25,
  // and returning to the same position does not bring it back.
  native::guardedSend(slider.handle(), "setDoubleValue:", {12.25});
  slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  slider.triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_DOUBLE_EQ(nativeDouble(slider), 12) << "a knob moved away and back reads its own value";
}

TEST(Slider, TheSmallControlSizeMakesTheKnobSmaller) {
  framework::ui::Slider slider;
  slider.resize(120, 22);
  // Builds the style option anew on each call, so the width follows the control size set on the
  // cell in between.
  const auto knobWidth = [&slider] {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).width();
  };
  const int regular = knobWidth();
  native::Object* cell = native::guardedSend(slider.handle(), "cell").object();
  native::guardedSend(cell, "setControlSize:", {int32_t(native::NSControlSizeSmall)});
  EXPECT_EQ(native::guardedSend(cell, "controlSize").int32Value(), 1);
  EXPECT_LT(knobWidth(), regular);
  native::guardedSend(cell, "setControlSize:", {int32_t(native::NSControlSizeRegular)});
  EXPECT_EQ(knobWidth(), regular);
}

// Sends the event straight to the widget, which need not be shown for it. As in Qt's own events, a
// move names no button but has the left one held, and a release no longer counts it as held.
void pointer(QWidget& widget, QEvent::Type type, QPointF at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

TEST(Slider, TheCircularTypeMakesADialWithTheMinimumAtTheTopTurningClockwise) {
  RecordingSlider dial;
  dial.resize(40, 40);
  dial.setMaximumValue(360);
  native::Object* cell = native::guardedSend(dial.handle(), "cell").object();
  native::guardedSend(cell, "setSliderType:", {int32_t(native::NSSliderTypeCircular)});
  ASSERT_TRUE(dial.nativeSlider()->isDial());
  // The centre is at (20, 20), and a maximum of 360 makes the value the angle in degrees from the
  // top: (38, 20) lies straight to the right, a quarter turn, so 90.
  const struct {
    const char* name;
    QPointF at;
    int32_t value;
  } presses[] = {{"top", {20, 2}, 0}, {"right", {38, 20}, 90}, {"bottom", {20, 38}, 180}, {"left", {2, 20}, 270}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    pointer(dial, QEvent::MouseButtonPress, p.at);
    pointer(dial, QEvent::MouseButtonRelease, p.at);
    EXPECT_EQ(dial.value(), p.value);
  }
  // From just left of the top, a drag across it stays at the maximum.
  pointer(dial, QEvent::MouseButtonPress, {19, 2});
  // The point is 1 left of the centre and 18 above it, about 3 degrees short of a full turn, so
  // the value is near 357.
  EXPECT_GT(dial.value(), 340);
  // A fresh press here would give about 13. The drag is held at the maximum instead of jumping
  // there.
  pointer(dial, QEvent::MouseMove, {24, 2});
  EXPECT_EQ(dial.value(), 360);
  pointer(dial, QEvent::MouseButtonRelease, {24, 2});

  // The picture starts out transparent and is rendered without the window background, so a pixel
  // the dial does not paint keeps an alpha of 0.
  QImage face(dial.size(), QImage::Format_ARGB32);
  face.fill(Qt::transparent);
  dial.render(&face, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(face.pixelColor(20, 20), dial.palette().color(QPalette::Button)) << "the dial's face";
  // The corner is about 27 from the centre, beyond the radius of 20.
  EXPECT_EQ(face.pixelColor(1, 1).alpha(), 0) << "outside the circle";
}

TEST(Slider, OpenComesOnceAndAClaimedPressStaysFromTheSlider) {
  RecordingSlider slider;
  slider.resize(100, 20);
  slider.show();
  slider.hide();
  slider.show();
  // Showing the slider again after hiding it does not open it a second time.
  EXPECT_EQ(slider.opens, 1);
  slider.keepPresses = true;
  // The click at 90 of 100 is far from the knob at 0, so a press that reached the slider would
  // raise the value.
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(90, 10));
  EXPECT_EQ(slider.presses, 1);
  EXPECT_EQ(slider.value(), 0);
  slider.keepPresses = false;
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(90, 10));
  EXPECT_EQ(slider.presses, 2);
  EXPECT_GT(slider.value(), 0) << "the press went on to the slider";
}

}  // namespace
