#pragma once
// One paint event of a framework control: a graphics object on the
// painter, which is also the current native graphics context, and the
// region being painted known to the control's native view, while the
// handler runs (guarded); the graphics object gives up its context after.
#include <QPainter>
#include <QRegion>
#include <functional>

#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

void raisePaint(RectControl& control, QPainter& painter, const QRegion& region,
                const std::function<void(const GraphicsPtr& g)>& handler);

}  // namespace framework::ui
