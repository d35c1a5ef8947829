/*
 * Draws a sunken line with QFrame and chooses its direction anew at each resize; a square counts
 * as horizontal.
 */
#include "platform/framework/ui/Separator.h"

#include <QResizeEvent>

namespace framework::ui {

Separator::Separator(QWidget* parent) : QFrame(parent), RectControl(this) {
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Sunken);
}

void Separator::resizeEvent(QResizeEvent* event) {
  setFrameShape(event->size().width() >= event->size().height() ? QFrame::HLine : QFrame::VLine);
  QFrame::resizeEvent(event);
}

}  // namespace framework::ui
