#pragma once
// Glyph coverage images, kept for the process: a glyph's outline
// rasterised, antialiased, by Qt's raster engine for one face, one linear
// transform onto the pixels and one position of its origin within a pixel
// (in 64ths, the rasteriser's own precision), so that stamping the image
// gives the pixels of filling the outline there.
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QTransform>
#include <cstdint>
#include <memory>

namespace coretext {

struct GlyphImage {
  QImage coverage;  // Format_Alpha8; null for a glyph without ink
  QPoint offset;    // of the image's top-left pixel from the origin's pixel
};

// The image of the glyph of the face (faceNumber(font)) whose reference
// outline (referenceOutline) `linear` maps onto the pixels (no
// translation), with its origin at (fx, fy) / 64 of a pixel, 0 ≤ fx, fy < 64.
std::shared_ptr<const GlyphImage> glyphImage(const QRawFont& font, uint32_t face, quint32 glyph,
                                             const QTransform& linear, int fx, int fy);

}  // namespace coretext
