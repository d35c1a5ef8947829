#pragma once
// The framework's page panel over QStackedWidget: a stack of pages, each a
// plain container that holds its own controls, one of them shown at a time.
// Pages are counted from 0.
#include <QStackedWidget>
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class PagePanel : public QStackedWidget, public RectControl {
 public:
  // A panel of `pages` empty pages showing page 0.
  explicit PagePanel(int32_t pages = 0, QWidget* parent = nullptr);
  using QStackedWidget::widget;
  using RectControl::height;
  using RectControl::widget;
  using RectControl::width;

  int32_t pageCount() const { return count(); }
  // Adds an empty page at the end and answers it.
  QWidget* appendPage();
  // The page's container; OutOfBoundsException outside the pages.
  QWidget* page(int32_t index) const;
  // The page shown; -1 for a panel without pages.
  int32_t value() const { return currentIndex(); }
  // Shows the page; OutOfBoundsException outside the pages.
  void setValue(int32_t index);
};

}  // namespace framework::ui
