/*
 * Lays out, paints and handles a row of segments. The items hold each segment's state and point
 * back to the control, so that a changed title or width leads to a new layout and a changed
 * selection or enabled state to a repaint. Painting, hit testing and the size hint all derive from
 * contentWidth() and gap(), which keeps them in agreement. A press is remembered by index and
 * takes effect at the release over the same segment.
 */
#include "platform/framework/ui/SegmentedControl.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

namespace {

constexpr int kPadding = 16;
constexpr int kSeparatedGap = 4;
constexpr int kHeight = 24;

// The segmented control's native view: its segments are the control's.
class NativeSegmentedControl : public native::NSSegmentedControl {
 public:
  explicit NativeSegmentedControl(SegmentedControl* control)
      : native::NSSegmentedControl(&native::NSSegmentedControl::classRecord(), control, false), control_(control) {}
  // The control is followed only while widget() is not null; after that the view reports no
  // segments.
  int32_t segmentCount() const override { return widget() ? control_->segmentCount() : 0; }
  void segmentsChanged() override {
    if (!widget()) return;
    control_->updateGeometry();
    control_->update();
  }

 private:
  SegmentedControl* control_;
};

}  // namespace

void SegmentedControlItem::setTitle(const std::string& title) {
  title_ = title;
  if (control_) control_->segmentsChanged();
}

// Selecting goes through itemSelected(), which may clear the others; deselecting touches this item
// alone, so under SelectOne no segment may be left selected.
void SegmentedControlItem::setSelected(bool selected) {
  selected_ = selected;
  if (control_ && selected) control_->itemSelected(this);
  if (control_) control_->update();
}

void SegmentedControlItem::setWidth(int32_t width) {
  width_ = width;
  if (control_) control_->segmentsChanged();
}

void SegmentedControlItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (control_) control_->update();
}

SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent), RectControl(this) {
  adoptNativeView(new NativeSegmentedControl(this));
  setMouseTracking(false);
}

// Callers may still hold items through their shared pointers. Clearing the back pointer lets such
// an item keep its state without reaching for the destroyed control.
SegmentedControl::~SegmentedControl() {
  for (const auto& item : items_) item->control_ = nullptr;
}

// The cast holds because the constructor adopts a NativeSegmentedControl as the view.
native::NSSegmentedControl* SegmentedControl::segmentedView() const {
  return static_cast<native::NSSegmentedControl*>(RectControl::nativeView());
}

SegmentedControlItemPtr SegmentedControl::item(int32_t index) const {
  if (index < 0 || index >= segmentCount())
    throw OutOfBoundsException("SegmentedControl.Items " + std::to_string(index) + " lies outside the segments");
  return items_[size_t(index)];
}

SegmentedControlItemPtr SegmentedControl::addSegment(const std::string& title, int32_t width) {
  auto item = std::make_shared<SegmentedControlItem>();
  item->title_ = title;
  item->width_ = width;
  item->control_ = this;
  items_.push_back(item);
  segmentsChanged();
  return item;
}

void SegmentedControl::removeAllSegments() {
  // Detached first, so that an item held elsewhere no longer updates or deselects anything here.
  for (const auto& item : items_) item->control_ = nullptr;
  items_.clear();
  segmentsChanged();
}

// Writes selected_ directly rather than through setSelected(), as the caller repaints the whole
// control once afterwards.
void SegmentedControl::itemSelected(SegmentedControlItem* selected) {
  if (selectionStyle_ != SelectOne) return;
  for (const auto& item : items_)
    if (item.get() != selected) item->selected_ = false;
}

void SegmentedControl::segmentsChanged() {
  updateGeometry();
  update();
}

int32_t SegmentedControl::gap() const { return segmentedView()->segmentStyle() == 8 ? kSeparatedGap : 0; }

// A width above 0 is taken as it is, without padding. Otherwise the title, the image and the
// padding add up: a title 40 wide with an image 16 wide gives 40 + 16 + 4 + 16 = 76, and the image
// alone gives 16 + 16 = 32.
int32_t SegmentedControl::contentWidth(int32_t index) const {
  const SegmentedControlItem& item = *items_[size_t(index)];
  if (item.width() > 0) return item.width();
  int32_t content = fontMetrics().horizontalAdvance(QString::fromStdString(item.title()));
  if (native::NSImage* image = segmentedView()->imageForSegment(index)) {
    content += int32_t(image->size().width) + (item.title().empty() ? 0 : 4);
  }
  return content + kPadding;
}

QSize SegmentedControl::sizeHint() const {
  int32_t total = 0;
  // The gap is counted before each segment but the first: three segments 50 wide in the separated
  // style need 50 + 54 + 54 = 158. Without segments the width is still 1.
  for (int32_t i = 0; i < segmentCount(); ++i) total += contentWidth(i) + (i ? gap() : 0);
  return QSize(std::max(total, 1), kHeight);
}

void SegmentedControl::sizeToFit() { resize(sizeHint()); }

// Adds up the segments to the left, each with its gap: with widths of 50 and a gap of 4, segment 2
// starts at 108. The index must be a valid one, as it is not checked here.
QRect SegmentedControl::segmentRect(int32_t index) const {
  int32_t x = 0;
  for (int32_t i = 0; i < index; ++i) x += contentWidth(i) + gap();
  return QRect(x, 0, contentWidth(index), QWidget::height());
}

// A point in a gap belongs to no segment and gives -1. Disabled segments are found too, so their
// help tags still show.
int32_t SegmentedControl::segmentAt(const QPoint& point) const {
  for (int32_t i = 0; i < segmentCount(); ++i)
    if (segmentRect(i).contains(point)) return i;
  return -1;
}

void SegmentedControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  native::NSSegmentedControl* view = segmentedView();
  for (int32_t i = 0; i < segmentCount(); ++i) {
    const SegmentedControlItem& item = *items_[size_t(i)];
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = segmentRect(i);
    option.text = QString::fromStdString(item.title());
    option.state &= ~QStyle::State_HasFocus;
    if (!item.enabled() || !isEnabled()) option.state &= ~QStyle::State_Enabled;
    // The pressed segment is drawn like a selected one, which is the whole visible effect of a
    // click under Momentary.
    const bool down = item.selected() || pressed_ == i;
    option.state |= down ? (QStyle::State_On | QStyle::State_Sunken) : QStyle::State_Raised;
    native::NSImage* image = view->imageForSegment(i);
    option.text = image && item.title().empty() ? QString() : option.text;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QRect content = option.rect.adjusted(kPadding / 2, 2, -kPadding / 2, -2);
    if (image) {
      const QSizeF points(image->size().width, image->size().height);
      QRectF room = content;
      // Beside a title the image gets no more room than its own width, and the title is centred in
      // what remains, 4 points further on. Without a title the image has the whole content area.
      if (!option.text.isEmpty()) room.setWidth(std::min<qreal>(points.width(), content.width()));
      const QRectF placed = native::scaledImageRect(points, room, view->imageScaling(i));
      native::paintImage(painter, image, placed);
      if (!option.text.isEmpty()) content.setLeft(int(room.right()) + 4);
    }
    if (!option.text.isEmpty()) {
      painter.setPen(palette().color(option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
      painter.drawText(content, Qt::AlignCenter, option.text);
    }
  }
}

void SegmentedControl::mousePressEvent(QMouseEvent* event) {
  const int32_t index = segmentAt(event->position().toPoint());
  // A press on a disabled segment or in a gap is stored as -1, which the release then ignores.
  pressed_ = index >= 0 && items_[size_t(index)]->enabled() ? index : -1;
  update();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
  const int32_t index = pressed_;
  pressed_ = -1;
  update();
  // Releasing elsewhere cancels the click. The comparison also covers segments removed during the
  // press: segmentAt() returns existing indexes or -1, so the index used below is valid.
  if (index < 0 || segmentAt(event->position().toPoint()) != index) return;
  SegmentedControlItem& item = *items_[size_t(index)];
  if (selectionStyle_ == SelectOne)
    item.setSelected(true);
  else if (selectionStyle_ == SelectAny)
    item.setSelected(!item.selected());
  // Comes after the selection change, so Action sees the new state. Momentary changes no selection
  // but raises Action as well.
  UnhandledException::guard([&] { Action(index); });
}

bool SegmentedControl::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    // Set before Open runs, so that a show caused by Open itself does not raise it again.
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int32_t index = segmentAt(help->pos());
    if (index >= 0 && !items_[size_t(index)]->helpTag().empty())
      QToolTip::showText(help->globalPos(), QString::fromStdString(items_[size_t(index)]->helpTag()), this);
    else
      QToolTip::hideText();
    // Handled even without a tip to show, so QWidget's own tool tip handling is skipped.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace framework::ui
