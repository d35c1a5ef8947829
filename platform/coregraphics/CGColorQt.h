#pragma once
// The one place where Core Graphics colours become Qt colours.
#include <QColor>

#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"

namespace coregraphics {

// Components clamped to 0…1.
QColor qColorFromRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
// Through the colour's RGBA form (grey and CMYK converted).
QColor qColorFromCGColor(CGColorRef color);

}  // namespace coregraphics
