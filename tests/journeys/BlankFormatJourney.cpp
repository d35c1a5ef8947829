// A card from a blank format: a shape from the Add panel dragged to another
// place, a text box from the Add panel with a greeting typed into it;
// then the steps undone and redone through the Edit menu, the page showing
// after each what it showed after the step it returns to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "tests/journeys/Program.h"

namespace {

// The editor with nothing selected (a click beside the page).
QImage pageShown() {
  journey::clickAt(journey::window().myEditor()->widget(), QPoint(3, 3));
  journey::wait(300);
  return journey::grabEditor();
}

// The box around the pixels that differ between the two pictures.
QRect changedBox(const QImage& a, const QImage& b) {
  QRect box;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height() && row < y.height(); ++row)
    for (int column = 0; column < x.width() && column < y.width(); ++column)
      if (x.pixel(column, row) != y.pixel(column, row)) box |= QRect(column, row, 1, 1);
  return box;
}

}  // namespace

TEST(Journey, ACardFromABlankFormat) {
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  QWidget* canvas = nullptr;
  std::vector<QImage> after;  // the page after each step, the blank page first
  {
    SCOPED_TRACE("a folded blank format is chosen on the shelf");
    ASSERT_TRUE(journey::clickOnShelf(".item.blank a"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    canvas = window.myEditor()->widget();
    journey::clickSegment(window.tbPanelSwitcher(), 0);
    journey::wait(300);
    after.push_back(pageShown());
  }
  {
    SCOPED_TRACE("a shape from the Add panel");
    ASSERT_TRUE(journey::addFromAddPanel(0));
    after.push_back(pageShown());
    ASSERT_GT(journey::differingFraction(after[1], after[0]), 0.001);
  }
  {
    SCOPED_TRACE("the shape dragged to another place");
    const QPoint from = changedBox(after[0], after[1]).center();
    const QPoint to = from + QPoint(60, 90);
    journey::moveMouse(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) journey::moveMouse(canvas, from + (to - from) * step / 10);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    journey::wait(700);  // the drag's undo step is taken once the button is up
    after.push_back(pageShown());
    ASSERT_GT(journey::differingFraction(after[2], after[1]), 0.001);
  }
  {
    SCOPED_TRACE("a text box from the Add panel");
    ASSERT_TRUE(journey::addFromAddPanel(8));
    after.push_back(pageShown());
    ASSERT_GT(journey::differingFraction(after[3], after[2]), 0.0005);
  }
  {
    SCOPED_TRACE("a greeting typed into the text box");
    const QPoint text = changedBox(after[2], after[3]).center();
    journey::clickAt(canvas, text);
    journey::wait(800);  // longer than a double click
    journey::clickAt(canvas, text);
    journey::clickAt(canvas, text);
    ASSERT_TRUE(journey::waitFor([&] { return !window.myTextEditor()->isHidden(); }, 5000))
        << "the text box's editor never opened";
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "Happy Birthday, Ann!");
    after.push_back(pageShown());
    EXPECT_TRUE(window.myTextEditor()->isHidden());
    ASSERT_GT(journey::differingFraction(after[4], after[3]), 0.0005);
  }
  const int steps = int(after.size()) - 1;
  for (int undone = 1; undone <= steps; ++undone) {
    SCOPED_TRACE("undo " + std::to_string(undone));
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "EditUndo"));
    EXPECT_LT(journey::differingFraction(pageShown(), after[size_t(steps - undone)]), 0.0005);
  }
  for (int redone = 1; redone < steps; ++redone) {
    SCOPED_TRACE("redo " + std::to_string(redone));
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "EditRedo"));
    EXPECT_LT(journey::differingFraction(pageShown(), after[size_t(redone)]), 0.0005);
  }
}
