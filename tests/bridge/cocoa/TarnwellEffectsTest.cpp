/*
 * Checks two visual effects: the alternating row background painted into list cells, and the poof
 * animation played over a control. The row tests render a list or picture off screen and compare
 * its pixels with the application palette. The poof tests find the effect as a top-level
 * AnimationEffectWindow among the application's widgets, and have to remove it again so that the
 * next count starts from none.
 */
#include "bridge/cocoa/tarnwellEffects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QPropertyAnimation>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSShowAnimationEffect.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::GraphicsPtr;
using framework::ui::Listbox;

QColor paletteColor(QPalette::ColorRole role) { return QGuiApplication::palette().color(QPalette::Active, role); }

// A list that paints its rows' backgrounds as the library's file list
// does, and keeps the interpolation its cells' contexts are left with.
class AlternatingList : public Listbox {
 public:
  std::vector<int32_t> interpolations;

 protected:
  // The quality is set to high before the call so that the recorded value shows what
  // paintRowBackground leaves behind. Returning false lets the list go on with its own painting,
  // such as the selection highlight.
  bool CellBackgroundPaint(const GraphicsPtr& g, int32_t row, int32_t) override {
    auto context = static_cast<coregraphics::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
    coregraphics::CGContextSetInterpolationQuality(context, coregraphics::kCGInterpolationHigh);
    tarnwell::paintRowBackground(this, g, row);
    interpolations.push_back(coregraphics::CGContextGetInterpolationQuality(context));
    return false;
  }
};

// The colour in the middle of a row, a little in from the left edge.
QColor rowColor(Listbox& list, const QImage& shot, int32_t row) {
  // The row's rectangle is in viewport coordinates while the grabbed image covers the whole list,
  // frame included, so the point has to be mapped. It lies two pixels short of the row's right
  // end.
  const QRect area = list.visualItemRect(list.topLevelItem(row));
  const QPoint inViewport = list.viewport()->mapTo(&list, QPoint(area.right() - 2, area.center().y()));
  return shot.pixelColor(inViewport);
}

// The rows have empty titles, so no text can cover the sampled pixel.
void fill(Listbox& list, int32_t rows) {
  for (int32_t i = 0; i < rows; ++i) list.addRow("");
  list.resize(200, 300);
}

TEST(RowBackground, EvenRowsTakeTheBaseAndOddRowsTheAlternateBase) {
  AlternatingList list;
  fill(list, 6);
  // grab() paints the list at once, although it has never been shown.
  const QImage shot = list.grab().toImage();
  for (int32_t row = 0; row < 6; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const QColor expected = paletteColor(row % 2 ? QPalette::AlternateBase : QPalette::Base);
    EXPECT_EQ(rowColor(list, shot, row).rgb(), expected.rgb());
  }
  // Without this check the loop below would pass when no background was painted at all.
  ASSERT_FALSE(list.interpolations.empty());
  for (int32_t quality : list.interpolations) EXPECT_EQ(quality, coregraphics::kCGInterpolationDefault);
}

// Row 1 is odd and would show the alternate base if the highlight were missing. Row 2 is not
// selected and confirms that plain rows still look as usual.
TEST(RowBackground, ASelectedRowStillGetsTheListsOwnHighlightOverItsBackground) {
  AlternatingList list;
  fill(list, 3);
  list.setListIndex(1);
  const QImage shot = list.grab().toImage();
  EXPECT_NE(rowColor(list, shot, 1).rgb(), paletteColor(QPalette::AlternateBase).rgb());
  EXPECT_EQ(rowColor(list, shot, 2).rgb(), paletteColor(QPalette::Base).rgb());
}

TEST(RowBackground, TwoListsShareOneSwatchRepaintedForEachRow) {
  AlternatingList first, second;
  fill(first, 2);
  fill(second, 1);
  // The swatch is read only after this grab has painted, and its colour is that of the last row
  // painted.
  first.grab();
  const framework::ui::PicturePtr swatch = tarnwell::rowBackgroundSwatch();
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->width(), 10);
  EXPECT_EQ(swatch->height(), 10);
  // The first list painted row 1 last.
  EXPECT_EQ(swatch->pixel(9, 9).value & 0xFFFFFF, paletteColor(QPalette::AlternateBase).rgb() & 0xFFFFFF);

  // The second list has only row 0, so the same swatch object must now hold the base colour. The
  // mask drops the top byte, which in a QRgb is alpha, so that only red, green and blue are
  // compared.
  second.grab();
  EXPECT_EQ(tarnwell::rowBackgroundSwatch(), swatch);
  EXPECT_EQ(swatch->pixel(0, 0).value & 0xFFFFFF, paletteColor(QPalette::Base).rgb() & 0xFFFFFF);
}

// The sizes lie on both sides of the 10 by 10 swatch, and one is not stretched evenly. For 333 by
// 41 the points are (0, 0), (332, 40) and (166, 0); for 1 by 1 all three are the same pixel.
TEST(RowBackground, ACellOfAnySizeIsFilledWhole) {
  for (QSize size : {QSize(1, 1), QSize(7, 3), QSize(333, 41)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    auto picture = std::make_shared<framework::ui::Picture>(size.width(), size.height());
    Listbox list;
    tarnwell::paintRowBackground(&list, picture->graphics(), 1);
    const uint32_t expected = paletteColor(QPalette::AlternateBase).rgb() & 0xFFFFFF;
    for (QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1), QPoint(size.width() / 2, 0)})
      EXPECT_EQ(picture->pixel(p.x(), p.y()).value & 0xFFFFFF, expected);
  }
}

// A negative row passes the nil checks and fails at the native array, so it surfaces as
// ObjCException. A nil list or nil graphics raises NilObjectException instead.
TEST(RowBackground, ANegativeRowIsTheColourArraysRangeExceptionAndNilsAreRefused) {
  auto picture = std::make_shared<framework::ui::Picture>(4, 4);
  Listbox list;
  EXPECT_THROW(tarnwell::paintRowBackground(&list, picture->graphics(), -1), framework::ObjCException);
  EXPECT_THROW(tarnwell::paintRowBackground(nullptr, picture->graphics(), 0), framework::NilObjectException);
  EXPECT_THROW(tarnwell::paintRowBackground(&list, nullptr, 0), framework::NilObjectException);
}

// ------------------------------------------------------------------ poof

std::vector<native::AnimationEffectWindow*> puffs() {
  // Hidden effect windows are left out, so the count covers only what is on screen.
  std::vector<native::AnimationEffectWindow*> found;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* puff = dynamic_cast<native::AnimationEffectWindow*>(widget); puff && puff->isVisible())
      found.push_back(puff);
  return found;
}

// puffs() returns its own list of pointers, so deleting the windows does not disturb the loop.
void closePuffs() {
  for (native::AnimationEffectWindow* puff : puffs()) delete puff;
}

// Puts a 100 by 60 canvas at (30, 40) in a shown window. The offsets differ from zero and from
// each other, so a mix-up of window and control coordinates shows in the result.
class PoofTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(120, 90, 400, 300);
    control = new framework::ui::Canvas(window.centralWidget());
    control->setLeft(30);
    control->setTop(40);
    control->setWidth(100);
    control->setHeight(60);
    window.show();
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return window.isVisible(); }));
  }
  // Also runs after a failed assertion, so a leftover puff cannot be counted by the next test.
  void TearDown() override { closePuffs(); }

  framework::ui::Window window;
  framework::ui::Canvas* control = nullptr;
};

// The y value counts downwards from the control's top edge, without a flip. With the default 32 by
// 32 size, the puff for (10, 25) has its top left corner at (-6, 9) in the control's coordinates,
// and adding 16 each way gives the point back.
TEST_F(PoofTest, ThePuffCentresOnThePointCountedFromTheControlsTop) {
  struct Case {
    const char* name;
    float y;
    int expectedLocalY;
  };
  for (const Case& c : {Case{"top edge", 0, 0}, Case{"bottom edge", 60, 60}, Case{"inside", 25, 25}}) {
    SCOPED_TRACE(c.name);
    tarnwell::showPoofAt(control, 10, c.y, 0, 0);
    const auto shown = puffs();
    ASSERT_EQ(shown.size(), 1u);
    const QPoint expected = control->mapToGlobal(QPoint(10, c.expectedLocalY));
    const QRect area = shown[0]->geometry();
    EXPECT_EQ(area.size(), QSize(32, 32)) << "0 by 0 plays the default size";
    EXPECT_EQ(area.topLeft() + QPoint(16, 16), expected);
    // The next case expects exactly one puff, so this one must go first.
    closePuffs();
  }
}

TEST_F(PoofTest, APuffTakesNoInputAndFadesToClearInAQuarterSecond) {
  // A size other than zero is used as given. The fade is inspected straight after the call, while
  // it still has to be running.
  tarnwell::showPoofAt(control, 50, 30, 40, 20);
  const auto shown = puffs();
  ASSERT_EQ(shown.size(), 1u);
  native::AnimationEffectWindow* puff = shown[0];
  EXPECT_EQ(puff->size(), QSize(40, 20));
  EXPECT_TRUE(puff->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(puff->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(puff->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(puff->isActiveWindow());
  ASSERT_NE(puff->fade(), nullptr);
  EXPECT_EQ(puff->fade()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(puff->fade()->endValue().toDouble(), 0.0);
  EXPECT_EQ(puff->fade()->duration(), 250);
  EXPECT_EQ(puff->fade()->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_FALSE(puff->grab().toImage().isNull());
}

// A control in no window is a quiet no-op, unlike a nil control, which raises.
TEST_F(PoofTest, AControlInNoWindowPlaysNothingAndNilIsRefused) {
  framework::ui::Canvas loose;
  tarnwell::showPoofAt(&loose, 0, 0, 0, 0);
  EXPECT_TRUE(puffs().empty());
  EXPECT_THROW(tarnwell::showPoofAt(nullptr, 0, 0, 0, 0), framework::NilObjectException);
}

}  // namespace
