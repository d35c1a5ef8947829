/*
 * Checks a numeric field that shows a value followed by a blank and a unit, with arrows that step
 * it. A value written to the field is rounded and limited into text, and reading takes the number
 * back out of that text. Typing reports each intermediate number unlimited, whereas Return or the
 * loss of focus redisplays within the limits and reports nothing. A recording subclass collects
 * the reports, so most tests clear that list first and then compare both the text and the number
 * of reports. The fixture fixes the locale, because separators and the minus sign depend on it.
 */
#include "ui/unitControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/native/NSStepper.h"
#include "tests/support/FakeInput.h"
#include "tests/ui/RecordingUnitField.h"

namespace {

using RecordingField = ui_tests::RecordingUnitField;

class UnitField : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct DisplayCase {
  const char* name;
  double value;
  int32_t decimals;
  const char* unit;
  double minValue;
  double maxValue;
  bool unlimited;
  const char* shows;
  double reads;
};

TEST_F(UnitField, TheDisplayRoundsClampsAndWritesTheUnitAfterABlank) {
  // Whether decimals show is decided on the value as given: 0.5 has a fraction, so the limit of 1
  // still appears as "1.00". The maximum is applied after the minimum: with limits of 50 and 10, 7
  // rises to 50 and then falls to 10.
  const DisplayCase cases[] = {
      {"decimals shown for a fraction", 2.5, 2, "in", 0, 100, false, "2.50 in", 2.5},
      {"no decimals for a whole number", 2, 2, "in", 0, 100, false, "2 in", 2},
      {"grouping", 1234.5, 1, "pt", 0, 100, true, "1,234.5 pt", 1234.5},
      {"clamped to the maximum", 150, 0, "pt", 0, 100, false, "100 pt", 100},
      {"unlimited", 150, 0, "pt", 0, 100, true, "150 pt", 150},
      {"decimal test before the clamp", 0.5, 2, "pt", 1, 100, false, "1.00 pt", 1},
      {"zero whole part", 0.5, 2, "in", 0, 100, false, "0.50 in", 0.5},
      {"minimum above maximum shows the maximum", 7, 0, "pt", 50, 10, false, "10 pt", 10},
      {"empty unit keeps the blank", 3, 0, "", 0, 100, false, "3 ", 3},
      {"rounded without decimals", 2.6, 0, "pt", 0, 100, false, "3 pt", 3},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingField field;
    field.minValue = c.minValue;
    field.maxValue = c.maxValue;
    field.useUnlimitedValues = c.unlimited;
    field.setUnit(c.unit);
    field.setDecimalPlaces(c.decimals);
    // The value goes in last, so that it is formatted under the limits, unit and decimals of its
    // case.
    field.setDoubleValue(c.value);
    EXPECT_EQ(field.tf()->text(), c.shows);
    EXPECT_DOUBLE_EQ(field.doubleValue(), c.reads);
  }
}

TEST_F(UnitField, NegativeValuesReadBackInLocalesWithTheirOwnMinusAndSeparators) {
  // Swedish writes its own minus character, German swaps the point and the comma, and French
  // groups with a narrow space. The check is the round trip, since the text differs from locale to
  // locale.
  for (const char* locale : {"en_US", "sv_SE", "de_DE", "fr_FR"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    RecordingField field;
    field.useUnlimitedValues = true;
    field.setUnit("pt");
    field.setDecimalPlaces(1);
    field.setDoubleValue(-1234.5);
    EXPECT_DOUBLE_EQ(field.doubleValue(), -1234.5) << field.tf()->text();
  }
}

TEST_F(UnitField, TypingReportsAsTypedAndReturnClampsWithoutAReport) {
  RecordingField field;
  field.setUnit("pt");
  field.setDoubleValue(5);
  field.show();
  field.tf()->setFocus();
  // Selects the 5 of "5 pt", so the typed digits replace the number and leave the blank and the
  // unit in place.
  field.tf()->select(0, 1);
  field.reports.clear();
  QTest::keyClicks(field.tf(), "150");
  // One report per key, each with the number as it stands, even the 150 that lies beyond the
  // limit.
  EXPECT_EQ(field.reports, (std::vector<double>{1, 15, 150}));
  EXPECT_EQ(field.tf()->text(), "150 pt") << "typing keeps the unit";
  QTest::keyClick(field.tf(), Qt::Key_Return);
  EXPECT_EQ(field.tf()->text(), "100 pt");
  // Still the three reports from typing: Return changed the text to the limit without announcing
  // it.
  EXPECT_EQ(field.reports.size(), 3u);
  EXPECT_DOUBLE_EQ(field.doubleValue(), 100);
}

TEST_F(UnitField, KeysStepAndEndEditing) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double after;
    size_t reports;
  } cases[] = {
      {"up arrow steps up", Qt::Key_Up, Qt::NoModifier, 10.5, 1},
      {"down arrow steps down", Qt::Key_Down, Qt::NoModifier, 9.5, 1},
      {"keypad enter redisplays", Qt::Key_Enter, Qt::KeypadModifier, 10, 0},
      {"ctrl+j redisplays", Qt::Key_J, Qt::ControlModifier, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new field for each case, so that no value or report carries over to the next.
    RecordingField field;
    field.incrementValue = 0.5;
    field.setUnit("pt");
    field.setDecimalPlaces(1);
    field.setDoubleValue(10);
    field.reports.clear();
    QTest::keyClick(field.tf(), c.key, c.modifiers);
    EXPECT_DOUBLE_EQ(field.doubleValue(), c.after);
    EXPECT_EQ(field.reports.size(), c.reports);
  }
}

TEST_F(UnitField, OptionStepsTenIncrements) {
  testing_support::FakeInput input;
  // The option key is set here and passed as the event's modifier too, so both sources agree while
  // it is held.
  input->keys.option = true;
  RecordingField field;
  field.incrementValue = 0.2;
  field.setUnit("pt");
  field.setDecimalPlaces(1);
  field.setDoubleValue(10);
  QTest::keyClick(field.tf(), Qt::Key_Up, Qt::AltModifier);
  // Ten increments of 0.2 make 2, so 10 becomes 12; the click below takes the same 2 off again.
  EXPECT_DOUBLE_EQ(field.doubleValue(), 12);
  field.show();
  QTest::mouseClick(field.uda()->downArrow(), Qt::LeftButton, Qt::AltModifier);
  EXPECT_DOUBLE_EQ(field.doubleValue(), 10);
  // With the key released, one step is a single increment: 10 becomes 10.2.
  input->keys.option = false;
  QTest::keyClick(field.tf(), Qt::Key_Up);
  EXPECT_DOUBLE_EQ(field.doubleValue(), 10.2);
}

TEST_F(UnitField, TheArrowsStayAtTheRightEdgeOfAWiderField) {
  QWidget host;
  auto* field = new RecordingField(&host);
  field->setWidth(80);  // before it shows, as a host's layout does
  host.show();
  // The 80 is shared out as 65 for the text, a gap of 2 and 13 for the arrows: 67 + 13 = 80.
  EXPECT_EQ(field->tf()->width(), 65);
  EXPECT_EQ(field->uda()->left(), 67);
  EXPECT_EQ(field->uda()->width(), 13);
}

TEST_F(UnitField, ValueWritesReportOnceAndAnEqualIntegerDoesNothing) {
  RecordingField field;
  field.setUnit("pt");
  field.setIntegerValue(12);
  field.reports.clear();
  field.setIntegerValue(12);
  EXPECT_TRUE(field.reports.empty());
  field.setIntegerValue(13);
  EXPECT_EQ(field.reports, std::vector<double>{13});

  field.reports.clear();
  // Value, unit and factor change in one call with a single report. The field shows 144 / 72 = 2,
  // and multipliedValue turns that back into 2 * 72 = 144.
  field.setInOneGo(144, "in", 72);
  EXPECT_EQ(field.tf()->text(), "2 in");
  EXPECT_EQ(field.reports.size(), 1u);
  EXPECT_DOUBLE_EQ(field.multipliedValue(), 144);
}

TEST_F(UnitField, FocusSelectsTheNumberAndItsLossRedisplaysQuietly) {
  RecordingField field;
  field.setUnit("pt");
  field.setDoubleValue(42);
  // Drops any selection first, so that the one found below must come from the focus event.
  field.tf()->select(0, 0);
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(field.tf(), &in);
  EXPECT_EQ(field.tf()->selStart(), 0);
  EXPECT_EQ(field.tf()->selLength(), 2) << "the number without the blank and the unit";

  field.tf()->setText("250 pt");
  // Cleared after the text is set, so that only a report caused by the loss of focus would count.
  field.reports.clear();
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(field.tf(), &out);
  EXPECT_EQ(field.tf()->text(), "100 pt");
  EXPECT_TRUE(field.reports.empty());
}

TEST_F(UnitField, TheArrowsRepeatOnceOpenAndTheFieldIsRightAligned) {
  RecordingField field;
  field.show();
  // The cast is not checked at run time, so it relies on the arrows' native view being an
  // NSStepper.
  auto* stepper = static_cast<native::NSStepper*>(field.uda()->nativeView());
  EXPECT_TRUE(stepper->autorepeat());
  EXPECT_TRUE(field.tf()->alignment() & Qt::AlignRight);
  field.setUnit("pt");
  field.reports.clear();
  QTest::mouseClick(field.uda()->upArrow(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(field.doubleValue(), 1);
  QTest::mouseClick(field.uda()->downArrow(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(field.doubleValue(), 0);
  // One report for each click, up to 1 and back down to 0.
  EXPECT_EQ(field.reports.size(), 2u);
}

}  // namespace
