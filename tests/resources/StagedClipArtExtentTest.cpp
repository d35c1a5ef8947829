// Each clip-art image of the staged library against its SVG drawn here by
// librsvg on its own: the image holds the whole drawing, not a part cut
// off at its canvas.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "tests/resources/StagedTreeFixtures.h"
#include "tools/resourcegen/Identifiers.h"

using namespace staged_fixtures;

namespace {

// One SVG document opened by librsvg, its canvas at librsvg's resolution.
class svgDocument {
 public:
  explicit svgDocument(const std::string& path) : handle_(rsvg_handle_new_from_file(path.c_str(), nullptr)) {
    if (!handle_) return;
    gdouble width = 0, height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width, &height);
    canvas_ = RsvgRectangle{0, 0, width, height};
  }
  ~svgDocument() {
    if (handle_) g_object_unref(handle_);
  }
  svgDocument(const svgDocument&) = delete;
  svgDocument& operator=(const svgDocument&) = delete;

  bool isOpen() const { return handle_ && canvas_.width > 0 && canvas_.height > 0; }

  // The part `region` of the document (in its user units) stretched over a
  // picture of `size`, premultiplied ARGB.
  QImage draw(const QRectF& region, QSize size) const {
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels.bits(), CAIRO_FORMAT_ARGB32, size.width(),
                                                                   size.height(), int(pixels.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size.width() / region.width(), size.height() / region.height());
    cairo_translate(cr, -region.x(), -region.y());
    rsvg_handle_render_document(handle_, cr, &canvas_, nullptr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
  }

  // What the document draws, wherever it lies: searched over its canvas and
  // librsvg's ink rectangle, widened by a quarter on every side, then again
  // closely around what the first search found.
  QRectF drawnExtent() const {
    RsvgRectangle ink{}, logical{};
    rsvg_handle_get_geometry_for_layer(handle_, nullptr, &canvas_, &ink, &logical, nullptr);
    const QRectF around =
        QRectF(canvas_.x, canvas_.y, canvas_.width, canvas_.height) | QRectF(ink.x, ink.y, ink.width, ink.height);
    const double widen = std::max(around.width(), around.height()) / 4;
    const QRectF found = opaquePart(around.adjusted(-widen, -widen, widen, widen));
    const double slack = std::max(found.width(), found.height()) / 50;
    return found.isEmpty() ? found : opaquePart(found.adjusted(-slack, -slack, slack, slack));
  }

  // The box of the pixels that are more than faintly opaque.
  static QRect opaqueBounds(const QImage& pixels) {
    QRect box;
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x)
        if (qAlpha(pixels.pixel(x, y)) > 8) box |= QRect(x, y, 1, 1);
    return box;
  }

 private:
  // The box of what the document draws within `searched`, in its units.
  QRectF opaquePart(const QRectF& searched) const {
    const double scale = 3000 / std::max(searched.width(), searched.height());
    const QRect used = opaqueBounds(
        draw(searched, QSize(int(std::lround(searched.width() * scale)), int(std::lround(searched.height() * scale)))));
    if (used.isEmpty()) return QRectF();
    return QRectF(searched.x() + used.x() / scale, searched.y() + used.y() / scale, (used.width() + 1) / scale,
                  (used.height() + 1) / scale);
  }

  RsvgHandle* handle_;
  RsvgRectangle canvas_{};
};

// The page size a PDF's first media box gives; empty when it has none.
QSizeF pdfPageSize(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return QSizeF();
  const auto match = QRegularExpression(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])")
                         .match(QString::fromLatin1(file.readAll()));
  if (!match.hasMatch()) return QSizeF();
  return QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                match.captured(4).toDouble() - match.captured(2).toDouble());
}

// Mean difference of the two pictures' alpha, 0 (alike) to 1.
double alphaDifference(const QImage& a, const QImage& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) total += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
  return total / (255.0 * a.width() * a.height());
}

}  // namespace

// A picture holds the drawing with at most a margin of a fiftieth of the
// drawing's longer side on each side: the drawing seen in the picture has
// the proportions of the whole drawing, fills the picture up to that
// margin, and looks like the whole drawing drawn at its size. A PDF's page
// has the proportions the margin allows.
TEST_F(stagedTreeTest, EveryClipArtImageHoldsItsWholeDrawing) {
  for (const clipArtEntry& row : clipArtTable(MERROWICK_SOURCE_DIR)) {
    SCOPED_TRACE(row.slug + " (" + row.svg + ")");
    const svgDocument svg(row.svgPath());
    ASSERT_TRUE(svg.isOpen());
    const QRectF drawn = svg.drawnExtent();
    ASSERT_FALSE(drawn.isEmpty());
    const double margin = std::max(drawn.width(), drawn.height()) / 50;
    const auto reference = imageManagement::getImageByUUID(resourcegen::libraryImageUUID(row.theme, row.slug));
    ASSERT_TRUE(reference && reference->file);
    if (row.kind == "pdf") {
      const QSizeF page = pdfPageSize(reference->file->nativePath());
      ASSERT_FALSE(page.isEmpty());
      const double aspect = page.width() / page.height();
      EXPECT_GE(aspect, drawn.width() / (drawn.height() + 2 * margin) * 0.99);
      EXPECT_LE(aspect, (drawn.width() + 2 * margin) / drawn.height() * 1.01);
      continue;
    }
    const QImage picture = pixelsOf(reference->getImage(pageLayout::drawMode::fullResolution))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect seen = svgDocument::opaqueBounds(picture);
    ASSERT_FALSE(seen.isEmpty());
    const bool wide = drawn.width() >= drawn.height();
    const double seenLong = wide ? seen.width() : seen.height(), seenShort = wide ? seen.height() : seen.width();
    const double drawnLong = std::max(drawn.width(), drawn.height());
    const double drawnShort = std::min(drawn.width(), drawn.height());
    EXPECT_NEAR(seenShort, seenLong * drawnShort / drawnLong, 3) << "the drawing's proportions";
    const int pictureLong = std::max(picture.width(), picture.height());
    EXPECT_GE(seenLong, pictureLong * drawnLong / (drawnLong + 2 * margin) - 3) << "fills the picture";
    const QImage expected = svg.draw(drawn, seen.size());
    EXPECT_LT(alphaDifference(picture.copy(seen), expected), 0.03) << "looks like the whole drawing";
  }
}
