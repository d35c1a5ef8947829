#pragma once
// Glyph coverage images, kept for the process: a glyph's outline filled
// or stroked, antialiased, by Qt's raster engine for one face, one linear
// transform onto the pixels, one pen and one position of its origin within
// a pixel (in 64ths, the rasteriser's own precision), so that stamping the
// image gives the pixels of filling or stroking the outline there.
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRawFont>
#include <QTransform>
#include <cstdint>
#include <memory>

namespace coretext {

struct GlyphImage {
  QImage coverage;  // Format_Alpha8; null for a glyph without ink
  QPoint offset;    // of the image's top-left pixel from the origin's pixel
  // True (and no coverage) when the picture would be too large to stamp:
  // the glyph is then drawn from its outline.
  bool tooLarge = false;
};

// The image of the glyph of the face (faceNumber(font)) whose reference
// outline (referenceOutline) `toUser` maps into user space and `toPixels`
// from there onto the pixels (both linear, no translation), with its
// origin at (fx, fy) / 64 of a pixel, 0 ≤ fx, fy < 64: filled, or stroked
// with the user-space pen when `pen` is not NULL (solid pens only).
std::shared_ptr<const GlyphImage> glyphImage(const QRawFont& font, uint32_t face, quint32 glyph,
                                             const QTransform& toUser, const QTransform& toPixels, int fx, int fy,
                                             const QPen* pen);

}  // namespace coretext
