// The text field: its selection shows only while the field has the focus,
// as several fields of one panel may each hold a selection.
#include "platform/framework/ui/TextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace {

// Pixels of the application's selection colour in the field's picture.
int selectionPixels(framework::ui::TextField& field) {
  const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  const QImage picture = field.grab().toImage();
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (QColor(picture.pixel(x, y)).rgb() == highlight.rgb()) ++count;
  return count;
}

}  // namespace

TEST(TextField, ShowsItsSelectionOnlyWhileItHasTheFocus) {
  QWidget window;
  auto* first = new framework::ui::TextField(&window);
  auto* second = new framework::ui::TextField(&window);
  first->setGeometry(0, 0, 80, 22);
  second->setGeometry(0, 30, 80, 22);
  for (auto* field : {first, second}) {
    field->setText("12.5 pt");
    field->select(0, 4);
  }
  window.show();
  window.activateWindow();
  first->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(first->hasFocus());

  EXPECT_GT(selectionPixels(*first), 20);
  EXPECT_EQ(selectionPixels(*second), 0);
  EXPECT_EQ(second->selLength(), 4);  // kept, only not shown

  second->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(selectionPixels(*first), 0);
  EXPECT_GT(selectionPixels(*second), 20);
}
