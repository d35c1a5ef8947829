/*
 * Keeps the value as given apart from the clamped one shown: 150 shows as 100 under a maximum of
 * 100, and as 150 once that is 200.
 */
#include "platform/framework/ui/ProgressBar.h"

#include <algorithm>

namespace framework::ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent), RectControl(this) {
  setTextVisible(false);
  setRange(0, maximum_);
  QProgressBar::setValue(0);
}

void ProgressBar::setMaximumValue(int32_t maximum) {
  maximum_ = std::max(0, maximum);
  setRange(0, maximum_);
  // Applies the value again, which a busy bar had skipped.
  setValue(value_);
}

void ProgressBar::setValue(int32_t value) {
  value_ = value;
  if (!busy()) QProgressBar::setValue(std::clamp(value, 0, maximum_));
}

}  // namespace framework::ui
