#include "platform/framework/ui/Listbox.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"

namespace framework::ui {

namespace {

// A row keeps its tag with it, so that sorting moves both.
class TaggedRow : public QTreeWidgetItem {
 public:
  explicit TaggedRow(QTreeWidget* list) : QTreeWidgetItem(list) {}
  Variant tag;
};

int compareTexts(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

}  // namespace

// Paints each cell's background through the list's CellBackgroundPaint
// before the cell's own drawing.
class CellPainter : public QStyledItemDelegate {
 public:
  explicit CellPainter(Listbox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int32_t row = index.parent().isValid() ? -1 : index.row();
    if (row < 0 || !list_->paintCellBackground(painter, option.rect, row, index.column())) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_Selected;
    plain.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, plain, index);
  }

 private:
  Listbox* list_;
};

Listbox::Listbox(QWidget* parent) : QTreeWidget(parent), RectControl(this) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSortingEnabled(false);
  header()->setSectionsClickable(false);
  QTreeWidget::setColumnCount(1);
  sortDirections_.assign(1, SortNone);
  setHasHeading(false);
  setItemDelegate(new CellPainter(this));
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
}

Listbox::~Listbox() = default;

void Listbox::setColumnCount(int32_t count) {
  if (count < 1) throw OutOfBoundsException("framework::ui::Listbox::setColumnCount: " + std::to_string(count));
  QTreeWidget::setColumnCount(count);
  sortDirections_.resize(size_t(count), SortNone);
}

bool Listbox::hasHeading() const { return !isHeaderHidden(); }

void Listbox::setHasHeading(bool shown) { setHeaderHidden(!shown); }

std::string Listbox::heading(int32_t column) const {
  checkColumn(column);
  return headerItem()->text(column).toStdString();
}

void Listbox::setHeading(int32_t column, const std::string& text) {
  checkColumn(column);
  headerItem()->setText(column, QString::fromStdString(text));
}

void Listbox::addRow(const std::string& text) {
  auto* item = new TaggedRow(this);
  item->setText(0, QString::fromStdString(text));
  lastIndex_ = topLevelItemCount() - 1;
}

void Listbox::removeRow(int32_t row) {
  delete rowItem(row);
  lastIndex_ = std::min(lastIndex_, topLevelItemCount() - 1);
  selectionMoved();
}

void Listbox::deleteAllRows() {
  clear();
  lastIndex_ = -1;
  selectionMoved();
}

QTreeWidgetItem* Listbox::rowItem(int32_t row) const {
  QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
  if (!item) throw OutOfBoundsException("framework::ui::Listbox: no row " + std::to_string(row));
  return item;
}

void Listbox::checkColumn(int32_t column) const {
  if (column < 0 || column >= columnCount()) {
    throw OutOfBoundsException("framework::ui::Listbox: no column " + std::to_string(column));
  }
}

std::string Listbox::cell(int32_t row, int32_t column) const {
  checkColumn(column);
  return rowItem(row)->text(column).toStdString();
}

void Listbox::setCell(int32_t row, int32_t column, const std::string& text) {
  checkColumn(column);
  rowItem(row)->setText(column, QString::fromStdString(text));
}

Variant Listbox::rowTag(int32_t row) const { return static_cast<const TaggedRow*>(rowItem(row))->tag; }

void Listbox::setRowTag(int32_t row, const Variant& tag) { static_cast<TaggedRow*>(rowItem(row))->tag = tag; }

int32_t Listbox::listIndex() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void Listbox::setListIndex(int32_t row) {
  if (row == -1) {
    if (!requiresSelection_) clearSelection();
    return;
  }
  QTreeWidgetItem* item = rowItem(row);
  setCurrentItem(item);
  item->setSelected(true);
}

int32_t Listbox::columnSortDirection(int32_t column) const {
  checkColumn(column);
  return sortDirections_[size_t(column)];
}

void Listbox::setColumnSortDirection(int32_t column, int32_t direction) {
  checkColumn(column);
  sortDirections_[size_t(column)] = direction < 0 ? SortDescending : direction > 0 ? SortAscending : SortNone;
}

void Listbox::sort() {
  if (sortedColumn_ < 0 || sortedColumn_ >= columnCount()) return;
  const int32_t direction = sortDirections_[size_t(sortedColumn_)];
  if (direction == SortNone) return;
  QTreeWidgetItem* selected = listIndex() >= 0 ? topLevelItem(listIndex()) : nullptr;
  const int column = sortedColumn_;
  {
    // Taking the rows out and back in is one move, reported once below.
    const QSignalBlocker quiet(this);
    std::vector<QTreeWidgetItem*> rows;
    while (topLevelItemCount() > 0) rows.push_back(takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
      const int order = compareTexts(a->text(column), b->text(column));
      return direction == SortAscending ? order < 0 : order > 0;
    });
    for (QTreeWidgetItem* row : rows) addTopLevelItem(row);
    if (selected) {
      setCurrentItem(selected);
      selected->setSelected(true);
    }
  }
  selectionMoved();
}

void Listbox::mousePressEvent(QMouseEvent* event) {
  if (requiresSelection_ && !itemAt(event->position().toPoint())) return;
  QTreeWidget::mousePressEvent(event);
}

bool Listbox::paintCellBackground(QPainter* painter, const QRect& area, int32_t row, int32_t column) {
  if (area.isEmpty()) return false;
  painter->save();
  painter->setClipRect(area, Qt::IntersectClip);
  // The graphics object's y-up base starts at the viewport's lower edge;
  // moving it to the cell's lower left gives the cell its own coordinates.
  painter->translate(area.left(), area.top() + area.height() - viewport()->height());
  bool handled = false;
  {
    const auto g = std::make_shared<Graphics>(painter, area.width(), area.height());
    UnhandledException::guard([&] { handled = CellBackgroundPaint(g, row, column); });
    g->endDrawing();
  }
  painter->restore();
  return handled;
}

void Listbox::selectionMoved() {
  const int32_t now = listIndex();
  if (now == reportedIndex_) return;
  reportedIndex_ = now;
  UnhandledException::guard([this] { Change(); });
}

}  // namespace framework::ui
