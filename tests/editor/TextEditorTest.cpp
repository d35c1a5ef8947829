// The in-place text editor over a text element, and the text area it
// stands on.
#include "editor/textEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "graphics/CGColor.h"
#include "platform/native/NSScrollView.h"
#include "platform/runtime/Registry.h"
#include "tests/editor/EditorFixtures.h"

using editor_fixtures::editorSetup;

namespace {

// A text element on the page with the host's engine, and the editor over it
// as the main window places it.
struct textSetup : editorSetup {
  // The element must have the undo engine before the field opens it: closing records the text
  // change through the element's engine. The orphan test below shows the other case, where an
  // element without an engine still gets its text but leaves no record.
  textSetup() {
    element = add<pageLayout::textElement>(100, 100, 200, 80);
    element->Text("Happy\rBirthday");
    element->Size(24);
    element->undoEngine(host.engine);
  }
  // Kept here as well as on the page, so a test can compare it with the element the field holds
  // while it is open.
  std::shared_ptr<pageLayout::textElement> element;
  pageLayout::textEditor field;
};

framework::Color colour(uint8_t r, uint8_t g, uint8_t b) { return framework::Color::rgb(r, g, b); }

TEST(textEditor, OpeningAndClosingRecordsOneChangeAndUndoRestoresTheText) {
  textSetup s;
  s.field.setTextElement(s.element, 1);
  EXPECT_TRUE(s.element->hidden);
  EXPECT_EQ(s.field.text(), "Happy\nBirthday") << "CR opens as a line break";
  // Start 0 together with a length equal to the text's means the first key typed replaces
  // everything.
  EXPECT_EQ(s.field.selStart(), 0);
  EXPECT_EQ(s.field.selLength(), s.field.length()) << "the whole text is selected";
  s.field.setText("Happy\nNew Year");
  s.field.hideTextArea();
  EXPECT_FALSE(s.element->hidden);
  EXPECT_FALSE(s.field.myTextElement);
  EXPECT_EQ(s.element->Text().toUTF8(), "Happy\rNew Year") << "committed with CR";
  // One record for the whole edit, however much the text changed. A record for each change of the
  // field would make a single Undo bring back only part of the old text.
  ASSERT_EQ(s.host.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.host.engine->undoStack.back()->caption.toUTF8(), "Change the text");
  s.host.engine->Undo();
  EXPECT_EQ(s.element->Text().toUTF8(), "Happy\rBirthday");

  // Opening the element a second time checks that the first close left the field reusable. The
  // stack is back to empty after the Undo, so the size of 1 below counts this second close alone.
  s.field.setTextElement(s.element, 1);
  s.field.hideTextArea();
  EXPECT_EQ(s.host.engine->undoStack.size(), 1u) << "one record a close, also without typing";
  EXPECT_EQ(s.element->Text().toUTF8(), "Happy\rBirthday");
}

// The stored form is normalised twice: to LF for the field and to CR on the close. An element
// saved with LF or CRLF therefore ends up with CR even when nobody types.
TEST(textEditor, LineBreaksOfEveryFormOpenAsOneAndCommitAsCR) {
  struct Row {
    const char* name;
    const char* stored;
    const char* shown;
  };
  // CRLF must collapse into one break: the four stored characters of "a\r\nb" show as three.
  // Turning CR and LF into a break each would show an empty line between a and b.
  const Row rows[] = {{"CR", "a\rb", "a\nb"}, {"LF", "a\nb", "a\nb"}, {"CRLF", "a\r\nb", "a\nb"}, {"empty", "", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    textSetup s;
    s.element->Text(row.stored);
    s.field.setTextElement(s.element, 1);
    EXPECT_EQ(s.field.text(), row.shown);
    EXPECT_EQ(s.field.selLength(), s.field.length());
    s.field.hideTextArea();
    // The expected commit is derived from the shown text, not from the stored one: "a\nb" becomes
    // "a\rb" for the first three rows, and the empty row stays empty.
    std::string committed = row.shown;
    std::replace(committed.begin(), committed.end(), '\n', '\r');
    EXPECT_EQ(s.element->Text().toUTF8(), committed);
  }
}

TEST(textEditor, TheBackgroundFollowsTheTextsBrightness) {
  struct Row {
    const char* name;
    framework::Color text;
    framework::Color background;
  };
  const framework::Color black = colour(0, 0, 0), white = colour(255, 255, 255);
  // The brightness is the largest channel over 255, and only above 0.8 does the background turn
  // black. 204 / 255 is exactly 0.8 and still gives white; 205 / 255 is about 0.804 and gives
  // black. The two reds also tell this measure from a weighted grey, which would rate both as
  // dark.
  const Row rows[] = {
      {"white", white, black},
      {"yellow (value 1.0)", colour(255, 255, 0), black},
      {"black", black, white},
      {"value exactly 0.8", colour(204, 0, 0), white},
      {"value just above 0.8", colour(205, 0, 0), black},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pageLayout::textEditor::backgroundFor(row.text), row.background);
  }
  textSetup s;
  // The element's fill colour is the colour of its text, so a white fill has to open on a black
  // background.
  s.element->fillColor(CGColor::RGB(1, 1, 1, 1));
  s.field.setTextElement(s.element, 1);
  EXPECT_EQ(s.field.backgroundColor(), black);
  s.field.forceTextColor(black);
  EXPECT_EQ(s.field.backgroundColor(), white) << "recomputed with the colour";
}

TEST(textEditor, SizesFollowTheScaleAndInspectorChangesKeepTheSelection) {
  textSetup s;
  // The field shows the element's size times the scale: 24 * 0.5 = 12.
  s.field.setTextElement(s.element, 0.5);
  EXPECT_FLOAT_EQ(s.field.defaultTextSize(), 12);
  EXPECT_FLOAT_EQ(s.field.selTextSize(), 12);
  // Start 3 and length 4 take "py", the line break and "B", so the selection runs over two lines
  // while the font changes.
  s.field.setSelStart(3);
  s.field.setSelLength(4);
  // The forced size is taken as it is and not multiplied by the scale again: 15 stays 15 although
  // the field was opened at 0.5.
  s.field.forceTextSize(15);
  EXPECT_FLOAT_EQ(s.field.defaultTextSize(), 15);
  s.field.forceTextFont("DejaVu Sans");
  s.field.forceTextColor(colour(10, 20, 30));
  EXPECT_EQ(s.field.selStart(), 3);
  EXPECT_EQ(s.field.selLength(), 4);
  EXPECT_FLOAT_EQ(s.field.selTextSize(), 15);
  EXPECT_EQ(s.field.selTextFontFamily(), "DejaVu Sans");
  EXPECT_EQ(s.field.selTextColor(), colour(10, 20, 30));
}

TEST(textEditor, ClosingWithoutAnElementOrWithoutAnUndoEngineStillEndsCleanly) {
  textSetup s;
  // Shown without setTextElement, the field has no text to commit; the close only has to hide it
  // and leave the undo stack alone.
  s.field.show();
  s.field.hideTextArea();
  EXPECT_FALSE(s.field.isVisible());
  EXPECT_TRUE(s.host.engine->undoStack.empty());

  // This element is on no page and was given no undo engine, so the commit has to work without a
  // place to record it.
  auto orphan = std::make_shared<pageLayout::textElement>();
  orphan->Text("old");
  s.field.setTextElement(orphan, 1);
  s.field.setText("new");
  s.field.hideTextArea();
  EXPECT_EQ(orphan->Text().toUTF8(), "new");
  EXPECT_FALSE(orphan->hidden);
}

TEST(textEditor, TheFieldIsSetUpAsTheMainWindowUsesIt) {
  pageLayout::textEditor field;
  EXPECT_FALSE(field.isVisible());
  EXPECT_TRUE(field.hasBorder());
  EXPECT_TRUE(field.tabChangesFocus());
  EXPECT_TRUE(field.styled());
  EXPECT_FALSE(field.readOnly());
  EXPECT_EQ(field.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(field.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(field.spellChecking());
  EXPECT_TRUE(field.misspelled("Helo")) << "the English dictionary of the package list";
  EXPECT_FALSE(field.misspelled("Hello"));
}

TEST(textEditor, ReturnTypesABreakAndTabMovesTheFocusWithoutCommitting) {
  textSetup s;
  QWidget window;
  // The window owns both children and deletes them. It is declared after s, so it is destroyed
  // first and the field goes while the element still exists.
  auto* field = new pageLayout::textEditor(&window);
  auto* next = new QWidget(&window);
  // A plain QWidget takes no focus by default; without this policy Tab would have no widget to
  // move to.
  next->setFocusPolicy(Qt::StrongFocus);
  window.show();
  field->setTextElement(s.element, 1);
  field->show();
  field->setFocus();
  // Lets the show and focus events arrive before the keys are sent.
  QApplication::processEvents();
  // The field opened with its whole text selected, so "Hi" replaces "Happy\nBirthday" and is not
  // put in front of it.
  QTest::keyClicks(field, "Hi");
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClicks(field, "you");
  EXPECT_EQ(field->text(), "Hi\nyou");
  QTest::keyClick(field, Qt::Key_Tab);
  // Losing the focus must not close the field: it stays visible, keeps its element and leaves the
  // commit to hideTextArea.
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->myTextElement, s.element);
  EXPECT_TRUE(s.host.engine->undoStack.empty()) << "nothing recorded before the close";
  field->hideTextArea();
  EXPECT_EQ(s.element->Text().toUTF8(), "Hi\ryou");
}

// Dark pixels of the rendered editor inside the rectangle.
int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
  // area has to lie within the image, since pixel() needs valid coordinates.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  return dark;
}

TEST(textEditor, AUserDoubleClicksATextBoxTypesAndClicksAwayToCommit) {
  editorSetup s;
  auto text = s.add<pageLayout::textElement>(100, 100, 200, 60);
  text->Text("Old words");
  auto* field = new pageLayout::textEditor(&s.editor);
  s.host.field = field;
  s.host.editor = &s.editor;
  s.bind();
  const QRect box(110, 110, 200, 60);  // the page's origin at (10, 10), scale 1
  // (210, 140) is the middle of the box: 110 + 200 / 2 and 110 + 60 / 2.
  ASSERT_TRUE(s.click(210, 140));
  // Waiting twice the double-click time keeps this first click from pairing with the next one. The
  // two clicks after it are one tick apart and form the double click.
  s.input.advance(CoreFoundation::DoubleClickTime() * 2);
  s.click(210, 140);
  s.input.advance(1);
  s.click(210, 140);
  ASSERT_TRUE(field->isVisible());
  EXPECT_EQ(field->geometry(), box);
  EXPECT_TRUE(text->hidden);
  QTest::keyClicks(field, "Hooray");
  EXPECT_EQ(field->text(), "Hooray") << "typing replaces the selected text";
  s.editor.grab().save(QDir::tempPath() + "/merrowick-editor-typing.png");  // for review
  EXPECT_TRUE(s.host.engine->undoStack.empty());

  // The box ends at y 170, so a click at y 500 misses the text element, and that closes the field.
  s.click(300, 500);  // empty page
  EXPECT_FALSE(field->isVisible());
  EXPECT_FALSE(text->hidden);
  ASSERT_EQ(s.host.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.host.engine->undoStack.back()->caption.toUTF8(), "Change the text");
  EXPECT_EQ(text->Text().toUTF8(), "Hooray");
  // The text is saved one level down, in the "elementSettings" dictionary, and not beside the
  // shared keys.
  const auto saved =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(text->settings(), "elementSettings", nullptr));
  ASSERT_TRUE(saved);
  EXPECT_EQ(CoreFoundation::Value(saved, "text", framework::Variant()).utf8(), "Hooray");
  const QImage shown = s.render();
  shown.save(QDir::tempPath() + "/merrowick-editor-typed-text.png");  // for review
  EXPECT_GT(darkPixels(shown, box), 20) << "the canvas draws the typed text where the field was";
}

// The rows of the rendered editor inside the rectangle that hold dark pixels.
int darkRows(const QImage& image, const QRect& area) {
  int rows = 0;
  // Each row is passed on as a rectangle one pixel high; the comparison adds 1 for a row with dark
  // pixels, however many it has.
  for (int y = area.top(); y <= area.bottom(); ++y)
    rows += darkPixels(image, QRect(area.left(), y, area.width(), 1)) > 0;
  return rows;
}

TEST(textEditor, ACommittedCarriageReturnLaysOutAsALineBreak) {
  const QRect box(110, 110, 200, 100);
  // Rows counted for the one-line text. The loop must run that text first, because the second one
  // is measured against it.
  int oneLine = 0;
  for (const char* typed : {"Hi you", "Hi\nyou"}) {
    SCOPED_TRACE(typed);
    editorSetup s;
    auto text = s.add<pageLayout::textElement>(100, 100, 200, 100);
    text->undoEngine(s.host.engine);
    pageLayout::textEditor field;
    field.setTextElement(text, 1);
    field.setText(typed);
    // Closing writes the text with CR and unhides the element; both must happen before the
    // rendering below.
    field.hideTextArea();
    s.bind();
    const int rows = darkRows(s.render(), box);
    // Zero stands for "not measured yet". With 20 rows for one line, for example, the second text
    // would need more than 30.
    if (!oneLine)
      oneLine = rows;
    else
      EXPECT_GT(rows, oneLine * 3 / 2) << "two lines stand taller than one";
  }
}

TEST(textEditor, AddingAnElementWhileTheFieldIsOpenCommitsTheTextFirst) {
  editorSetup s;
  auto text = s.add<pageLayout::textElement>(100, 100, 200, 60);
  auto* field = new pageLayout::textEditor(&s.editor);
  s.host.field = field;
  s.host.editor = &s.editor;
  s.bind();
  text->undoEngine(s.host.engine);
  s.host.showTextEditor(text, CoreGraphics::makeRect(110, 110, 200, 60), 1);
  // Nothing closes the field by hand here; adding the square has to do it. The caption is the
  // prefix "Add " followed by the new element's title.
  s.editor.addItemToSelectedPage(std::make_shared<pageLayout::squarePiece>(), true, "Add ");
  // The order matters for Undo, which takes the newest record first: the rectangle goes, then the
  // text change.
  ASSERT_EQ(s.host.engine->undoStack.size(), 2u);
  EXPECT_EQ(s.host.engine->undoStack[0]->caption.toUTF8(), "Change the text");
  EXPECT_EQ(s.host.engine->undoStack[1]->caption.toUTF8(), "Add Rectangle");
  EXPECT_FALSE(field->isVisible());
}

TEST(textEditor, TheTextViewKeepsTheFontPanelSwitchAndNothingElseChanges) {
  pageLayout::textEditor field;
  native::NSScrollView* scroll = field.scrollView();
  ASSERT_TRUE(scroll);
  native::Object* textView = native::guardedSend(scroll, "documentView").object();
  ASSERT_TRUE(textView);
  EXPECT_TRUE(native::guardedSend(textView, "usesFontPanel").boolValue());
  // The colon belongs to the selector's name and stands for its one argument. Reading the switch
  // back shows that the view stores the value and does not just answer true.
  native::guardedSend(textView, "setUsesFontPanel:", {false});
  EXPECT_FALSE(native::guardedSend(textView, "usesFontPanel").boolValue());
}

}  // namespace
