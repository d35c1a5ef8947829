// The rename sheet: what it proposes, how typing and pasting are cleaned,
// when its action button can be used, and what each button answers.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "library/renameWindow.h"
#include "tests/library/shelf/ShelfFixture.h"

namespace {

using renameWindow::renameWindow;

// One run of a sheet: the name it opens with, which flow it is in, what the user does, and what
// showWith must return. Cancelling returns the proposed name in the rename flow and an empty
// string in the duplicate flow.
struct row {
  const char* name;
  std::string proposed;
  bool duplicate;
  std::function<void(renameWindow&)> act;  // ends by closing the sheet
  std::string expect;
};

// Sends real key events, so a selected text is replaced by the first key. Press End beforehand to
// add to the name instead.
void typeInto(renameWindow& sheet, const char* keys) { QTest::keyClicks(sheet.nameField(), keys); }
void key(renameWindow& sheet, Qt::Key k) { QTest::keyClick(sheet.nameField(), k); }

TEST(RenameWindow, EditsAndAnswers) {
  const std::vector<row> rows = {
      {"opens with the name selected and the button disabled", "Card", false,
       [](renameWindow& sheet) {
         EXPECT_EQ(sheet.nameField()->selectedText().toStdString(), "Card");
         EXPECT_FALSE(sheet.actionButton()->isEnabled());
         EXPECT_EQ(sheet.actionButton()->caption(), "Rename");
         key(sheet, Qt::Key_Return);  // pressed only while enabled
         EXPECT_TRUE(sheet.isVisible());
         key(sheet, Qt::Key_Escape);
       },
       "Card"},
      {"a character added enables, removed again disables", "Card", false,
       [](renameWindow& sheet) {
         // Drops the selection the sheet opens with, so that x gives "Cardx" and Backspace leads
         // back to "Card".
         key(sheet, Qt::Key_End);
         typeInto(sheet, "x");
         EXPECT_TRUE(sheet.actionButton()->isEnabled());
         key(sheet, Qt::Key_Backspace);
         EXPECT_FALSE(sheet.actionButton()->isEnabled());
         sheet.cancelButton()->push();
       },
       "Card"},
      {"letter case only, blanks only and nothing stay disabled", "Card", false,
       [](renameWindow& sheet) {
         for (const char* text : {"CARD", "   ", ""}) {
           sheet.nameField()->setText(text);
           EXPECT_FALSE(sheet.actionButton()->isEnabled()) << text;
         }
         sheet.cancelButton()->push();
       },
       "Card"},
      {"typed colons and slashes become hyphens", "Card", false,
       [](renameWindow& sheet) {
         // The proposed "Card" is still selected and is replaced as a whole, so nothing of it is
         // left in the result.
         typeInto(sheet, "a:b/c");
         EXPECT_EQ(sheet.nameField()->text(), "a-b-c");
         key(sheet, Qt::Key_Return);
       },
       "a-b-c"},
      {"pasted text is cleaned", "Card", false,
       [](renameWindow& sheet) {
         // Colon and slash become hyphens, the line break is dropped without a substitute and the
         // blanks at the end go: "a:b/c", a line break and "d" give "a-b-cd".
         QApplication::clipboard()->setText("a:b/c\r\nd  ");
         sheet.nameField()->paste();
         sheet.actionButton()->push();
       },
       "a-b-cd"},
      {"Cancel in the duplicate flow answers nothing", "Card Copy", true,
       [](renameWindow& sheet) {
         EXPECT_TRUE(sheet.actionButton()->isEnabled());
         key(sheet, Qt::Key_Escape);
       },
       ""},
      {"the duplicate flow stays enabled when emptied", "Card Copy", true,
       [](renameWindow& sheet) {
         sheet.nameField()->setText("");
         EXPECT_TRUE(sheet.actionButton()->isEnabled());
         // The answer is the same empty string as after Cancel, so a caller can't tell the two
         // apart.
         sheet.actionButton()->push();
       },
       ""},
      {"a proposal holding a colon enables after any edit", "a:b", false,
       [](renameWindow& sheet) {
         EXPECT_FALSE(sheet.actionButton()->isEnabled());
         key(sheet, Qt::Key_End);
         typeInto(sheet, "x");
         // The added x is gone again, but the edit has left the cleaned "a-b" in the field. That
         // differs from the proposed "a:b", so the button is enabled.
         key(sheet, Qt::Key_Backspace);
         EXPECT_TRUE(sheet.actionButton()->isEnabled());
         sheet.actionButton()->push();
       },
       "a-b"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new sheet for each row, so that no caption, text or flag carries over.
    renameWindow sheet;
    EXPECT_FALSE(sheet.isVisible());
    // Set before showing, since the button's first state already depends on it.
    sheet.disableNameComparison = r.duplicate;
    if (r.duplicate) sheet.actionButton()->setCaption("Duplicate");
    bool acted = false;
    // showWith returns only when the sheet is closed, so the row's steps are queued first and run
    // from the event loop while the sheet is open.
    QTimer::singleShot(0, [&] {
      r.act(sheet);
      acted = true;
      if (sheet.isVisible()) sheet.close();  // a row that failed to close it
    });
    EXPECT_EQ(sheet.showWith(nullptr, r.proposed), r.expect);
    // Guards against a sheet that returns the expected text without the steps having run.
    EXPECT_TRUE(acted);
  }
}

TEST(RenameWindow, LayoutAndCleaning) {
  renameWindow sheet;
  // The field fills the width between margins of 20: 20 + 418 + 20 = 458.
  EXPECT_EQ(sheet.width(), 458);
  EXPECT_EQ(sheet.height(), 98);
  EXPECT_EQ(sheet.nameField()->left(), 20);
  EXPECT_EQ(sheet.nameField()->top(), 20);
  EXPECT_EQ(sheet.nameField()->width(), 418);
  EXPECT_EQ(sheet.cancelButton()->left(), 266);
  EXPECT_EQ(sheet.actionButton()->left(), 358);
  EXPECT_EQ(sheet.actionButton()->top(), 58);
  EXPECT_EQ(sheet.nameField()->placeholderText().toStdString(), "File Name");
  sheet.show();
  sheet.resize(600, 140);
  // The new size takes effect through events, so they are processed before measuring.
  QApplication::processEvents();
  // The sheet grows by 142 and 42. The field widens by 142 to 560, while the button keeps its
  // distance to the right and lower edges: 358 + 142 = 500 and 58 + 42 = 100.
  EXPECT_EQ(sheet.nameField()->width(), 560);
  EXPECT_EQ(sheet.actionButton()->left(), 500);
  EXPECT_EQ(sheet.actionButton()->top(), 100);
  EXPECT_EQ(::renameWindow::cleanName(" \tx:y/z\r\n "), "x-y-z");
}

}  // namespace
