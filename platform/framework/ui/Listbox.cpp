/*
 * Builds a row list on QTreeWidget, whose top-level items are the rows, and turns its selection,
 * item-changed and paint paths into overridable events. Selection changes from the user and the
 * program meet in selectionMoved, which compares the selected index with the last one reported, so
 * an extra call does no harm but a left-out one loses a Change. Check boxes work alike, through a
 * known state stored beside the shown one. CellPainter asks the list's paint events first and
 * draws what they leave. Events run inside UnhandledException::guard, as Qt does not support
 * exceptions passing through its event loop.
 */
#include "platform/framework/ui/Listbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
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
  // The base constructor appends the item to the list, which then owns it. The row accessors cast
  // to this type unchecked, so a plain QTreeWidgetItem must not be added as a row.
  explicit TaggedRow(QTreeWidget* list) : QTreeWidgetItem(list) {}
  Variant tag;
  PicturePtr picture;
  // The cells beyond the displayed columns, from columnCount on.
  std::vector<std::string> hidden;
};

// One entry of a column-width list: points, a percentage or a share.
struct WidthEntry {
  enum Kind { Points, Percent, Share } kind = Share;
  double amount = 0;
};

// " 25 % ,,80" gives 25 percent, a share and 80 points; an entry that is no number counts as 0
// points.
std::vector<WidthEntry> parseWidths(const std::string& text) {
  std::vector<WidthEntry> entries;
  const QStringList parts = QString::fromStdString(text).split(',');
  for (QString part : parts) {
    part = part.trimmed();
    WidthEntry entry;
    if (part.isEmpty() || part == "*") {
      entry.kind = WidthEntry::Share;
    } else if (part.endsWith('%')) {
      entry.kind = WidthEntry::Percent;
      entry.amount = part.chopped(1).trimmed().toDouble();
    } else {
      entry.kind = WidthEntry::Points;
      entry.amount = part.toDouble();
    }
    entries.push_back(entry);
  }
  return entries;
}

// The check state a check-box cell had when the list last saw it, so that
// only a turned box raises CellAction.
constexpr int kKnownCheckRole = Qt::UserRole + 7;

// Callers block the list's signals first: between the two writes the known and the shown state can
// differ, which checkBoxTurned would take for a click.
void setCheck(QTreeWidgetItem* item, int column, bool checked) {
  item->setData(column, kKnownCheckRole, checked);
  item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

// Case decides only between texts that are otherwise equal: "a" comes before "B", and "Apple"
// before "apple". 0 means identical texts.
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
    if (row < 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (list_->paintCellBackground(painter, option.rect, row, index.column())) {
      // The event's drawing is already on the painter; the highlight or a background brush would
      // cover it.
      cell.state &= ~QStyle::State_Selected;
      cell.backgroundBrush = Qt::NoBrush;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Measured while the option still holds its text, since the style lays the cell out from its
    // contents.
    QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    // setLeft keeps the right edge, so an offset narrows the text area instead of pushing it into
    // the next column.
    textArea.setLeft(textArea.left() + list_->columnAlignmentOffset(index.column()));
    const QString text = cell.text;
    // Without its text the style draws just the rest of the cell, such as the highlight, picture
    // and check box, leaving the text to the event or to the code below.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // Read from the adjusted state: a selected row whose background the event drew gets the plain
    // text colour.
    const bool selected = cell.state & QStyle::State_Selected;
    const QColor color = cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (list_->paintCellText(painter, textArea, color, row, index.column())) return;
    cell.text = text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(color);
    const QString shown = cell.fontMetrics.elidedText(text, cell.textElideMode, textArea.width());
    painter->drawText(textArea, int(cell.displayAlignment), shown);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (list_->rowHeight_ > 0) size.setHeight(list_->rowHeight_);
    return size;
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
  // sortDirections_ has one entry for each displayed column, so it is indexed after checkColumn
  // alone. columnTypes_ and alignmentOffsets_ grow on demand, and their readers check the size as
  // well.
  sortDirections_.assign(1, SortNone);
  setHasHeading(false);
  setItemDelegate(new CellPainter(this));
  // Both events hang on the list's own signals, so a QSignalBlocker on the list silences them;
  // code that blocks a selection change has to call selectionMoved afterwards.
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
  connect(this, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int column) { checkBoxTurned(item, column); });
}

Listbox::~Listbox() = default;

void Listbox::setColumnCount(int32_t count) {
  if (count < 1) throw OutOfBoundsException("framework::ui::Listbox::setColumnCount: " + std::to_string(count));
  QTreeWidget::setColumnCount(count);
  sortDirections_.resize(size_t(count), SortNone);
  applyColumnsResizable();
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
  const QSignalBlocker quiet(this);
  for (int32_t column = 0; column < int32_t(columnTypes_.size()); ++column)
    if (columnTypes_[size_t(column)] == TypeCheckbox) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      setCheck(item, column, false);
    }
}

void Listbox::removeRow(int32_t row) {
  delete rowItem(row);
  lastIndex_ = std::min(lastIndex_, topLevelItemCount() - 1);
  // Removing a row above the selected one shifts its index without changing the selection: with
  // row 2 selected, removing row 0 makes it row 1, and Change is raised from here.
  selectionMoved();
}

void Listbox::deleteAllRows() {
  clear();
  lastIndex_ = -1;
  // Clearing resets the model, which drops the selection without a selection signal.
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
  if (column < 0) checkColumn(column);
  auto* item = static_cast<const TaggedRow*>(rowItem(row));
  if (column < columnCount()) return item->text(column).toStdString();
  // With 3 displayed columns, column 5 is hidden entry 2; setCell grows the vector to 3 entries,
  // and the ones skipped read as empty text.
  const size_t beyond = size_t(column - columnCount());
  return beyond < item->hidden.size() ? item->hidden[beyond] : std::string();
}

void Listbox::setCell(int32_t row, int32_t column, const std::string& text) {
  if (column < 0) checkColumn(column);
  auto* item = static_cast<TaggedRow*>(rowItem(row));
  if (column < columnCount()) {
    item->setText(column, QString::fromStdString(text));
    return;
  }
  const size_t beyond = size_t(column - columnCount());
  if (item->hidden.size() <= beyond) item->hidden.resize(beyond + 1);
  item->hidden[beyond] = text;
}

int32_t Listbox::columnType(int32_t column) const {
  checkColumn(column);
  return size_t(column) < columnTypes_.size() ? columnTypes_[size_t(column)] : TypeDefault;
}

void Listbox::setColumnType(int32_t column, int32_t type) {
  checkColumn(column);
  if (columnTypes_.size() <= size_t(column)) columnTypes_.resize(size_t(column) + 1, TypeDefault);
  columnTypes_[size_t(column)] = type;
  const QSignalBlocker quiet(this);
  for (int32_t row = 0; row < listCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (type == TypeCheckbox) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // Giving the type again to a check-box column also unticks its boxes.
      setCheck(item, column, false);
    } else {
      // An empty variant takes the box away. The checkable flag stays, because it belongs to the
      // whole row and another column may need it.
      item->setData(column, Qt::CheckStateRole, QVariant());
      item->setData(column, kKnownCheckRole, QVariant());
    }
  }
}

bool Listbox::cellCheck(int32_t row, int32_t column) const {
  checkColumn(column);
  QTreeWidgetItem* item = rowItem(row);
  return columnType(column) == TypeCheckbox && item->checkState(column) == Qt::Checked;
}

void Listbox::setCellCheck(int32_t row, int32_t column, bool checked) {
  checkColumn(column);
  QTreeWidgetItem* item = rowItem(row);
  if (columnType(column) != TypeCheckbox) return;
  const QSignalBlocker quiet(this);
  setCheck(item, column, checked);
}

std::string Listbox::cellHelpTag(int32_t row, int32_t column) const {
  checkColumn(column);
  return rowItem(row)->toolTip(column).toStdString();
}

void Listbox::setCellHelpTag(int32_t row, int32_t column, const std::string& tag) {
  checkColumn(column);
  rowItem(row)->setToolTip(column, QString::fromStdString(tag));
}

int32_t Listbox::columnAlignmentOffset(int32_t column) const {
  checkColumn(column);
  return size_t(column) < alignmentOffsets_.size() ? alignmentOffsets_[size_t(column)] : 0;
}

void Listbox::setColumnAlignmentOffset(int32_t column, int32_t points) {
  checkColumn(column);
  if (alignmentOffsets_.size() <= size_t(column)) alignmentOffsets_.resize(size_t(column) + 1, 0);
  alignmentOffsets_[size_t(column)] = points;
  viewport()->update();
}

void Listbox::setColumnsResizable(bool resizable) {
  columnsResizable_ = resizable;
  applyColumnsResizable();
}

void Listbox::applyColumnsResizable() {
  header()->setSectionResizeMode(columnsResizable_ ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void Listbox::checkBoxTurned(QTreeWidgetItem* item, int column) {
  // itemChanged also comes for texts, tips and pictures. The range test goes first because
  // columnType throws outside the displayed columns.
  if (column < 0 || column >= columnCount() || columnType(column) != TypeCheckbox) return;
  const bool checked = item->checkState(column) == Qt::Checked;
  if (item->data(column, kKnownCheckRole).toBool() == checked) return;
  // This write raises itemChanged again; the nested call finds both states equal and returns.
  // Storing before the event also lets the handler set the box itself without a second CellAction.
  item->setData(column, kKnownCheckRole, checked);
  const int32_t row = indexOfTopLevelItem(item);
  if (row >= 0) UnhandledException::guard([&] { CellAction(row, column); });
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
  // Only the sign counts: 5 is stored as 1.
  sortDirections_[size_t(column)] = direction < 0 ? SortDescending : direction > 0 ? SortAscending : SortNone;
}

void Listbox::sort() {
  if (sortedColumn_ < 0 || sortedColumn_ >= columnCount()) return;
  const int32_t direction = sortDirections_[size_t(sortedColumn_)];
  if (direction == SortNone) return;
  // Held as an item, not an index: taking the rows out loses the selection and sorting changes the
  // index, but the item itself survives.
  QTreeWidgetItem* selected = listIndex() >= 0 ? topLevelItem(listIndex()) : nullptr;
  const int column = sortedColumn_;
  {
    // Taking the rows out and back in is one move, reported once below.
    const QSignalBlocker quiet(this);
    std::vector<QTreeWidgetItem*> rows;
    while (topLevelItemCount() > 0) rows.push_back(takeTopLevelItem(0));
    // Rows with identical texts keep their present order in both directions, as both comparisons
    // are strict.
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
  // Passed on, a press beside the rows would clear the selection.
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

bool Listbox::paintCellText(QPainter* painter, const QRect& area, const QColor& color, int32_t row, int32_t column) {
  // Reported as drawn, so that the caller does not draw either; an alignment offset wider than the
  // text area leads here.
  if (area.isEmpty()) return true;
  painter->save();
  // Set before the translation, since the area is in viewport coordinates.
  painter->setClipRect(area, Qt::IntersectClip);
  // In a viewport 300 high, an area with top 40 and height 20 moves the origin by 60 - 300 = -240,
  // which brings the base at 300 up to the area's lower edge at 60.
  painter->translate(area.left(), area.top() + area.height() - viewport()->height());
  bool handled = false;
  {
    const auto g = std::make_shared<Graphics>(painter, area.width(), area.height());
    g->useControlFont(font());
    // QColor's alpha counts opacity while the last component here counts the reverse, so an opaque
    // colour passes 0.
    g->setForeColor(
        Color::rgb(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()), uint8_t(255 - color.alpha())));
    // Centres the line in the area. With height 20, text height 16 and ascent 12 this is (20 + 12
    // - 4) / 2 = 14: 2 points of space above, then the ascent.
    const int32_t baseline = (area.height() + g->textAscent() - (g->textHeight() - g->textAscent())) / 2;
    UnhandledException::guard([&] { handled = CellTextPaint(g, row, column, 0, baseline); });
    // The handler may have kept g; without its context it can no longer draw through a painter
    // whose paint event is over.
    g->endDrawing();
  }
  painter->restore();
  return handled;
}

PicturePtr Listbox::rowPicture(int32_t row) const { return static_cast<const TaggedRow*>(rowItem(row))->picture; }

void Listbox::setRowPicture(int32_t row, const PicturePtr& picture) {
  auto* item = static_cast<TaggedRow*>(rowItem(row));
  item->picture = picture;
  if (!picture) {
    item->setIcon(0, QIcon());
    return;
  }
  // The icon takes a copy of the pixels, so later drawing into the picture shows only once it is
  // set again.
  item->setIcon(0, QIcon(QPixmap::fromImage(picture->image())));
  const QSize size(picture->width(), picture->height());
  // The icon size is shared by all rows and only grows here: 16 × 16 with a picture of 32 × 10
  // becomes 32 × 16.
  if (iconSize().width() < size.width() || iconSize().height() < size.height())
    setIconSize(iconSize().expandedTo(size));
}

void Listbox::setColumnWidths(const std::string& widths) {
  columnWidths_ = widths;
  applyColumnWidths();
}

void Listbox::applyColumnWidths() {
  if (columnWidths_.empty()) return;
  header()->setStretchLastSection(false);
  const std::vector<WidthEntry> entries = parseWidths(columnWidths_);
  const double total = viewport()->width();
  double used = 0;
  int shares = 0;
  // -1 marks a column that takes a share. In a viewport 400 wide, "100,25%,*" over four columns
  // gives 100 and 100, and the third and the unlisted fourth split the remaining 200.
  std::vector<double> widths(size_t(columnCount()), -1);
  for (size_t c = 0; c < widths.size(); ++c) {
    const WidthEntry entry = c < entries.size() ? entries[c] : WidthEntry();
    if (entry.kind == WidthEntry::Share) {
      ++shares;
      continue;
    }
    widths[c] = entry.kind == WidthEntry::Percent ? total * entry.amount / 100 : entry.amount;
    used += widths[c];
  }
  // Fixed widths may use up more than the viewport; the shares then get 0, not a negative width.
  const double share = shares > 0 ? std::max(0.0, total - used) / shares : 0;
  for (size_t c = 0; c < widths.size(); ++c) header()->resizeSection(int(c), int(widths[c] < 0 ? share : widths[c]));
}

void Listbox::setDefaultRowHeight(int32_t height) {
  rowHeight_ = std::max(0, height);
  // Uniform rows keep the first row's height; asking the delegate again
  // takes the new one.
  doItemsLayout();
}

int32_t Listbox::scrollPosition() const {
  // A queued scroll has to happen first, or the position read would be the one before the last
  // setting.
  const_cast<Listbox*>(this)->applyPendingScroll();
  const QModelIndex first = indexAt(QPoint(1, 1));
  return first.isValid() ? first.row() : 0;
}

void Listbox::setScrollPosition(int32_t row) {
  if (row < 0 || row >= listCount()) return;
  pendingScrollRow_ = row;
  // The latest row wins: further settings before the queued call runs just replace
  // pendingScrollRow_. A hidden list queues nothing and leaves the row for showEvent.
  if (scrollQueued_ || !isVisible()) return;
  scrollQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scrollQueued_ = false;
        if (isVisible()) applyPendingScroll();
      },
      Qt::QueuedConnection);
}

void Listbox::applyPendingScroll() {
  const int32_t row = pendingScrollRow_;
  // Forgotten once taken, so that a later read or showing does not undo the user's own scrolling.
  // The row is checked again because rows may have gone since it was set.
  pendingScrollRow_ = -1;
  if (row < 0 || row >= listCount()) return;
  scrollTo(indexFromItem(topLevelItem(row)), QAbstractItemView::PositionAtTop);
}

void Listbox::showEvent(QShowEvent* event) {
  QTreeWidget::showEvent(event);
  applyPendingScroll();
}

void Listbox::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // Percentages and shares depend on the viewport's width. With column widths set, this also
  // replaces those the user dragged.
  applyColumnWidths();
}

void Listbox::selectionMoved() {
  const int32_t now = listIndex();
  if (now == reportedIndex_) return;
  // Recorded before the event, so that a Change handler that selects another row gets its own
  // Change, and one that selects the same row does not loop.
  reportedIndex_ = now;
  UnhandledException::guard([this] { Change(); });
}

}  // namespace framework::ui
