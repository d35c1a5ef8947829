#pragma once
// The one place where Core Graphics colours become Qt colours and brushes.
#include <QBrush>
#include <QColor>
#include <QTransform>

#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"

namespace coregraphics {

// Components clamped to 0…1.
QColor qColorFromRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
// Through the colour's RGBA form (grey and CMYK converted).
QColor qColorFromCGColor(CGColorRef color);
// The texture brush of a pattern colour: its image, faded by the colour's
// alpha, tiled upright in a y-up space with one tile's lower left at that
// space's origin, one image pixel a unit. The brush's transform maps image
// pixels through `patternSpaceToDevice` (the y-up space to device space).
// No brush (Qt::NoBrush) for an empty image.
QBrush qBrushFromPatternColor(CGColorRef color, const QTransform& patternSpaceToDevice);
// The texture brush that tiles an image, faded by alpha: one tile is the
// image's pixels in a y-up tile space (its top row at the larger y), mapped
// onto device space by tileSpaceToDevice. No brush for a null image.
QBrush qTileBrush(const QImage& pixels, float alpha, const QTransform& tileSpaceToDevice);

}  // namespace coregraphics
