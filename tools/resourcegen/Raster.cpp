/*
 * Turns SVG files into pictures and PDFs, and pixel images into PNG and JPEG 2000 files. There are
 * two ways in from an SVG: one renders the full canvas through libvips, the other first measures
 * what the document really draws and renders that region through librsvg and cairo, to pixels or
 * to a PDF. The library objects are reference counted or need explicit destruction, so holders and
 * scope guards release them where a later step may throw. Failures reach the caller as
 * std::runtime_error naming the file concerned.
 */
#include "tools/resourcegen/Raster.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <vips/vips.h>

#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "imageio/imageDestination.h"
#include "imageio/imageSourceFactories.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ScopeExit.h"

namespace resourcegen {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + ": " + path);
}

// Owns one libvips image.
struct VipsHolder {
  // Starts null so that a libvips call can fill it through its address; if the call fails and
  // leaves it null, the destructor has nothing to release. One holder stands for one reference, so
  // a copy would release it twice.
  VipsImage* image = nullptr;
  ~VipsHolder() {
    if (image) g_object_unref(image);
  }
};

// The caller owns the returned handle and must unref it. The error is freed before fail throws,
// since nothing after that call runs.
RsvgHandle* openSVG(const std::string& svgPath) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    fail("cannot read the SVG", svgPath);
  }
  return handle;
}

// Draws the part `region` of the document (in its user units, the canvas
// being `viewport`) onto the surface at `scale` units per unit, `region`'s
// corner at the surface's origin; nothing outside the canvas is cut away.
// False when librsvg cannot draw it.
bool drawRegion(cairo_surface_t* surface, RsvgHandle* handle, const RsvgRectangle& viewport, const QRectF& region,
                double scale) {
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  // The translation comes after the scale and so is in the document's units: a point lands at
  // (point - corner) * scale. With the corner at (-10, 20) and scale 2, the point (0, 20) is drawn
  // at (20, 0).
  cairo_translate(cr, -region.x(), -region.y());
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (error) g_error_free(error);
  cairo_destroy(cr);
  return drawn;
}

// The part `region` of the document at `scale` pixels per unit.
QImage renderRegion(RsvgHandle* handle, const RsvgRectangle& viewport, const QRectF& region, double scale,
                    const std::string& svgPath) {
  // A very thin region could round to zero pixels, which would leave nothing to draw on; 0.25
  // becomes 1 here.
  const int width = std::max(1, int(std::lround(region.width() * scale)));
  const int height = std::max(1, int(std::lround(region.height() * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const bool drawn = drawRegion(surface, handle, viewport, region, scale);
  // Cairo must finish pending drawing before its memory is read directly.
  cairo_surface_flush(surface);
  QImage pixels;
  // The inner QImage merely wraps cairo's buffer, whose pixels are premultiplied as well.
  // Converting to another format makes a copy of its own, which is why the surface can be
  // destroyed right after.
  if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    pixels = QImage(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface),
                    QImage::Format_ARGB32_Premultiplied)
                 .convertToFormat(QImage::Format_ARGB32);
  cairo_surface_destroy(surface);
  if (pixels.isNull()) fail("librsvg cannot draw the SVG", svgPath);
  return pixels;
}

// The box of the pixels that are more than faintly opaque; empty when none is.
QRect opaqueBounds(const QImage& pixels) {
  // The bounds start inside out, so the first pixel that counts sets all four; `right` still at -1
  // means there was none.
  int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (qAlpha(line[x]) <= 8) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both corner points belong to the rectangle: left 3 and right 5 give a width of 3.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What the document draws, in its user units, wherever it lies: librsvg's
// ink rectangle ignores clipping, so the drawing is measured within it.
QRectF drawnExtent(RsvgHandle* handle, const RsvgRectangle& viewport, const std::string& svgPath) {
  RsvgRectangle ink{}, logical{};
  if (!rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, nullptr) || ink.width <= 0 ||
      ink.height <= 0)
    fail("the SVG draws nothing", svgPath);
  const double slack = std::max(ink.width, ink.height) / 50;
  const QRectF searched = QRectF(ink.x, ink.y, ink.width, ink.height).adjusted(-slack, -slack, slack, slack);
  // Measures on a rendering whose longer side is 2048 pixels. Ink of 100 by 50 gets 2 units of
  // slack, so 104 by 54 is searched at about 19.7 pixels per unit, and the result is accurate to
  // about a twentieth of a unit.
  const double scale = 2048 / std::max(searched.width(), searched.height());
  const QRect used = opaqueBounds(renderRegion(handle, viewport, searched, scale, svgPath));
  if (used.isEmpty()) fail("the SVG draws nothing", svgPath);
  // Pixel positions go back to user units by dividing by the scale and adding the searched corner.
  // One extra pixel is kept on the right and bottom.
  return QRectF(searched.x() + used.x() / scale, searched.y() + used.y() / scale, (used.width() + 1) / scale,
                (used.height() + 1) / scale);
}

// The part of the document a clip-art picture shows: its whole drawing with
// a margin of a fiftieth of its longer side, the margin kept within the
// canvas where the drawing reaches the canvas edge (a picture that fills its
// canvas keeps its edges).
QRectF clipArtRegion(RsvgHandle* handle, const RsvgRectangle& viewport, const std::string& svgPath) {
  const QRectF drawn = drawnExtent(handle, viewport, svgPath);
  const double margin = std::max(drawn.width(), drawn.height()) / 50;
  const QRectF canvas(viewport.x, viewport.y, viewport.width, viewport.height);
  // The limit is the canvas joined with the drawing, so it trims margin but no ink. On a canvas of
  // 100 a drawing from 10 to 60 becomes 9 to 61, one from 0 to 100 stays as it is, and one
  // starting at -5 is still shown from -5.
  return drawn.adjusted(-margin, -margin, margin, margin) & (canvas | drawn);
}

RsvgRectangle canvasOf(const std::string& svgPath) {
  const QSizeF size = svgSize(svgPath);
  return RsvgRectangle{0, 0, size.width(), size.height()};
}

}  // namespace

void writePNG(const QImage& pixels, const std::string& path) {
  QImage converted;
  int bands = 3;
  if (pixels.format() == QImage::Format_Grayscale8) {
    converted = pixels;
    bands = 1;
  } else if (pixels.hasAlphaChannel()) {
    converted = pixels.convertToFormat(QImage::Format_RGBA8888);
    bands = 4;
  } else {
    converted = pixels.convertToFormat(QImage::Format_RGB888);
  }
  const int width = converted.width();
  const int height = converted.height();
  std::string packed;
  packed.reserve(size_t(width) * size_t(height) * size_t(bands));
  // QImage pads its rows to a multiple of 4 bytes while libvips expects them without gaps, so the
  // rows are copied one by one: five RGB pixels use 15 of 16 bytes.
  for (int y = 0; y < height; ++y)
    packed.append(reinterpret_cast<const char*>(converted.constScanLine(y)), size_t(width) * size_t(bands));
  VipsHolder image;
  // This call copies the bytes, so the image does not depend on `packed` staying alive.
  image.image = vips_image_new_from_memory_copy(packed.data(), packed.size(), width, height, bands, VIPS_FORMAT_UCHAR);
  if (!image.image) fail("cannot hold the pixels", path);
  if (bands == 1) image.image->Type = VIPS_INTERPRETATION_B_W;
  if (vips_pngsave(image.image, path.c_str(), "compression", 9, nullptr) != 0) {
    // libvips gathers its messages in a buffer; emptying it keeps this failure's text out of later
    // ones.
    vips_error_clear();
    fail("cannot write the PNG", path);
  }
}

QSizeF svgSize(const std::string& svgPath) {
  RsvgHandle* handle = openSVG(svgPath);
  gdouble width = 0, height = 0;
  const bool known = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
  // An SVG sized in percentages, or without a size, has no pixel size of its own. It is then laid
  // out in a 1000 by 1000 viewport and its logical rectangle gives the size.
  if (!known || width <= 0 || height <= 0) {
    RsvgRectangle viewport{0, 0, 1000, 1000}, ink{}, logical{};
    rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, nullptr);
    width = logical.width;
    height = logical.height;
  }
  // Released before the check below, which may throw.
  g_object_unref(handle);
  if (width <= 0 || height <= 0) fail("the SVG has no size", svgPath);
  return QSizeF(width, height);
}

QImage rasteriseSVG(const std::string& svgPath, int longSide) {
  const QSizeF natural = svgSize(svgPath);
  // The scale goes to the SVG loader, so the drawing is rendered at its final size, not resampled:
  // 128 by 96 with a long side of 64 gives 0.5 and a picture of 64 by 48.
  const double scale = double(longSide) / std::max(natural.width(), natural.height());
  VipsHolder image;
  if (vips_svgload(svgPath.c_str(), &image.image, "scale", scale, "unlimited", TRUE, nullptr) != 0) {
    vips_error_clear();
    fail("libvips cannot rasterise the SVG", svgPath);
  }
  VipsHolder rgba;
  // The band count is looked at only if the cast succeeded, since the image may be null otherwise.
  // The row copy below counts on exactly four bytes per pixel.
  if (vips_cast_uchar(image.image, &rgba.image, nullptr) != 0 || rgba.image->Bands != 4) {
    vips_error_clear();
    fail("the rasterised SVG is no RGBA picture", svgPath);
  }
  size_t size = 0;
  void* memory = vips_image_write_to_memory(rgba.image, &size);
  if (!memory) fail("cannot read the rasterised SVG", svgPath);
  const int width = rgba.image->Xsize;
  const int height = rgba.image->Ysize;
  QImage pixels(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    std::copy_n(static_cast<const uchar*>(memory) + size_t(y) * size_t(width) * 4, size_t(width) * 4,
                pixels.scanLine(y));
  g_free(memory);
  return pixels;
}

QImage rasteriseDrawing(const std::string& svgPath, int longSide) {
  const RsvgRectangle canvas = canvasOf(svgPath);
  RsvgHandle* handle = openSVG(svgPath);
  // Releases the handle on every way out, including a throw while the region is measured or drawn.
  const framework::ScopeExit release([handle] { g_object_unref(handle); });
  const QRectF region = clipArtRegion(handle, canvas, svgPath);
  return renderRegion(handle, canvas, region, longSide / std::max(region.width(), region.height()), svgPath);
}

void writePDF(const std::string& svgPath, const std::string& pdfPath, double longSide) {
  const RsvgRectangle canvas = canvasOf(svgPath);
  RsvgHandle* handle = openSVG(svgPath);
  const framework::ScopeExit release([handle] { g_object_unref(handle); });
  const QRectF region = clipArtRegion(handle, canvas, svgPath);
  const double scale = longSide / std::max(region.width(), region.height());
  // The page size is in points and the drawing stays vector, so `longSide` sets the page's longer
  // side rather than a resolution.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdfPath.c_str(), region.width() * scale, region.height() * scale);
  const bool drawn = drawRegion(surface, handle, canvas, region, scale);
  // Finishing writes out the rest of the file, so the status is read after it; write errors may
  // not show before.
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !written) fail("cannot write the PDF", pdfPath);
}

void writeJPEG2000(const QImage& pixels, const std::string& path) {
  // The pixels take a detour through a PNG beside the target, because the image source used here
  // reads from a file.
  const std::string staging = path + ".staging.png";
  writePNG(pixels, staging);
  const auto source = CoreGraphics::createImageSourceWithFile(framework::FolderItem::create(staging));
  const CoreGraphics::imagePtr picture = source ? source->Image(0) : nullptr;
  CoreGraphics::imageDestination destination;
  destination.Add(picture);
  const bool saved = picture && destination.Save(framework::FolderItem::create(path), "public.jpeg-2000", 0.9f);
  // The staging file is removed before the result is checked, so it also goes when the encoding
  // has failed.
  std::remove(staging.c_str());
  if (!saved) fail("cannot write the JPEG 2000 file (" + destination.Error + ")", path);
}

}  // namespace resourcegen
