// The modal message dialog: message, explanation and icon in one plain-text
// box with its default OK button, and the recorder that tests install.
#include "platform/framework/ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

TEST(MessageDialog, ShowsTheExplanationUnderTheMessageWithTheCautionIcon) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen = true;
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text().toStdString(), "An Error <b>occured</b>");
    EXPECT_EQ(box->informativeText().toStdString(), "file is NIL");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->button(QMessageBox::Ok)->click();
  });
  framework::ui::MessageDialog("An Error <b>occured</b>", "file is NIL", 1);
  EXPECT_TRUE(seen);
}

TEST(MessageDialog, ARecorderTakesTheDialogsAndPutsThePreviousOneBack) {
  framework::ui::MessageDialogRecorder outer;
  {
    framework::ui::MessageDialogRecorder inner;
    framework::ui::MessageDialog("one", "why", 1);
    ASSERT_EQ(inner.dialogs().size(), 1u);
    EXPECT_EQ(inner.dialogs()[0].explanation, "why");
    EXPECT_EQ(inner.dialogs()[0].icon, 1);
  }
  framework::ui::MessageDialog("two", "", 1);
  ASSERT_EQ(outer.dialogs().size(), 1u);
  EXPECT_EQ(outer.dialogs()[0].message, "two");
}
