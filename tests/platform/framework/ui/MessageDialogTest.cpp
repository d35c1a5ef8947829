// The modal message dialog: message, explanation and icon in one plain-text
// box with its default OK button, and the recorder that tests install.
#include "platform/framework/ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The call blocks in its own event loop until the box closes, so the checks are queued beforehand
// with a zero timer that fires inside that loop. The click at the end of the lambda closes the box
// and lets the call return.
TEST(MessageDialog, ShowsTheExplanationUnderTheMessageWithTheCautionIcon) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen = true;
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // The tags must come back as typed, since plain text shows them as characters and does not
    // turn them into bold.
    EXPECT_EQ(box->text().toStdString(), "An Error <b>occured</b>");
    EXPECT_EQ(box->informativeText().toStdString(), "file is NIL");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->button(QMessageBox::Ok)->click();
  });
  framework::ui::MessageDialog("An Error <b>occured</b>", "file is NIL", 1);
  // Guards against a lambda that never ran or stopped at its first assertion, in which case its
  // checks would have proved nothing.
  EXPECT_TRUE(seen);
}

TEST(MessageDialog, ARecorderTakesTheDialogsAndPutsThePreviousOneBack) {
  framework::ui::MessageDialogRecorder outer;
  {
    // The newest recorder takes the dialogs, so no box opens and the calls return at once. When
    // this scope ends, the outer one takes over again.
    framework::ui::MessageDialogRecorder inner;
    framework::ui::MessageDialog("one", "why", 1);
    ASSERT_EQ(inner.dialogs().size(), 1u);
    EXPECT_EQ(inner.dialogs()[0].explanation, "why");
    EXPECT_EQ(inner.dialogs()[0].icon, 1);
  }
  framework::ui::MessageDialog("two", "", 1);
  // A size of 1 also shows that "one" went to the inner recorder alone.
  ASSERT_EQ(outer.dialogs().size(), 1u);
  EXPECT_EQ(outer.dialogs()[0].message, "two");
}

namespace {

// Finds a button by its exact caption and gives null when there is none, so the comparisons with
// it fail if a caption is missing.
QPushButton* buttonCaptioned(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* button : box->buttons())
    if (button->text() == caption) return qobject_cast<QPushButton*>(button);
  return nullptr;
}

}  // namespace

// Each row opens a real box with three captions, presses one button from the queued lambda and
// compares the call's return value. Save must be the default and Cancel the one Escape stands for.
TEST(MessageDialog, TheAskingFormAnswersWhichOfItsThreeButtonsWasPressed) {
  struct Row {
    const char* name;
    const char* press;  // a caption, or "Escape"
    int32_t answer;
  };
  const Row rows[] = {
      {"the default button", "Save", framework::ui::MessageDialogActionButton},
      {"the alternate button", "Don't Save", framework::ui::MessageDialogAlternateButton},
      {"the cancel button", "Cancel", framework::ui::MessageDialogCancelButton},
      {"Escape", "Escape", framework::ui::MessageDialogCancelButton},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      seen = true;
      EXPECT_EQ(box->buttons().size(), 3);
      EXPECT_EQ(box->defaultButton(), buttonCaptioned(box, "Save"));
      EXPECT_EQ(box->escapeButton(), buttonCaptioned(box, "Cancel"));
      // The Escape row clicks the box's escape button and expects the same answer as Cancel. The
      // next test sends the real key.
      if (std::string(row.press) == "Escape")
        box->escapeButton()->click();
      else
        buttonCaptioned(box, row.press)->click();
    });
    framework::ui::MessageDialogContent content;
    content.message = "Do you want to save the changes?";
    content.actionCaption = "Save";
    content.cancelCaption = "Cancel";
    content.alternateCaption = "Don't Save";
    EXPECT_EQ(framework::ui::MessageDialogAsk(content), row.answer);
    EXPECT_TRUE(seen);
  }
}

TEST(MessageDialog, EscapeCanPressTheSafeDefaultOfADialogWithoutACancelButton) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen = true;
    // With no cancel caption there are just two buttons, so Escape has no cancel button to press.
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->defaultButton(), buttonCaptioned(box, "Keep"));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  framework::ui::MessageDialogContent content;
  content.message = "Close anyway?";
  content.actionCaption = "Keep";
  content.alternateCaption = "Close Anyway";
  // Makes Escape answer as the action button, here Keep, which leaves things as they are. The key
  // press therefore returns the action answer and not the alternate one.
  content.escapePressesAction = true;
  EXPECT_EQ(framework::ui::MessageDialogAsk(content), framework::ui::MessageDialogActionButton);
  EXPECT_TRUE(seen);
}

TEST(MessageDialog, ARecorderKeepsTheAlternateCaptionAndGivesItsAnswer) {
  framework::ui::MessageDialogRecorder recorder;
  // Queues the answer the recorder gives in place of the user. It has to be set before the call,
  // which returns without showing a box.
  recorder.answerWith({framework::ui::MessageDialogAlternateButton});
  framework::ui::MessageDialogContent content;
  content.message = "Close?";
  content.cancelCaption = "Cancel";
  content.alternateCaption = "Don't Save";
  EXPECT_EQ(framework::ui::MessageDialogAsk(content), framework::ui::MessageDialogAlternateButton);
  ASSERT_EQ(recorder.dialogs().size(), 1u);
  EXPECT_EQ(recorder.dialogs()[0].alternateCaption, "Don't Save");
}
