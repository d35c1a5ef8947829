// The card editor's events on the real window: the in-place text field
// over a text box (placed in window points, upright, at the preview
// scale, committed once with its undo step), the inspector following the
// selection and drags, the page selector following the shown page, and
// the text field's font-panel switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/textCoreElement.h"
#include "inspector/propertyEditor.h"
#include "model/elementFactory.h"
#include "model/selectedPiece.h"
#include "platform/native/NSScrollView.h"
#include "platform/runtime/Registry.h"
#include "tests/app/MainWindowProbe.h"

namespace {

using main_window_probe::windowSetup;

// Drives the card editor's host interface on a window and checks the in-place text field, the
// inspector, the page selector and the undo stack. SetUp opens a card and puts one text element on
// its front page; host() is the window seen through the interface on which the editor raises its
// events, and field() is the overlay those events open and close. A test either calls host() with
// a box and scale of its own, or sends mouse events to the canvas and lets the editor raise the
// events. Tests that depend on focus, painting or canvas points call s.show() first.
class MainWindowEditorEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.openCard();
    text = std::dynamic_pointer_cast<pageLayout::textCoreElement>(
        pageLayout::createElementWithTypeID("pageLayout.textElement"));
    // The box spans x 100 to 300 and y 300 to 380, so its centre is (200, 340). The double-click
    // test builds its expected rectangle from these numbers.
    text->setSizeFromRect(CoreGraphics::makeRect(100, 300, 200, 80));
    text->Text("Hello");
    text->Size(24);
    s.front()->addElement(text);
    // The commit test counts steps on this same engine's stack, so the element has to record there
    // and not in an engine of its own.
    text->undoEngine(s.engine());
  }
  pageLayout::cardEditorHost& host() { return *s.window; }
  mainWindow::mainTextEditor* field() { return s.window->myTextEditor(); }
  // The field's rectangle in the window's content points.
  QRect fieldInWindow() {
    // mapTo needs the central widget to be an ancestor of the field. Measuring from the content,
    // not the window, lets a box be compared with the editor's top simply added.
    QWidget* f = field();
    return QRect(f->mapTo(s.window->centralWidget(), QPoint(0, 0)), f->size());
  }
  void select(const pageLayout::elementPtr& e) { s.front()->selectItem(e); }
  size_t undoCount() { return s.engine()->undoStack.size(); }

  windowSetup s;
  std::shared_ptr<pageLayout::textCoreElement> text;
};

TEST_F(MainWindowEditorEventsTest, TheFieldLiesOverTheBoxInWindowPointsAtTheScale) {
  s.show();
  struct placement {
    const char* name;
    int32_t editorTop;
    CoreGraphics::rect box;
    QRect expected;
  };
  // The box comes in the editor's coordinates, so the expected y is the editor's top plus the
  // box's y: 40 + 50 = 90. Fractions are cut, not rounded: 100.9 gives 100, 40 + 50.5 gives 90,
  // and a width of 200.7 gives 200.
  const placement table[] = {
      {"editor lower down", 40, {100.0f, 50.0f, 200.0f, 80.0f}, QRect(100, 90, 200, 80)},
      {"fractions truncate", 40, {100.9f, 50.5f, 200.7f, 80.2f}, QRect(100, 90, 200, 80)},
      {"editor at the top", 0, {12.0f, 5.0f, 40.0f, 30.0f}, QRect(12, 5, 40, 30)},
  };
  for (const placement& p : table) {
    SCOPED_TRACE(p.name);
    s.window->myEditor()->setTop(p.editorTop);
    host().showTextEditor(text, p.box, 0.5);
    EXPECT_EQ(fieldInWindow(), p.expected);
    EXPECT_TRUE(host().textEditorVisible());
    EXPECT_EQ(s.window->focusWidget(), field()) << "the field takes the keyboard focus";
    EXPECT_FLOAT_EQ(field()->selTextSize(), 12.0f) << "size 24 at scale 0.5";
    // The scale belongs to the field alone. If the scaled 12 were written back to the element,
    // opening the field would change the card.
    EXPECT_FLOAT_EQ(text->Size(), 24.0f);
    EXPECT_TRUE(text->hidden);
    // Closes the field so that the next row opens it anew, with the editor's new top, and does not
    // find it already shown.
    host().hideTextEditor();
  }
}

// A double click on a turned text box opens the field upright over the
// box the element has before its rotation, centred on its centre.
TEST_F(MainWindowEditorEventsTest, ADoubleClickOpensAnUprightFieldOverATurnedTextBox) {
  text->rotation(30);
  s.show();
  QWidget* canvas = s.window->myEditor()->widget();
  const QPoint at = s.onCanvas(text);
  // This click is kept out of the pair by waiting twice the double-click time after it. The next
  // two are one tick apart and make the double click.
  QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
  s.input.advance(CoreFoundation::DoubleClickTime() * 2);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
  s.input.advance(1);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
  ASSERT_TRUE(host().textEditorVisible());
  const double scale = s.window->myEditor()->previewScale();
  const CoreGraphics::pointPtr& origin = s.front()->drawOffSet;
  const double width = 200 * scale;
  const double height = 80 * scale;
  // The element's centre, scaled and shifted by the page's drawing offset, less half the scaled
  // size. With scale 0.5 and no offset that is x = 100 - 50 = 50 and y = 170 - 20 = 150, for a
  // field of 100 by 40. The 30 degrees appear nowhere in it.
  const QRect expected(int(origin->X + 200 * scale - width / 2), int(origin->Y + 340 * scale - height / 2), int(width),
                       int(height));
  const QRect shown = fieldInWindow();
  EXPECT_EQ(shown.topLeft(), expected.topLeft());
  // The editor sizes the box in single precision.
  EXPECT_NEAR(shown.width(), expected.width(), 1);
  EXPECT_NEAR(shown.height(), expected.height(), 1);
  EXPECT_EQ(field()->myTextElement, text);
}

TEST_F(MainWindowEditorEventsTest, ClosingTheFieldCommitsOnceAndGivesTheFocusBack) {
  s.show();
  struct closing {
    const char* name;
    bool withElement;
    const char* typed;  // nil: closed without typing
    const char* textAfter;
    size_t steps;
  };
  // An untouched field still records one step, because the commit hangs on there being an element
  // and not on a changed text. Without an element nothing is recorded.
  const closing table[] = {
      {"typed", true, "Happy birthday", "Happy birthday", 1},
      {"untouched", true, nullptr, "Hello", 1},
      {"no element", false, nullptr, "Hello", 0},
  };
  for (const closing& c : table) {
    SCOPED_TRACE(c.name);
    // The typed row leaves its text in the element, so it is put back here. The undo count is
    // taken afterwards, which keeps a step recorded by this assignment out of the comparison.
    text->Text("Hello");
    const size_t before = undoCount();
    host().showTextEditor(c.withElement ? text : nullptr, CoreGraphics::rect{100, 50, 200, 80}, 1.0);
    if (c.typed) {
      // Emptied first so that the keys replace "Hello". The fourteen key clicks that follow must
      // still end up as a single undo step.
      field()->setText("");
      QTest::keyClicks(field(), c.typed);
    }
    host().hideTextEditor();
    EXPECT_FALSE(host().textEditorVisible());
    EXPECT_EQ(text->Text().toUTF8(), c.textAfter);
    EXPECT_FALSE(text->hidden);
    // Asserted, not just expected: the next check reads the last entry of the stack, which must
    // exist.
    ASSERT_EQ(undoCount(), before + c.steps);
    if (c.steps) {
      EXPECT_EQ(s.engine()->undoStack.back()->caption.toUTF8(), "Change the text");
    }
    EXPECT_EQ(s.window->focusWidget(), s.window->myEditor()->widget());
    // Closing lets go of the element, so a second hide has nothing left to commit, as in the row
    // without an element.
    EXPECT_FALSE(field()->myTextElement);
  }
}

// Over white text the field turns black, and the text stays white: the
// field's picture is saved for review.
TEST_F(MainWindowEditorEventsTest, OverWhiteTextTheFieldIsBlackWithWhiteText) {
  s.show();
  text->fillColor(CGColor::RGB(1, 1, 1, 1));
  text->Text("WWWW");
  host().showTextEditor(text, CoreGraphics::rect{100, 50, 200, 80}, 1.0);
  // Lets pending layout and paint events run before the field's picture is taken.
  QApplication::processEvents();
  field()->setSelLength(0);  // the selection would tint the text
  const QImage picture = field()->grab().toImage();
  const std::string folder = std::string(MERROWICK_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(folder);
  picture.save(QString::fromStdString(folder + "/text-field-white-text.png"));
  int black = 0;
  int white = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      // The two limits leave a gap between them, so the grey edges of smoothed letters count as
      // neither black nor white. Each comparison adds 0 or 1.
      const QColor c = picture.pixelColor(x, y);
      black += c.value() < 30;
      white += c.value() > 225 && c.saturation() < 30;
    }
  EXPECT_GT(black, picture.width() * picture.height() / 2) << "a black field";
  EXPECT_GT(white, 20) << "white text pixels";
  host().hideTextEditor();
}

TEST_F(MainWindowEditorEventsTest, TheInspectorShowsTheSelectionAndSwitchesToItOnlyFromAnotherPanel) {
  using mode = mainWindow::mainWindow::windowDisplayMode;
  struct showing {
    const char* name;
    int32_t panelSegment;  // 0 Add (mode 1), 2 Edit (mode 4)
    bool selectSomething;
    bool switches;
  };
  const showing table[] = {
      {"from the Add panel", 0, true, true},
      {"from the Edit panel", 2, true, false},
      {"nothing selected", 0, false, true},
  };
  for (const showing& c : table) {
    SCOPED_TRACE(c.name);
    s.window->calls.clear();
    tarnwell::setListindex(s.window->tbPanelSwitcher(), c.panelSegment);
    // Drops the selection of the row before; otherwise the last row would still find rectangle 1
    // selected.
    s.card->selItem = nullptr;
    if (c.selectSomething) select(s.rectangle(1));
    host().showElementEditor();
    // A null element in the inspector stands for the card options, which is what an empty
    // selection has to give.
    EXPECT_EQ(s.window->propsEditor()->myElement(), c.selectSomething ? s.rectangle(1) : nullptr);
    EXPECT_EQ(s.window->count("setDisplayMode " + std::to_string(mode::editorWithInspector) + " animated"),
              c.switches ? 1u : 0u);
  }
  s.window->calls.clear();
  tarnwell::setListindex(s.window->tbPanelSwitcher(), 0);
  select(s.rectangle(1));
  host().showElementEditor();
  host().hideElementEditor();
  EXPECT_EQ(s.window->propsEditor()->myElement(), nullptr) << "the card options";
  // The one entry comes from showElementEditor, called with the Add panel chosen. A second entry
  // would mean that hiding had switched the face as well.
  EXPECT_EQ(s.window->count("setDisplayMode 4 animated"), 1u) << "hiding switches nothing";
}

TEST_F(MainWindowEditorEventsTest, WithNoPageShownTheInspectorShowsTheCardOptionsInTheEditPanel) {
  // No card is opened here, so the editor has no page from which a selection could be read. The
  // event must cope with that and still end in the Edit panel.
  windowSetup bare;  // a window whose editor has no card
  pageLayout::cardEditorHost& h = *bare.window;
  h.showElementEditor();
  EXPECT_EQ(bare.window->propsEditor()->myElement(), nullptr);
  EXPECT_EQ(bare.window->count("setDisplayMode 4 animated"), 1u);
}

TEST_F(MainWindowEditorEventsTest, ThePageSelectorFollowsTheShownPage) {
  // Here the editor raises the page event itself. The direct changedPage call further down moves
  // the selector without touching the editor's page.
  s.window->myEditor()->SelectPage(3);
  EXPECT_EQ(tarnwell::listindex(s.window->tbPageSelector()), 3);
  EXPECT_EQ(tarnwell::segmentLabel(s.window->tbPageSelector(), 3).toUTF8(), "Back");
  host().changedPage(1);
  EXPECT_EQ(tarnwell::listindex(s.window->tbPageSelector()), 1);
}

TEST_F(MainWindowEditorEventsTest, ADragRefillsThePositionFields) {
  s.show();
  const pageLayout::elementPtr moved = s.rectangle(2);
  QWidget* canvas = s.window->myEditor()->widget();
  const QPoint from = s.onCanvas(moved);
  // The simulated button state is separate from the Qt events, so it is set before the press and
  // cleared before the release to keep the two in step.
  s.input->button = true;
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  ASSERT_EQ(s.window->propsEditor()->myElement(), moved) << "the press showed it in the inspector";
  // Read after the press, since the inspector holds the dragged element only from then on.
  const double leftBefore = s.window->propsEditor()->shapeRectLeft()->multipliedValue();
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(canvas, from + QPoint(10 * step, 0));
  // Read before the release: the four moves add up to 40 pixels, and only a refill during the drag
  // can show them here.
  const double leftDuring = s.window->propsEditor()->shapeRectLeft()->multipliedValue();
  s.input->button = false;
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(40, 0));
  EXPECT_GT(leftDuring, leftBefore + 1) << "refilled while dragging";
  EXPECT_NEAR(leftDuring, moved->topLeft->X, 0.1) << "as the field shows it";
}

TEST_F(MainWindowEditorEventsTest, TheFieldsOpenTurnsItsFontPanelSwitchOff) {
  s.show();
  host().showTextEditor(text, CoreGraphics::rect{100, 50, 200, 80}, 1.0);
  QApplication::processEvents();
  native::Object* textView = native::guardedSend(field()->scrollView(), "documentView").object();
  // Stops the test if the scroll view has no text view, since the next call sends a message to it.
  ASSERT_TRUE(textView);
  EXPECT_FALSE(native::guardedSend(textView, "usesFontPanel").boolValue());
  host().hideTextEditor();
}

}  // namespace
