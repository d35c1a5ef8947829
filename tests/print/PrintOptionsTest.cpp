// The card options of the print panel, driven through their real widgets:
// the state at creation, the property writes, the handlers of the check
// boxes and radio buttons, and the stored "duplexing" setting.
#include "print/printOptions.h"

#include <gtest/gtest.h>

#include <QTest>

#include "bridge/cocoa/Preferences.h"
#include "tests/support/ScopedPreferences.h"

namespace {

// Drives the card options view by clicks and by property writes, then compares its readers, the
// hidden state of its groups and warnings, the stored setting and the number of changes raised. A
// test first stores the setting it needs and then calls make(), because the view takes the stored
// value at creation. The counter runs on through a test, so the tests that look at single steps
// set it to 0 before each one.
class PrintOptionsTest : public ::testing::Test {
 protected:
  // Declared before the view, so it is destroyed after it: members go in reverse order.
  testing_support::ScopedPreferences preferences;

  // Made in each test, after the stored setting it should show.
  std::unique_ptr<printOptions::printOptions> options;
  int changes = 0;

  // The handler is set after construction, so a change raised while the view is being built is not
  // counted. A second call builds the new view before the old one is destroyed.
  void make() {
    options = std::make_unique<printOptions::printOptions>();
    options->setValueChangedHandler([this] { ++changes; });
    options->show();
  }
  // The point lies near the left edge, on the indicator. The default, the widget's centre, can
  // fall beyond a short title, where a check box or radio button ignores the press.
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 8)); }
  bool stored() const { return Preferences::boolForKey("duplexing"); }
};

}  // namespace

TEST_F(PrintOptionsTest, AFreshViewShowsTheStoredDuplexingAndTheMarginGroupOnly) {
  // The absent case has to come first, since the value stored for the second pass stays stored.
  for (bool duplexing : {false, true}) {
    SCOPED_TRACE(duplexing ? "stored true" : "absent");
    if (duplexing) Preferences::setBoolforKey("duplexing", true);
    make();
    EXPECT_EQ(options->whichSide(), 0);
    EXPECT_FALSE(options->diagnostics());
    EXPECT_EQ(options->marginOption(), 0);
    EXPECT_TRUE(options->sidesContainer->isHidden());
    EXPECT_FALSE(options->marginContainer->isHidden());
    EXPECT_EQ(options->duplexingControl->value(), duplexing);
    EXPECT_EQ(options->duplexingWarning->isHidden(), !duplexing);
    EXPECT_TRUE(options->MarginWarning->isHidden());
    EXPECT_EQ(options->width(), 422);
    EXPECT_EQ(options->height(), 189);
  }
}

TEST_F(PrintOptionsTest, MarginWritesHideShowAndChooseTheGroup) {
  make();
  // The steps share one view and build on each other: 5 reads back as 0 because the step before
  // wrote 0.
  const struct {
    const char* name;
    int32_t written;
    int32_t read;
    bool hidden;
  } steps[] = {{"2 hides", 2, 2, true},
               {"1 shows Thickest", 1, 1, false},
               {"0 Thinnest", 0, 0, false},
               {"5 changes nothing", 5, 0, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    options->setMarginOption(step.written);
    EXPECT_EQ(options->marginOption(), step.read);
    EXPECT_EQ(options->marginContainer->isHidden(), step.hidden);
  }
  EXPECT_TRUE(options->marginButton(0)->value());
  EXPECT_FALSE(options->marginButton(1)->value());
}

TEST_F(PrintOptionsTest, HidingTheSidesKeepsTheChosenSide) {
  make();
  options->setDoubleSidedPrinting(true);
  EXPECT_FALSE(options->sidesContainer->isHidden());
  click(options->sideButton(2));
  options->setDoubleSidedPrinting(false);
  EXPECT_TRUE(options->sidesContainer->isHidden());
  EXPECT_EQ(options->whichSide(), 2);
}

TEST_F(PrintOptionsTest, OneSideOnlyDisablesAutoPrintWithoutTouchingItsValue) {
  Preferences::setBoolforKey("duplexing", true);
  make();
  options->setDoubleSidedPrinting(true);
  // "Both" comes last because side 0 is the choice at creation. After "Back only" the click really
  // moves the choice and raises its one change.
  const struct {
    const char* name;
    int32_t side;
    bool enabled;
  } steps[] = {{"Front only", 1, false}, {"Back only", 2, false}, {"Both", 0, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    changes = 0;
    click(options->sideButton(step.side));
    EXPECT_EQ(options->whichSide(), step.side);
    EXPECT_EQ(options->duplexingControl->isEnabled(), step.enabled);
    EXPECT_TRUE(options->duplexingControl->value());
    EXPECT_TRUE(stored());
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(PrintOptionsTest, AutoPrintBothSidesStoresItsValueAndShowsTheWarning) {
  make();
  options->setDoubleSidedPrinting(true);
  click(options->duplexingControl);
  EXPECT_TRUE(stored());
  EXPECT_FALSE(options->duplexingWarning->isHidden());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(options->duplexingWarning->text(),
            "\u26A0\uFE0F If the printer doesn't support \"Duplexing\" or \"Collation\", it will print two separate "
            "pages.");
  click(options->duplexingControl);
  EXPECT_FALSE(stored());
  EXPECT_TRUE(options->duplexingWarning->isHidden());
  EXPECT_EQ(changes, 2);
}

TEST_F(PrintOptionsTest, TheMarginButtonsShowAndHideTheMarginWarning) {
  make();
  // Option 0 is already chosen at creation with its warning hidden. Choosing 1 first makes the
  // click on 0 a real move, which shows the warning.
  click(options->marginButton(1));
  EXPECT_TRUE(options->MarginWarning->isHidden());
  click(options->marginButton(0));
  EXPECT_FALSE(options->MarginWarning->isHidden());
  EXPECT_EQ(options->MarginWarning->text(), "\u26A0\uFE0F Parts of the card may get cut off by the printer");
  EXPECT_EQ(changes, 2);
}

TEST_F(PrintOptionsTest, TheTestPageRaisesAChangeAndReadsAsDiagnostics) {
  make();
  click(options->testPage);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(options->diagnostics());
}

TEST_F(PrintOptionsTest, SideWritesRaiseAChangeOnlyWhenTheChoiceMoves) {
  make();
  // Each step starts from the side the last one left, so -1 reads back as 2. The change count is
  // for the single step.
  const struct {
    const char* name;
    int32_t written;
    int32_t read;
    int changes;
  } steps[] = {{"3 is ignored", 3, 0, 0},
               {"to Back only", 2, 2, 1},
               {"Back only again", 2, 2, 0},
               {"-1 is ignored", -1, 2, 0},
               {"to Both", 0, 0, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    changes = 0;
    options->setWhichSide(step.written);
    EXPECT_EQ(options->whichSide(), step.read);
    EXPECT_EQ(changes, step.changes);
  }
  changes = 0;
  options->setDiagnostics(true);
  options->setDiagnostics(true);
  options->setMarginOption(1);
  EXPECT_EQ(changes, 2);
}
