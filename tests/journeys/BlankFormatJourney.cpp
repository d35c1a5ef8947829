// A card from a blank format: a shape from the Add panel dragged to another
// place and made larger by a handle; a text box with a greeting typed into
// it, its font, size and colour changed in the inspector; a clip-art
// picture turned by its rotation handle; a balloon on the inside page.
// Then five steps undone and three redone through the Edit menu, the page
// of each step showing what it showed before it and after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "inspector/propertyEditor.h"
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

// One step of the journey: the page it changed, shown before and after.
struct Step {
  std::string name;
  int page;
  QImage before;
  QImage after;
};

// Segments of the toolbar's panel switcher and page selector, and items of
// the Add panel.
constexpr int kAddPanel = 0, kClipartPanel = 1, kInspector = 2;
constexpr int kFront = 0, kInside = 1;
constexpr int kTextBoxItem = 8, kBalloonItem = 9;
// How far the selection's drawing reaches beyond the element's box: the
// corner handles' half side, and the rotation handle's radius below it.
constexpr int kHandleReach = 5, kRotationHandleReach = 10;

// Selects the element under that point with a click; answers the box
// around the selection's drawing (the element's box with its handles).
QRect selectAt(QPoint at) {
  const QImage unselected = pageShown();
  journey::clickAt(journey::window().myEditor()->widget(), at);
  journey::wait(300);
  return changedBox(unselected, journey::grabEditor());
}

// The colour panel's grid of basic colours.
QWidget* basicColours(QColorDialog& panel) {
  for (QWidget* child : panel.findChildren<QWidget*>())
    if (QByteArray(child->metaObject()->className()).contains("WellArray") ||
        QByteArray(child->metaObject()->className()).endsWith("QColorWell"))
      return child;
  return nullptr;
}

}  // namespace

TEST(Journey, ACardFromABlankFormat) {
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  QWidget* canvas = nullptr;
  std::vector<Step> steps;
  QImage front;  // the front page as it shows now
  const auto took = [&](const std::string& name, int page, QImage before, double least) {
    QImage now = pageShown();
    const double changed = journey::differingFraction(now, before);
    steps.push_back({name, page, before, now});
    if (page == kFront) front = now;
    return changed > least;
  };
  {
    SCOPED_TRACE("a folded blank format is chosen on the shelf");
    ASSERT_TRUE(journey::clickOnShelf(".item.blank a"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    canvas = window.myEditor()->widget();
    journey::clickSegment(window.tbPanelSwitcher(), kAddPanel);
    journey::wait(300);
    front = pageShown();
  }
  const QImage blank = front;
  QRect shape;
  {
    SCOPED_TRACE("a shape from the Add panel");
    ASSERT_TRUE(journey::addFromAddPanel(0));
    ASSERT_TRUE(took("add a shape", kFront, front, 0.001));
    shape = changedBox(blank, front);
  }
  {
    SCOPED_TRACE("the shape dragged to another place");
    const QPoint from = shape.center();
    const QPoint to = from + QPoint(60, 90);
    journey::dragAcross(canvas, from, to);
    journey::wait(700);  // the drag's undo step is taken once the button is up
    ASSERT_TRUE(took("move the shape", kFront, front, 0.001));
    shape.translate(to - from);
  }
  QPoint text;
  {
    SCOPED_TRACE("a text box from the Add panel");
    const QImage before = front;
    ASSERT_TRUE(journey::addFromAddPanel(kTextBoxItem));
    ASSERT_TRUE(took("add a text box", kFront, before, 0.0005));
    text = changedBox(before, front).center();
  }
  {
    SCOPED_TRACE("a greeting typed into the text box");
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
    ASSERT_TRUE(took("type a greeting", kFront, front, 0.0005));
    EXPECT_TRUE(window.myTextEditor()->isHidden());
  }
  propertyEditor::propertyEditor* inspector = window.propsEditor();
  {
    SCOPED_TRACE("another font for the greeting, chosen in the inspector");
    selectAt(text);
    journey::clickSegment(window.tbPanelSwitcher(), kInspector);
    journey::wait(300);
    QComboBox* families = inspector->fontFamily();
    ASSERT_GT(families->count(), 1);
    const int other = families->currentIndex() == 0 ? 1 : 0;
    ASSERT_TRUE(journey::chooseInPopup(families, other));
    ASSERT_TRUE(took("change the font", kFront, front, 0.0005));
  }
  {
    SCOPED_TRACE("a larger size typed into the inspector");
    selectAt(text);
    QLineEdit* size = inspector->textSize()->tf();
    journey::clickOn(size);
    QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(size, "24");
    QTest::keyClick(size, Qt::Key_Return);
    ASSERT_TRUE(took("change the size", kFront, front, 0.0005));
  }
  {
    SCOPED_TRACE("a colour from the colour panel the text colour well opens");
    selectAt(text);
    journey::clickOn(inspector->textColor());
    QColorDialog* colours = nullptr;
    ASSERT_TRUE(journey::waitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QColorDialog*>(top); shown && shown->isVisible()) colours = shown;
          return colours != nullptr;
        },
        5000))
        << "the colour panel never showed";
    QWidget* basic = basicColours(*colours);
    ASSERT_NE(basic, nullptr);
    // The second of the first row: a dark red (the first is black).
    journey::clickAt(basic, QPoint(basic->width() * 3 / 16, basic->height() / 12));
    colours->close();
    ASSERT_TRUE(took("change the colour", kFront, front, 0.0005));
  }
  QRect clipart;
  {
    SCOPED_TRACE("a clip-art picture from the clip-art panel");
    journey::clickSegment(window.tbPanelSwitcher(), kClipartPanel);
    journey::wait(300);
    const QImage before = front;
    ASSERT_TRUE(journey::addFromClipartPanel(0));
    ASSERT_TRUE(took("add clip-art", kFront, before, 0.001));
    clipart = changedBox(before, front);
  }
  {
    SCOPED_TRACE("the shape made larger by its bottom right handle");
    const QRect handles = selectAt(shape.center());
    const QPoint corner(handles.right() - kHandleReach, handles.bottom() - kRotationHandleReach);
    journey::dragAcross(canvas, corner, corner + QPoint(40, 30));
    journey::wait(700);
    ASSERT_TRUE(took("resize the shape", kFront, front, 0.001));
  }
  {
    SCOPED_TRACE("the clip-art turned by its rotation handle");
    const QRect handles = selectAt(clipart.center());
    const QPoint knob(handles.center().x(), handles.bottom() - kRotationHandleReach + 1);
    journey::dragAcross(canvas, knob, knob + QPoint(60, -40));
    journey::wait(700);
    ASSERT_TRUE(took("rotate the clip-art", kFront, front, 0.001));
  }
  QImage inside;
  {
    SCOPED_TRACE("a balloon on the inside page");
    journey::clickSegment(window.tbPageSelector(), kInside);
    journey::wait(500);
    inside = pageShown();
    ASSERT_GT(journey::differingFraction(inside, front), 0.001) << "the inside page did not show";
    journey::clickSegment(window.tbPanelSwitcher(), kAddPanel);
    journey::wait(300);
    ASSERT_TRUE(journey::addFromAddPanel(kBalloonItem));
    ASSERT_TRUE(took("add a balloon inside", kInside, inside, 0.001));
  }
  int shownPage = kInside;
  const auto show = [&](int page) {
    if (page == shownPage) return;
    journey::clickSegment(window.tbPageSelector(), page);
    journey::wait(500);
    shownPage = page;
  };
  const size_t last = steps.size() - 1;
  for (size_t undone = 0; undone < 5; ++undone) {
    const Step& step = steps[last - undone];
    SCOPED_TRACE("undo: " + step.name);
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "EditUndo"));
    show(step.page);
    EXPECT_LT(journey::differingFraction(pageShown(), step.before), 0.0005);
  }
  for (size_t redone = 0; redone < 3; ++redone) {
    const Step& step = steps[last - 4 + redone];
    SCOPED_TRACE("redo: " + step.name);
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "EditRedo"));
    show(step.page);
    EXPECT_LT(journey::differingFraction(pageShown(), step.after), 0.0005);
  }
}
