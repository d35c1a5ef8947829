/*
 * Pairs a QSlider's integer position with an optional exact double, and can draw and hit-test the
 * same slider as a dial. The setters move the knob with its signals blocked and then record in
 * exact_ whether value_ still counts; any other valueChanged clears exact_, so reads fall back to
 * the knob. Cell attributes take effect through attributesChanged(), which swaps a smaller style
 * in or out. paintDial() and dialValueAt() share one mapping between range and angle, so they have
 * to change together.
 */
#include "platform/native/NSSlider.h"

#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Registry.h"

namespace native {

namespace {

constexpr double kTurn = 6.283185307179586;

// The bar of a small slider: groove and knob three quarters of the style's.
class SmallSliderStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_SliderThickness:
      case PM_SliderLength:
      // Integer division rounds down, so a metric of 15 becomes 11; the lower bound of 1 keeps a
      // tiny metric from vanishing.
      case PM_SliderControlThickness: return std::max(1, size * 3 / 4);
      default: return size;
    }
  }
};

// Half away from zero, as the knob shows a double.
int32_t knobPosition(double value) { return int32_t(std::lround(value)); }

// The part of the range the value lies at, 0 to 1.
double fractionOf(const QSlider& slider, int32_t value) {
  // Both ends are widened to double first, because the span of a very wide range would overflow an
  // int. In a range of 0 to 200 the value 50 gives 0.25, and an empty range gives 0 instead of a
  // division by zero.
  const double span = double(slider.maximum()) - double(slider.minimum());
  return span > 0 ? (double(value) - double(slider.minimum())) / span : 0;
}

}  // namespace

// -------------------------------------------------------------- NSSliderCell

NSSliderCell::NSSliderCell(NSView* controlView) : NSCell(&classRecord(), controlView) {}

ClassRecord& NSSliderCell::classRecord() {
  static ClassRecord record{"NSSliderCell"};
  return record;
}

// ------------------------------------------------------------------ NSSlider

NSSlider::NSSlider(QSlider* slider) : NSControl(&classRecord(), slider, false) {
  // sliderCell() casts without a check, so the cell has to be an NSSliderCell.
  replaceCell(new NSSliderCell(this));
  // Any move of the knob but this object's own ends the kept double.
  QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [this] { exact_ = false; });
}

NSSlider::~NSSlider() = default;

ClassRecord& NSSlider::classRecord() {
  static ClassRecord record{"NSSlider"};
  return record;
}

int32_t NSSlider::intValue() const {
  QSlider* s = slider();
  return s ? int32_t(s->value()) : 0;
}

void NSSlider::setKnobQuietly(int32_t value) {
  QSlider* s = slider();
  if (!s) return;
  // This also silences the constructor's valueChanged handler, so exact_ stays as it was and the
  // caller has to set it.
  const QSignalBlocker quiet(s);
  s->setValue(value);
  s->update();
}

void NSSlider::setIntValue(int32_t value) {
  setKnobQuietly(value);
  exact_ = false;
}

double NSSlider::doubleValue() const { return exact_ ? value_ : double(intValue()); }

void NSSlider::setDoubleValue(double value) {
  QSlider* s = slider();
  if (!s) return;
  const double low = s->minimum();
  const double high = s->maximum();
  // NaN would pass through clamp and has no integer to round to, so it becomes the minimum. In a
  // range of 0 to 10, 2.5 is kept while the knob goes to 3, and 12.7 is kept as 10.
  value_ = std::isnan(value) ? low : std::clamp(value, low, high);
  setKnobQuietly(knobPosition(value_));
  exact_ = true;
}

std::string NSSlider::stringValue() const { return shortestNumberText(doubleValue()); }

// strtod reads a leading number and gives 0 where there is none: "7.5 dB" sets 7.5, "abc" sets 0,
// each then clamped to the range.
void NSSlider::setStringValue(const std::string& text) { setDoubleValue(std::strtod(text.c_str(), nullptr)); }

void NSSlider::attributesChanged() {
  applyControlSize();
  NSControl::attributesChanged();
}

void NSSlider::applyControlSize() {
  QSlider* s = slider();
  if (!s) return;
  const bool small = cell()->controlSize != NSControlSizeRegular;
  // A live smallStyle_ is the record that the small size is in force, so a repeated call changes
  // nothing. Mini counts as small.
  if (small == bool(smallStyle_)) return;
  s->setAttribute(Qt::WA_MacSmallSize, small);
  if (small) {
    smallStyle_ = new SmallSliderStyle;
    // QWidget::setStyle() takes no ownership; the parent makes the style go with the slider.
    smallStyle_->setParent(s);
    s->setStyle(smallStyle_);
  } else {
    // The slider has to let go of the style before it is deleted. The QPointer then reads null,
    // which marks the regular size.
    s->setStyle(nullptr);
    delete smallStyle_.data();
  }
  s->updateGeometry();
}

void NSSlider::paintDial(QPainter& painter) const {
  QSlider* s = slider();
  if (!s) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::max<qreal>(2, std::min(s->width(), s->height()) - 2);
  const QRectF face((s->width() - side) / 2, (s->height() - side) / 2, side, side);
  const QPalette& palette = s->palette();
  painter.setPen(QPen(palette.color(QPalette::Mid), 1));
  painter.setBrush(palette.button());
  painter.drawEllipse(face);
  // sliderPosition() follows the knob during a drag even where tracking is off and value() lags
  // behind.
  const double angle = fractionOf(*s, s->sliderPosition()) * kTurn;
  const qreal knob = std::max<qreal>(1.5, side / 10);
  const qreal reach = side / 2 - knob - 2;
  // With y growing downwards, minus the cosine puts angle 0 at the top; a quarter of the range
  // gives sine 1 and cosine 0, the rightmost point.
  const QPointF centre = face.center() + QPointF(reach * std::sin(angle), -reach * std::cos(angle));
  painter.setPen(Qt::NoPen);
  painter.setBrush(s->isEnabled() ? palette.highlight() : palette.mid());
  painter.drawEllipse(centre, knob, knob);
}

int32_t NSSlider::dialValueAt(QPointF point, bool dragging) const {
  QSlider* s = slider();
  if (!s) return 0;
  const int32_t previous = s->sliderPosition();
  const double dx = point.x() - s->width() / 2.0;
  const double dy = point.y() - s->height() / 2.0;
  // The exact centre has no direction, so the value stays.
  if (dx == 0 && dy == 0) return previous;
  double angle = std::atan2(dx, -dy);  // 0 at the top, clockwise
  // atan2 answers negative angles for the left half. In a range of 0 to 100, a point straight left
  // gives minus a quarter turn, which becomes three quarters and so 75.
  if (angle < 0) angle += kTurn;
  const double low = s->minimum();
  const double span = double(s->maximum()) - low;
  const auto value = int32_t(std::lround(low + angle / kTurn * span));
  // Crossing the top while dragging stops at the end the knob came from.
  if (dragging && std::fabs(double(value) - double(previous)) > span / 2)
    return fractionOf(*s, previous) > 0.5 ? s->maximum() : s->minimum();
  return value;
}

// -------------------------------------------------------------- registration

void registerSliderClass() {
  ClassRecord* cell = registerClass(NSSliderCell::classRecord(), "NSCell");
  addInstanceMethod(cell, "setSliderType:", "v@:i", [](NSSliderCell* self, int32_t type) {
    self->sliderType = type;
    // The cast gives null when the cell has no control view or one that is no NSControl; the type
    // is then only stored.
    if (auto* control = dynamic_cast<NSControl*>(self->controlView())) control->attributesChanged();
  });
  addInstanceMethod(cell, "sliderType", "i@:", [](NSSliderCell* self) { return self->sliderType; });

  ClassRecord* slider = registerClass(NSSlider::classRecord(), "NSControl");
  addInstanceMethod(slider, "setIntValue:", "v@:i", [](NSSlider* self, int32_t value) { self->setIntValue(value); });
  addInstanceMethod(slider, "intValue", "i@:", [](NSSlider* self) { return self->intValue(); });
  addInstanceMethod(slider, "setDoubleValue:", "v@:d",
                    [](NSSlider* self, double value) { self->setDoubleValue(value); });
  addInstanceMethod(slider, "doubleValue", "d@:", [](NSSlider* self) { return self->doubleValue(); });
}

}  // namespace native
