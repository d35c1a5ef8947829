/*
 * Fills a QStackedWidget with empty containers; switching goes through page(), so a bad index
 * throws before the shown page changes.
 */
#include "platform/framework/ui/PagePanel.h"

#include <string>

#include "platform/framework/Exceptions.h"

namespace framework::ui {

PagePanel::PagePanel(int32_t pages, QWidget* parent) : QStackedWidget(parent), RectControl(this) {
  // A count of 0 or less adds nothing, which leaves value() at -1.
  for (int32_t i = 0; i < pages; ++i) appendPage();
  if (pages > 0) setCurrentIndex(0);
}

QWidget* PagePanel::appendPage() {
  auto* container = new QWidget(this);
  addWidget(container);
  return container;
}

QWidget* PagePanel::page(int32_t index) const {
  QWidget* found = index >= 0 ? QStackedWidget::widget(index) : nullptr;
  if (!found) throw OutOfBoundsException("framework::ui::PagePanel: no page " + std::to_string(index));
  return found;
}

void PagePanel::setValue(int32_t index) { setCurrentWidget(page(index)); }

}  // namespace framework::ui
