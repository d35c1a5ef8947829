/*
 * Keeps the framework's items as actions of a QToolBar. A flexible-space item stays in the bar but
 * hidden, with an expanding widget in front of it; counting and indexing see only the ToolItems,
 * so an item's index does not change with its style.
 */
#include "platform/framework/ui/Toolbar.h"

#include <QEvent>
#include <QWidget>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

namespace {
constexpr const char* kHostProperty = "merrowickToolbarHost";
}

ToolItem::ToolItem(const std::string& name, const std::string& caption, QObject* parent)
    : QAction(QString::fromStdString(caption), parent) {
  setName(name);
}

void ToolItem::setStyle(int32_t style) {
  style_ = style;
  auto* bar = dynamic_cast<QToolBar*>(parent());
  // Without a toolbar as parent, only the style is recorded.
  if (!bar) return;
  const bool flexible = style == FlexibleSpaceStyle;
  // Testing space_ keeps a repeated style from adding a second stretch.
  if (flexible && !space_) {
    auto* stretch = new QWidget(bar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    space_ = bar->insertWidget(this, stretch);
    space_->setProperty(kHostProperty, true);
  } else if (!flexible && space_) {
    bar->removeAction(space_);
    delete space_.data();
  }
  setVisible(!flexible);
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent), RectControl(this) {}

ToolItem* Toolbar::addItem(const std::string& name, const std::string& caption) {
  auto* item = new ToolItem(name, caption, this);
  addAction(item);
  return item;
}

int32_t Toolbar::count() const {
  int32_t n = 0;
  for (QAction* action : actions())
    if (dynamic_cast<ToolItem*>(action)) ++n;
  return n;
}

ToolItem* Toolbar::item(int32_t index) const {
  int32_t n = 0;
  for (QAction* action : actions()) {
    auto* item = dynamic_cast<ToolItem*>(action);
    // Only tool items advance n: with A, a stretch and B in the bar, index 1 is B. A negative or
    // too large index ends in null.
    if (!item || action->property(kHostProperty).toBool()) continue;
    if (n++ == index) return item;
  }
  return nullptr;
}

bool Toolbar::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QToolBar::event(event);
}

}  // namespace framework::ui
