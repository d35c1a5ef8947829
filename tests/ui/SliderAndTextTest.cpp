/*
 * Checks that a slider and a text field joined in one control follow each other without echoing a
 * change back. The fixture opens the control with a maximum of 100 and a value of 25, and its
 * subclass counts the change hook, so a test can tell one change from two. The tests then move the
 * knob, type or send focus events, and read both parts back. The last test needs no fixture: it
 * opens a round slider in a host widget and clicks it.
 */
#include "ui/sliderAndText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QTest>

#include "platform/native/NSSlider.h"
#include "platform/runtime/Registry.h"
#include "ui/roundedSlider.h"

namespace {

class CountingSliderAndText : public sliderAndText::sliderAndText {
 public:
  int changes = 0;

 protected:
  void Changed() override { ++changes; }
};

class SliderWithText : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    control.show();
    control.setMaximum(100);
    control.setValue(25);
  }
  // The default locale belongs to the whole process, so it is put back for the tests that run
  // later.
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  void typeOver(const char* text) {
    control.TextField1()->setFocus();
    control.TextField1()->selectAll();
    // Cleared after the focus and the selection, so that the count covers the typed keys alone.
    // With the text selected, the first key replaces it.
    control.changes = 0;
    QTest::keyClicks(control.TextField1(), text);
  }

  CountingSliderAndText control;
};

TEST_F(SliderWithText, AValueShowsInTheFieldAndOnTheKnobWithOneChange) {
  EXPECT_EQ(control.TextField1()->text(), "25");
  EXPECT_EQ(control.Slider1()->value(), 25);
  // Nothing has cleared the count since the control was made, so this 1 covers show, setMaximum
  // and setValue together.
  EXPECT_EQ(control.changes, 1);
  EXPECT_FLOAT_EQ(control.Value(), 25);
  EXPECT_FLOAT_EQ(control.Maximum(), 100);
}

TEST_F(SliderWithText, DraggingWritesTheKnobsValueIntoTheField) {
  control.changes = 0;
  control.Slider1()->setSliderPosition(63);
  EXPECT_EQ(control.TextField1()->text(), "63");
  EXPECT_EQ(control.changes, 1);
  // One step on from 63 gives 64. The count runs on from the drag, hence 2.
  control.Slider1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(control.TextField1()->text(), "64");
  EXPECT_EQ(control.changes, 2);
}

TEST_F(SliderWithText, TypingMovesTheKnobAndClearingPutsItAtZero) {
  typeOver("7");
  EXPECT_EQ(control.Slider1()->value(), 7);
  EXPECT_EQ(control.changes, 1);
  EXPECT_EQ(control.TextField1()->text(), "7") << "the knob's move writes nothing back";
  QTest::keyClick(control.TextField1(), Qt::Key_Backspace);
  EXPECT_EQ(control.TextField1()->text(), "");
  EXPECT_EQ(control.Slider1()->value(), 0);
  EXPECT_FLOAT_EQ(control.Value(), 0);
}

TEST_F(SliderWithText, TheFieldTakesOnlyUpToThreeDigits) {
  // The minus and the x are refused, 5, 1 and 2 fill the three places, and 3 and 4 find no room.
  typeOver("-5x1234");
  EXPECT_EQ(control.TextField1()->text(), "512");
  EXPECT_EQ(control.Slider1()->value(), 100) << "a number beyond the range goes to the knob as it is";
  EXPECT_FLOAT_EQ(control.Value(), 512) << "and reads as typed";
}

TEST_F(SliderWithText, FocusWidensTheFieldWithABorderAndItsLossRestoresTheLayout) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  framework::ui::TextField* field = control.TextField1();
  EXPECT_FALSE(field->hasBorder());
  // Sent straight to the field, so the test does not depend on the window being active. The right
  // edge stays at 300 throughout: 260 + 40 with focus, 270 + 30 without.
  QApplication::sendEvent(field, &in);
  EXPECT_EQ(field->left(), 260);
  EXPECT_EQ(field->width(), 40);
  EXPECT_TRUE(field->hasBorder());
  EXPECT_EQ(control.Slider1()->width(), 252);
  QApplication::sendEvent(field, &out);
  EXPECT_EQ(field->left(), 270);
  EXPECT_EQ(field->width(), 30);
  EXPECT_FALSE(field->hasBorder());
  EXPECT_EQ(control.Slider1()->width(), 269);
  EXPECT_EQ(native::guardedSend(field->handle(), "bezelStyle").int32Value(), 1) << "rounded since it opened";
}

TEST_F(SliderWithText, TheHelpTagGoesToBothParts) {
  control.setHelpTag("Quality");
  EXPECT_EQ(control.HelpTag(), "Quality");
  EXPECT_EQ(control.TextField1()->helpTag(), "Quality");
}

TEST(RoundedSlider, TurnsCircularWhenItOpensAndKeepsItsSize) {
  QWidget host;
  auto* dial = new roundedSlider(&host);
  dial->setGeometry(10, 10, 24, 24);
  dial->setMaximumValue(360);
  host.show();
  native::Object* cell = native::guardedSend(dial->handle(), "cell").object();
  EXPECT_EQ(native::guardedSend(cell, "sliderType").int32Value(), native::NSSliderTypeCircular);
  EXPECT_EQ(dial->width(), 24);
  EXPECT_EQ(dial->height(), 24);
  EXPECT_EQ(dial->minimumValue(), 0);
  EXPECT_EQ(dial->maximumValue(), 360);
  // The dial's centre is (12, 12), so this point lies straight below it and stands for half of the
  // range 0 to 360.
  QTest::mouseClick(dial, Qt::LeftButton, {}, QPoint(12, 22));
  EXPECT_EQ(dial->value(), 180) << "the bottom of the dial";
}

}  // namespace
