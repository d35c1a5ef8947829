/*
 * Turns QComboBox's index signal into a Change for each new selected index. The signal and both
 * removal paths meet in selectionMoved(), which compares the current index with the last one
 * reported, while addRow() mutes the signal for its own corrections. Tags sit in a map beside the
 * rows, found through a key in the item data, so they follow their rows when indexes shift.
 * Painting and popup sizing are adjusted separately, without touching the selection.
 */
#include "platform/framework/ui/PopupMenu.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStylePainter>
#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/TextFont.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

namespace {

// The item data holding the key of a row's tag in the menu's table.
constexpr int kTagKeyRole = Qt::UserRole + 73;

}  // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent), RectControl(this) {
  adoptNativeView(new native::NSPopUpButton(&native::NSPopUpButton::classRecord(), this, false));
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!adding_) selectionMoved();
  });
}

void PopupMenu::addRow(const std::string& text) {
  const int32_t before = currentIndex();
  // Selecting the first row and taking that back both emit currentIndexChanged; the flag drops the
  // two signals, so Change does not see a move from -1 to 0 and back.
  adding_ = true;
  addItem(QString::fromStdString(text));
  // QComboBox selects the first row added to an empty menu.
  if (currentIndex() != before) setCurrentIndex(before);
  adding_ = false;
}

void PopupMenu::removeRow(int32_t row) {
  checkRow(row);
  // The key must be read before removeItem() discards the row's data. An untagged row reads as key
  // 0, which is not in the map, so nothing is erased.
  tags_.erase(itemData(row, kTagKeyRole).toInt());
  removeItem(row);
  // If removeItem() has already signalled the move, this call finds the index reported and does
  // nothing.
  selectionMoved();
}

void PopupMenu::deleteAllRows() {
  tags_.clear();
  clear();
  selectionMoved();
}

void PopupMenu::checkRow(int32_t row) const {
  if (row < 0 || row >= count()) throw OutOfBoundsException("framework::ui::PopupMenu: no row " + std::to_string(row));
}

void PopupMenu::setListIndex(int32_t row) {
  if (row != -1) checkRow(row);
  setCurrentIndex(row);
}

bool PopupMenu::rowEnabled(int32_t row) const {
  checkRow(row);
  const auto* rows = qobject_cast<const QStandardItemModel*>(model());
  return !rows || rows->item(row)->isEnabled();
}

void PopupMenu::setRowEnabled(int32_t row, bool enabled) {
  checkRow(row);
  if (auto* rows = qobject_cast<QStandardItemModel*>(model())) rows->item(row)->setEnabled(enabled);
}

Variant PopupMenu::rowTag(int32_t row) const {
  checkRow(row);
  const auto found = tags_.find(itemData(row, kTagKeyRole).toInt());
  return found != tags_.end() ? found->second : Variant();
}

void PopupMenu::setRowTag(int32_t row, const Variant& tag) {
  checkRow(row);
  int key = itemData(row, kTagKeyRole).toInt();
  // Missing item data converts to 0, so 0 means "no key yet" and real keys start at 1. A row keeps
  // its key when rows above it go, and setting a tag again reuses it.
  if (key == 0) {
    key = nextTagKey_++;
    setItemData(row, key, kTagKeyRole);
  }
  tags_[key] = tag;
}

bool PopupMenu::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    // Set before Open() runs, so a show event arriving during Open() cannot raise it twice.
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QComboBox::event(event);
}

void PopupMenu::showPopup() {
  QAbstractItemView* list = view();
  // Measured at each opening, since rows may have changed. A widest row of 180 with a frame of 1
  // needs 182, so a button 90 wide still opens a list at least 182 wide.
  int rows = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) rows += list->verticalScrollBar()->sizeHint().width();
  list->setMinimumWidth(std::max(QWidget::width(), rows));
  QComboBox::showPopup();
}

QStyleOptionComboBox PopupMenu::faceOption() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  if (option.currentIcon.isNull() || option.currentText.isEmpty()) return option;
  const QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int spacing = 4;  // what the style leaves between a combo box label's icon and text
  // A 16-wide icon and 60 of text want 80. In a label 50 wide the text is dropped and the icon
  // stays as it is; in a label 12 by 20 the icon also shrinks to 12 by 12.
  const int wanted = option.iconSize.width() + spacing + option.fontMetrics.horizontalAdvance(option.currentText);
  if (wanted <= label.width()) return option;
  option.currentText.clear();
  if (option.iconSize.width() > label.width() || option.iconSize.height() > label.height())
    option.iconSize = option.iconSize.scaled(label.size(), Qt::KeepAspectRatio);
  return option;
}

void PopupMenu::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  const QStyleOptionComboBox option = faceOption();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PopupMenu::selectionMoved() {
  const int32_t now = currentIndex();
  if (now == reportedIndex_) return;
  // Recorded before Change() runs, so a handler that selects another row is compared with the
  // right index.
  reportedIndex_ = now;
  UnhandledException::guard([this] { Change(); });
}

void PopupMenu::setTextFont(const std::string& name) {
  textFont_ = name;
  setFont(fontFor(name, 0));
}

}  // namespace framework::ui
