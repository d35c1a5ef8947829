#pragma once
// Picture files of the generator: pixels drawn with Qt saved as PNG through
// libvips, SVG canvases rasterised by libvips' SVG loader, SVG drawings
// rasterised or drawn into PDF by librsvg with cairo, and JPEG 2000 written through the program's own image
// destination. Every function raises std::runtime_error naming the file
// when it cannot write it.
#include <QImage>
#include <QSizeF>
#include <string>

namespace resourcegen {

// Writes the pixels as PNG: RGBA for a picture with alpha, one grey band
// for a Grayscale8 picture, RGB otherwise.
void writePNG(const QImage& pixels, const std::string& path);
// The SVG's canvas drawn with alpha, `longSide` pixels on its longer side.
QImage rasteriseSVG(const std::string& svgPath, int longSide);
// Everything the SVG draws, wherever it lies against its canvas, with a
// margin of a fiftieth of the drawing's longer side (kept inside the canvas
// where the drawing reaches the canvas edge), drawn with alpha by librsvg,
// `longSide` pixels on the longer side.
QImage rasteriseDrawing(const std::string& svgPath, int longSide);
// The SVG's own size in points (its width and height, or its view box).
QSizeF svgSize(const std::string& svgPath);
// The part of the SVG rasteriseDrawing shows, drawn as a one-page PDF
// scaled to `longSide` points on the longer side.
void writePDF(const std::string& svgPath, const std::string& pdfPath, double longSide);
// The picture written as JPEG 2000 (its alpha or its one grey band kept)
// through CoreGraphics::imageDestination, by way of a PNG beside it that is
// removed afterwards.
void writeJPEG2000(const QImage& pixels, const std::string& path);

}  // namespace resourcegen
