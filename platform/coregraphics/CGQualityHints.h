#pragma once
// The drawing state's quality hints on a painter.
#include <QPainter>

#include "platform/coregraphics/CGContextObject.h"

namespace coregraphics {

// Gives the painter the state's quality hints: antialiasing, text
// antialiasing, and smooth image scaling for any interpolation but none.
void applyQualityHints(QPainter& painter, const GState& state);

}  // namespace coregraphics
