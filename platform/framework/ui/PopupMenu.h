#pragma once
// The framework's pop-up menu over QComboBox; its native view is an
// NSPopUpButton whose rows (NSMenuItem) take icons.
//
// Rows are counted from 0; listIndex is the selected row, -1 when none is.
// Rows added in code select nothing: a menu filled from empty keeps -1
// until a row is chosen. Change is raised whenever the selected row moves,
// by the user or by the program (setListIndex, removing rows), never for
// the row already selected and never for adding rows. Open is raised once,
// the first time the menu is shown. The open list is at least as wide as
// its widest row, however narrow the button. A button too narrow for its
// row's icon and text shows the icon alone, made smaller to fit if need
// be.
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <cstdint>
#include <map>
#include <string>

#include "platform/framework/Variant.h"
#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class PopupMenu : public QComboBox, public RectControl {
 public:
  explicit PopupMenu(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  // Appends a row; the selection stays as it was.
  void addRow(const std::string& text);
  void removeRow(int32_t row);
  void deleteAllRows();
  int32_t listCount() const { return count(); }
  std::string list(int32_t row) const { return itemText(row).toStdString(); }
  // The selected row's text; "" when none is selected.
  std::string text() const { return currentText().toStdString(); }

  // The selected row; -1 when none. Setting -1 selects none; another row
  // outside the menu raises OutOfBoundsException.
  int32_t listIndex() const { return currentIndex(); }
  void setListIndex(int32_t row);

  // Whether the user can choose the row (true at first); code can still
  // select a disabled row. OutOfBoundsException outside the rows.
  bool rowEnabled(int32_t row) const;
  void setRowEnabled(int32_t row, bool enabled);

  // The row's tag (any framework value; nil until set); OutOfBoundsException
  // outside the rows.
  Variant rowTag(int32_t row) const;
  void setRowTag(int32_t row, const Variant& tag);
  // The text font by name ("System", the default, "SmallSystem" or a
  // family) at its own size, as TextFont.h reads it.
  const std::string& textFont() const { return textFont_; }
  void setTextFont(const std::string& name);

  void showPopup() override;
  // The button's face as it is painted.
  QStyleOptionComboBox faceOption() const;

 protected:
  virtual void Open() {}
  virtual void Change() {}

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void checkRow(int32_t row) const;
  void selectionMoved();

  bool opened_ = false;
  bool adding_ = false;
  int32_t reportedIndex_ = -1;
  int32_t nextTagKey_ = 1;
  std::map<int32_t, Variant> tags_;
  std::string textFont_ = "System";
};

}  // namespace framework::ui
