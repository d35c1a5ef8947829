/*
 * Checks a pop-up slider that serves a numeric field with a unit: where it lands, how it fades,
 * how it paints and how values pass between the two. The slider works in whole steps, so the
 * field's value is multiplied on its way to the knob and divided on its way back. The fixture
 * keeps a panel with one pop-up and one recording field, whose list of reports shows how often a
 * change was announced. Tests link the two either by showing the pop-up for the field or by
 * handing the pop-up to the field, which then shows and hides it with the focus.
 */
#include "ui/ucSliderControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"
#include "tests/ui/RecordingUnitField.h"
#include "ui/unitControl.h"

namespace {

using RecordingField = ui_tests::RecordingUnitField;

// The first using line lets a test call the change handler by hand after writing to the native
// slider directly.
class PopUp : public ucSliderControl::ucSliderControl {
 public:
  using ucSliderControl::Slider1_ValueChanged;
  using ucSliderControl::ucSliderControl;
};

// Reads the alpha that was set on the view, which a running fade reaches only later;
// presentedAlphaValue tells what is on screen.
float alphaOf(QWidget& widget) { return native::guardedSend(native::NSView::of(&widget), "alphaValue").floatValue(); }

double knobDouble(const PopUp& popUp) {
  return native::guardedSend(popUp.Slider1()->handle(), "doubleValue").doubleValue();
}

// A panel 300 wide holding a 140-wide pop-up and one field.
class PopUpSlider : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    panel.resize(300, 200);
    popUp = new PopUp(&panel);
    // Starts outside the panel: from -190, a width of 140 ends at -50.
    popUp->setGeometry(-190, 123, 140, 38);
    field = new RecordingField(&panel);
    panel.show();
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  void configure(int32_t decimals, double maxValue, double value) {
    // The maximum goes in before the value, because the field limits what it shows to its maximum:
    // 45 would not survive an earlier maximum of 10.
    field->maxValue = maxValue;
    field->setUnit("pt");
    field->setDecimalPlaces(decimals);
    field->setDoubleValue(value);
    // Cleared last, so that a test sees just the reports it causes itself.
    field->reports.clear();
  }

  QWidget panel;
  PopUp* popUp;
  RecordingField* field;
};

TEST_F(PopUpSlider, TheSliderTakesTheFieldsRangeAndValueScaledForDecimals) {
  configure(2, 100, 2.5);
  popUp->showFromUnitControl(field);
  // Two decimals give a factor of 100, so the maximum of 100 becomes 10000 and the value 2.5
  // becomes 250.
  EXPECT_EQ(popUp->multiplier, 100);
  EXPECT_EQ(popUp->Slider1()->minimumValue(), 0);
  EXPECT_EQ(popUp->Slider1()->maximumValue(), 10000);
  EXPECT_EQ(popUp->Slider1()->value(), 250);
  EXPECT_EQ(popUp->myControl(), field);

  // Goes to the native slider to place a fraction between whole steps. Divided by 100 it is
  // 12.3456, which the field rounds to 12.35.
  native::guardedSend(popUp->Slider1()->handle(), "setDoubleValue:", {1234.56});
  popUp->Slider1_ValueChanged();
  EXPECT_EQ(field->tf()->text(), "12.35 pt");
  EXPECT_DOUBLE_EQ(field->doubleValue(), 12.35);
  EXPECT_EQ(field->reports.size(), 1u);

  configure(0, 360, 45);
  popUp->showFromUnitControl(field);
  EXPECT_EQ(popUp->multiplier, 1);
  EXPECT_EQ(popUp->Slider1()->maximumValue(), 360);
  EXPECT_EQ(popUp->Slider1()->value(), 45);
}

TEST_F(PopUpSlider, ThePopUpLandsBeneathTheFieldWithThePointerAtItsCentre) {
  // The pop-up is 140 wide, the field 80 and the panel 300. At 108 the field's centre is 148, so
  // the pop-up starts at 148 - 70 = 78. At 200 it would end at 310, so it moves back to 280 - 140
  // = 140 and the pointer sits at 240 - 140 = 100. At 30 centring would give exactly 0, which
  // already counts as no room.
  const struct {
    const char* name;
    int fx;
    bool nested;  // the field inside a sub-panel at (20, 30)
    int x;
    int centerX;
  } cases[] = {
      {"past the right edge: right edges aligned", 200, false, 140, 100},
      {"room on both sides: centred", 108, false, 78, 70},
      {"no room on the left: left edges aligned", 14, false, 14, 40},
      {"a centre exactly half a pop-up from the left: left edges aligned", 30, false, 30, 40},
      {"a field in a nested view is measured in the pop-up's view", 108, true, 78, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sub = std::make_unique<QWidget>(&panel);
    sub->setGeometry(20, 30, 280, 100);
    sub->show();
    RecordingField* placed = field;
    // Declared after the sub-panel so that it is destroyed first. The other way round, the
    // sub-panel would delete its child and this pointer would delete it again.
    std::unique_ptr<RecordingField> nestedField;
    if (c.nested) {
      nestedField = std::make_unique<RecordingField>(sub.get());
      placed = nestedField.get();
      // Inside the sub-panel at (20, 30) this lands at the same spot of the panel as the plain
      // case: c.fx across and 40 down.
      placed->setGeometry(c.fx - 20, 10, 80, 22);
    } else {
      placed->setGeometry(c.fx, 40, 80, 22);
    }
    popUp->showFromUnitControl(placed);
    EXPECT_EQ(popUp->left(), c.x);
    EXPECT_EQ(popUp->top(), 62) << "the pop-up's top touches the field's bottom";
    EXPECT_EQ(popUp->centerX, c.centerX);
  }
}

TEST_F(PopUpSlider, ShowAndHideFadeAndTheHiddenKnobStillFollows) {
  EXPECT_FLOAT_EQ(alphaOf(*popUp), 0) << "invisible from the open on";
  EXPECT_EQ(popUp->centerX, 70);
  configure(2, 100, 2.5);
  popUp->showFromUnitControl(field);
  // The set alpha jumps to 1 at once, while the presented one is still at the start of the fade.
  EXPECT_FLOAT_EQ(alphaOf(*popUp), 1);
  EXPECT_FLOAT_EQ(native::NSView::of(popUp)->presentedAlphaValue(), 0) << "fading in from nothing";
  EXPECT_TRUE(popUp->Slider1()->isEnabled());
  EXPECT_EQ(native::guardedSend(native::guardedSend(popUp->Slider1()->handle(), "cell"), "controlSize").int32Value(),
            1);

  field->setUcSlider(popUp);
  popUp->hideSlider();
  EXPECT_FLOAT_EQ(alphaOf(*popUp), 0);
  EXPECT_FALSE(popUp->Slider1()->isEnabled());
  EXPECT_EQ(popUp->myControl(), field);
  // Hiding keeps the link, so the write reaches the knob as 40 * 100 = 4000.
  field->setDoubleValue(40);
  EXPECT_DOUBLE_EQ(knobDouble(*popUp), 4000);
}

TEST_F(PopUpSlider, OneDragStepReportsOnceAndWritesNothingBack) {
  configure(2, 100, 2.5);
  field->setUcSlider(popUp);
  popUp->showFromUnitControl(field);
  int writes = 0;
  native::ClassRecord* sliderClass = native::classNamed("NSSlider");
  native::Implementation original;
  // The replacement counts the call and passes it on. It captures by reference, because the
  // original is not known until replaceMethod returns it.
  original = native::replaceMethod(sliderClass, "setDoubleValue:", "v@:d",
                                   [&](const native::Value& self, native::SEL cmd, const native::Arguments& args) {
                                     ++writes;
                                     return original(self, cmd, args);
                                   });
  // One step takes the knob from 250 to 251, which the field reports as 2.51. A write count of 0
  // shows that the field did not set the knob again in answer.
  popUp->Slider1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // Put back before the checks: the replacement applies to the whole class and refers to locals of
  // this test.
  native::replaceMethod(sliderClass, "setDoubleValue:", "v@:d", original);
  EXPECT_EQ(field->reports, std::vector<double>{2.51});
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(popUp->updating);
}

TEST_F(PopUpSlider, WithNoFieldLinkedMovementsAndUpdatesDoNothing) {
  popUp->Slider1()->setValue(30);
  popUp->updateValue();
  EXPECT_EQ(popUp->Slider1()->value(), 30);
  EXPECT_EQ(popUp->myControl(), nullptr);
  // A null field is accepted and leaves the pop-up without a link.
  popUp->showFromUnitControl(nullptr);
  EXPECT_EQ(popUp->myControl(), nullptr);
}

TEST_F(PopUpSlider, ALinkedFieldShowsItOnFocusFeedsItAndHidesItOnBlur) {
  configure(0, 100, 10);
  field->setGeometry(108, 40, 80, 22);
  field->setUcSlider(popUp);
  EXPECT_EQ(field->ucSlider(), popUp);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(field->tf(), &in);
  EXPECT_FLOAT_EQ(alphaOf(*popUp), 1);
  EXPECT_EQ(popUp->left(), 78);
  QTest::keyClick(field->tf(), Qt::Key_Up);
  EXPECT_EQ(popUp->Slider1()->value(), 11) << "the knob follows the arrow keys";
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field->tf(), &out);
  EXPECT_FLOAT_EQ(alphaOf(*popUp), 0);

  // Deleting a child also takes it out of its parent, so the panel will not delete it a second
  // time. The focus event and the write that follow must cope with a field whose pop-up is gone.
  delete popUp;
  EXPECT_EQ(field->ucSlider(), nullptr) << "the link is weak";
  QApplication::sendEvent(field->tf(), &in);
  field->setDoubleValue(12);
  EXPECT_EQ(field->reports.back(), 12);
}

TEST_F(PopUpSlider, PaintsAWhiteCalloutWithItsPointerAndAShadowBelow) {
  configure(0, 100, 10);
  field->setGeometry(108, 40, 80, 22);
  popUp->showFromUnitControl(field);
  // Showing starts a fade from nothing, so full opacity is set directly before painting.
  native::guardedSend(native::NSView::of(popUp), "setAlphaValue:", {1.0f});
  // What the pop-up itself paints, over nothing.
  QImage image(popUp->size(), QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. Starting from transparent, any alpha found later was
  // painted by the pop-up.
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps the window's background out of the image,
  // which would otherwise fill the corners.
  popUp->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const int tip = popUp->centerX;
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is transparent";
  EXPECT_EQ(image.pixel(tip, 2), qRgb(255, 255, 255)) << "the pointer, near its tip";
  EXPECT_LT(qAlpha(image.pixel(tip - 11, 2)), 128) << "beside the pointer's tip";
  EXPECT_EQ(image.pixel(20, 14), qRgb(255, 255, 255)) << "the body";
  const int below = qAlpha(image.pixel(70, 33));
  // Beside the pointer and above the body. The shadow spreads here too, but being weaker than
  // below it shows that the shadow is shifted downwards.
  const int above = qAlpha(image.pixel(40, 6));
  EXPECT_GT(below, 0) << "the shadow falls below the body";
  EXPECT_GT(below, above);
  EXPECT_LT(qRed(image.pixel(70, 33)), 255) << "a dark shadow";
}

}  // namespace
