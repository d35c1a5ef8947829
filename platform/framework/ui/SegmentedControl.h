#pragma once
// The framework's segmented control: a row of segments, each with a title,
// an icon (its native view's image for the segment), a selected state, a
// width (0: as wide as its content), a help tag and an enabled state.
//
// With SelectOne a click selects the segment alone, with SelectAny it
// toggles it, and with Momentary it only shows pressed while the button is
// down; each click on an enabled segment raises Action with its index.
// The control's native view is an NSSegmentedControl that keeps the
// segment images, their scaling and the segment style (8, separated,
// leaves gaps between the segments).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/ui/RectControl.h"

namespace native {
class NSSegmentedControl;
}

namespace framework::ui {

class SegmentedControl;

class SegmentedControlItem : public Object {
 public:
  std::string className() const override { return "SegmentedControlItem"; }

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  int32_t width() const { return width_; }
  void setWidth(int32_t width);
  const std::string& helpTag() const { return helpTag_; }
  void setHelpTag(const std::string& helpTag) { helpTag_ = helpTag; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

 private:
  friend class SegmentedControl;
  SegmentedControl* control_ = nullptr;
  std::string title_;
  bool selected_ = false;
  int32_t width_ = 0;
  std::string helpTag_;
  bool enabled_ = true;
};

using SegmentedControlItemPtr = std::shared_ptr<SegmentedControlItem>;

class SegmentedControl : public QWidget, public RectControl {
 public:
  enum MacControlStyle : int32_t { SelectOne = 0, SelectAny = 1, Momentary = 2 };

  explicit SegmentedControl(QWidget* parent = nullptr);
  ~SegmentedControl() override;
  using RectControl::height;
  using RectControl::width;

  int32_t segmentCount() const { return int32_t(items_.size()); }
  // The segment at an index; OutOfBoundsException outside the segments.
  SegmentedControlItemPtr item(int32_t index) const;
  SegmentedControlItemPtr addSegment(const std::string& title, int32_t width = 0);
  void removeAllSegments();

  int32_t selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(int32_t style) { selectionStyle_ = style; }
  // Sizes the control to its segments.
  void sizeToFit();

  QSize sizeHint() const override;
  // The segment's rectangle in the control.
  QRect segmentRect(int32_t index) const;
  // The segment under a point, or -1.
  int32_t segmentAt(const QPoint& point) const;

 protected:
  virtual void Action(int32_t /*index*/) {}
  // Raised once, at the control's first show.
  virtual void Open() {}

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class SegmentedControlItem;
  void itemSelected(SegmentedControlItem* item);
  void segmentsChanged();
  int32_t contentWidth(int32_t index) const;
  int32_t gap() const;
  native::NSSegmentedControl* segmentedView() const;

  std::vector<SegmentedControlItemPtr> items_;
  int32_t selectionStyle_ = SelectOne;
  int32_t pressed_ = -1;
  bool opened_ = false;
};

}  // namespace framework::ui
