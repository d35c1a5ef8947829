/*
 * Draws the native image view it adopts at construction over the widget's whole area.
 */
#include "platform/framework/ui/ImageWell.h"

#include <QPainter>

#include "platform/native/NSControls.h"

namespace framework::ui {

ImageWell::ImageWell(QWidget* parent) : QWidget(parent), RectControl(this) {
  adoptNativeView(new native::NSImageView(&native::NSImageView::classRecord(), this, false));
}

void ImageWell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // For another kind of view the cast gives null and nothing is drawn.
  if (auto* view = dynamic_cast<native::NSImageView*>(nativeView())) view->paint(painter, QRectF(rect()));
}

}  // namespace framework::ui
