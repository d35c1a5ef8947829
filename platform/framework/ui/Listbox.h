#pragma once
// The framework's list box over QTreeWidget: rows of one or more columns
// with an optional heading, each row with its text and its tag (any
// framework value). Rows are counted from 0; ListIndex is the selected row,
// -1 when none is. Sort orders the rows by the sorted column's text
// (ignoring case, then by case) in the column's sort direction.
//
// Change is raised whenever the selected row changes, by the user or by
// the program (setListIndex, removing or sorting rows); never for a
// selection that stays the same row.
//
// CellBackgroundPaint is raised for every cell that is painted, before its
// text, with a graphics object of the cell's size (y-up from the cell's
// lower left, clipped to the cell). Answering false lets the list go on
// with its own background (the selection's highlight over a selected
// row); true leaves the cell's background as the event drew it.
//
// A check-box column shows a check box in each of its cells; the user's
// click on one turns it over and raises CellAction with its row and column.
// Cells beyond the displayed columns keep their texts without showing them.
//
// CellTextPaint is raised next with a graphics object of the cell's text
// area (beside the row picture in column 0), its fore colour the list's
// text colour for the row (the highlighted text's on a selected row), its
// font the list's. Answering true means the event drew the text; false lets
// the list draw it.
#include <QTreeWidget>
#include <cstdint>
#include <string>

#include "platform/framework/Variant.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class Listbox : public QTreeWidget, public RectControl {
 public:
  enum SortDirection : int32_t { SortDescending = -1, SortNone = 0, SortAscending = 1 };

  explicit Listbox(QWidget* parent = nullptr);
  ~Listbox() override;
  using RectControl::height;
  using RectControl::width;

  int32_t columnCount() const { return QTreeWidget::columnCount(); }
  void setColumnCount(int32_t count);
  bool hasHeading() const;
  void setHasHeading(bool shown);
  std::string heading(int32_t column) const;
  void setHeading(int32_t column, const std::string& text);

  // Adds a row with the text in column 0 at the end.
  void addRow(const std::string& text);
  void removeRow(int32_t row);
  void deleteAllRows();
  int32_t listCount() const { return topLevelItemCount(); }
  // The last row added; -1 when there is none.
  int32_t lastIndex() const { return lastIndex_; }

  // Row and cell access; OutOfBoundsException outside the rows or for a
  // negative column. A column at or beyond columnCount holds a hidden cell.
  std::string cell(int32_t row, int32_t column) const;
  void setCell(int32_t row, int32_t column, const std::string& text);
  std::string list(int32_t row) const { return cell(row, 0); }
  Variant rowTag(int32_t row) const;
  void setRowTag(int32_t row, const Variant& tag);

  // Column kinds: the default (text) or check boxes. OutOfBoundsException
  // outside the displayed columns.
  enum ColumnType : int32_t { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2 };
  int32_t columnType(int32_t column) const;
  void setColumnType(int32_t column, int32_t type);
  // The check box of a cell in a check-box column (false elsewhere);
  // setting it raises no CellAction. OutOfBoundsException outside the rows
  // or the displayed columns.
  bool cellCheck(int32_t row, int32_t column) const;
  void setCellCheck(int32_t row, int32_t column, bool checked);
  // The tip shown while the pointer rests on the cell; the same bounds.
  std::string cellHelpTag(int32_t row, int32_t column) const;
  void setCellHelpTag(int32_t row, int32_t column, const std::string& tag);
  // Points by which the column's text starts further right (0 at first);
  // OutOfBoundsException outside the displayed columns.
  int32_t columnAlignmentOffset(int32_t column) const;
  void setColumnAlignmentOffset(int32_t column, int32_t points);
  // Whether the user can drag the columns' edges (true at first).
  bool columnsResizable() const { return columnsResizable_; }
  void setColumnsResizable(bool resizable);

  // The selected row; -1 when none. Setting -1 clears the selection unless
  // a selection is required; another row outside the list raises
  // OutOfBoundsException.
  int32_t listIndex() const;
  void setListIndex(int32_t row);
  // When true, the user cannot clear the selection (clicking beside the
  // rows keeps the selected row).
  bool requiresSelection() const { return requiresSelection_; }
  void setRequiresSelection(bool required) { requiresSelection_ = required; }

  // The picture shown at the start of the row's first cell; nil for none.
  PicturePtr rowPicture(int32_t row) const;
  void setRowPicture(int32_t row, const PicturePtr& picture);

  // The column widths as the framework writes them: comma-separated, each
  // a width in points, a percentage of the list's width ("100%") or "*"
  // for a share of what is left; missing widths share what is left.
  std::string columnWidths() const { return columnWidths_; }
  void setColumnWidths(const std::string& widths);
  // The height of every row in points; 0 leaves it to the font.
  int32_t defaultRowHeight() const { return rowHeight_; }
  void setDefaultRowHeight(int32_t height);
  // The index of the first row shown; setting it scrolls the row to the top
  // as far as the rows below it allow. Scrolling lays out every row, so it
  // is done once for a burst of settings: at the next turn of the event
  // loop, when a hidden list is shown, or when the position is read.
  int32_t scrollPosition() const;
  void setScrollPosition(int32_t row);

  int32_t sortedColumn() const { return sortedColumn_; }
  void setSortedColumn(int32_t column) { sortedColumn_ = column; }
  int32_t columnSortDirection(int32_t column) const;
  void setColumnSortDirection(int32_t column, int32_t direction);
  // Sorts the rows by the sorted column; the selected row stays selected
  // (at its new index).
  void sort();

 protected:
  virtual void Change() {}
  // The user turned over the check box of the cell.
  virtual void CellAction(int32_t row, int32_t column) { (void)row, (void)column; }
  virtual bool CellBackgroundPaint(const GraphicsPtr& g, int32_t row, int32_t column) {
    (void)g, (void)row, (void)column;
    return false;
  }
  // x and y are the text's origin the list would use (its left edge and
  // first baseline, top-left coordinates).
  virtual bool CellTextPaint(const GraphicsPtr& g, int32_t row, int32_t column, int32_t x, int32_t y) {
    (void)g, (void)row, (void)column, (void)x, (void)y;
    return false;
  }

  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class CellPainter;
  // Raises CellBackgroundPaint for the cell at `area` of the viewport
  // painted through `painter`; true when the event drew the background.
  bool paintCellBackground(QPainter* painter, const QRect& area, int32_t row, int32_t column);
  // Raises CellTextPaint for the text area; true when the event drew it.
  bool paintCellText(QPainter* painter, const QRect& area, const QColor& color, int32_t row, int32_t column);
  void applyColumnWidths();
  QTreeWidgetItem* rowItem(int32_t row) const;
  void checkColumn(int32_t column) const;
  void selectionMoved();
  void applyPendingScroll();
  void checkBoxTurned(QTreeWidgetItem* item, int column);
  void applyColumnsResizable();

  int32_t lastIndex_ = -1;
  int32_t sortedColumn_ = 0;
  bool requiresSelection_ = false;
  int32_t reportedIndex_ = -1;
  std::vector<int32_t> sortDirections_;
  std::vector<int32_t> columnTypes_;
  std::vector<int32_t> alignmentOffsets_;
  bool columnsResizable_ = true;
  std::string columnWidths_;
  int32_t rowHeight_ = 0;
  int32_t pendingScrollRow_ = -1;
  bool scrollQueued_ = false;
};

}  // namespace framework::ui
