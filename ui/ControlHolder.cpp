/*
 * Draws the rule on the last row inside the canvas, at height less one, from x 20 to the width
 * less 20.
 */
#include "ui/ControlHolder.h"

namespace {

constexpr framework::Color kSeparatorColor(0xD6D6D6);
constexpr int32_t kSeparatorInset = 20;

}  // namespace

ControlHolder::ControlHolder(QWidget* parent) : Canvas(parent) {}

void ControlHolder::Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) {
  g->setForeColor(kSeparatorColor);
  g->drawLine(kSeparatorInset, g->height() - 1, g->width() - kSeparatorInset, g->height() - 1);
}
