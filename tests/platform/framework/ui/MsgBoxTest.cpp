// The framework's plain message box: plain text, one OK button,
// application-modal, and the recorder that tests install instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/framework/ui/MsgBox.h"

TEST(MsgBox, ShowsTheTextAsPlainTextWithOneOKButtonUntilClosed) {
  // Markup, an ampersand, quotes and a line break must all reach the box unchanged, which they
  // would not if the text were read as rich text.
  const std::string text = "<b>Card</b> & \"<img src=x>\"\nsecond line";
  bool seen = false;
  // Queued before the call because MsgBox blocks until the box is closed. The lambda runs in the
  // box's own event loop and clicks OK to end it.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen = true;
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->button(QMessageBox::Ok)->click();
  });
  framework::ui::MsgBox(text);
  EXPECT_TRUE(seen);
}

TEST(MsgBox, ARecorderTakesTheTextsAndPutsThePreviousOneBack) {
  framework::ui::MsgBoxRecorder outer;
  {
    framework::ui::MsgBoxRecorder inner;
    framework::ui::MsgBox("one");
    // The inner recorder stands in front of the outer one until its scope ends, so "one" is
    // missing from the outer list below.
    EXPECT_EQ(inner.texts(), (std::vector<std::string>{"one"}));
  }
  framework::ui::MsgBox("two");
  EXPECT_EQ(outer.texts(), (std::vector<std::string>{"two"}));
}
