/*
 * Draws and measures single laid-out lines. CTLineDraw combines the context's text matrix and
 * position into one transform and hands each styled run to drawRun. That sets the colours, tries
 * to stamp the run from glyph images, and otherwise paints vector outlines. A LineObject computes
 * glyph placement and untransformed outlines once, and keeps the outlines of the latest transform
 * and finished composites under a lock, so repeated drawing of an unchanged line is cheap.
 */
#include "platform/coretext/CTLine.h"

#include <QPen>
#include <cmath>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/coretext/GlyphImages.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace coretext {

namespace {

const LineLayout& checked(CTLineRef line, const char* function) {
  if (!line) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL line");
  return line->layout();
}

// QTransform takes its six numbers in the same order as the CG matrix. The text position is added
// to the translation, so it is not itself scaled or rotated by the matrix.
QTransform textTransform(const cg::CGAffineTransform& matrix, cg::CGPoint position) {
  return QTransform(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx + position.x, matrix.ty + position.y);
}

// QPainterPath has no close element, so each subpath is closed when the next one starts and the
// last after the loop; without this, stroked glyphs would show open corners. The caller owns the
// returned path.
cg::CGPathRef pathOf(const QPainterPath& outlines) {
  cg::CGMutablePathRef path = cg::CGPathCreateMutable();
  cg::PathGeometry& geometry = path->geometry();
  for (int i = 0; i < outlines.elementCount(); ++i) {
    const QPainterPath::Element& e = outlines.elementAt(i);
    if (e.isMoveTo()) {
      if (i > 0) geometry.closeSubpath();
      geometry.moveTo(e);
    } else if (e.isLineTo()) {
      geometry.lineTo(e);
    } else if (e.isCurveTo() && i + 2 < outlines.elementCount()) {
      // Qt stores a cubic as three consecutive elements: two control points, then the end point.
      // The index skips the two that were read ahead.
      geometry.cubicTo(e, outlines.elementAt(i + 1), outlines.elementAt(i + 2));
      i += 2;
    }
  }
  if (outlines.elementCount() > 0) geometry.closeSubpath();
  return path;
}

// A null colour counts as opaque because drawRun paints black in its place.
bool opaque(cg::CGColorRef color) { return !color || cg::CGColorGetAlpha(color) >= 1; }

void paintPath(cg::CGContextRef context, cg::CGPathRef path, cg::CGPathDrawingMode mode) {
  cg::CGContextBeginPath(context);
  cg::CGContextAddPath(context, path);
  cg::CGContextDrawPath(context, mode);
}

void paintPath(cg::CGContextRef context, const QPainterPath& outlines, cg::CGPathDrawingMode mode) {
  cg::CGPathRef path = pathOf(outlines);
  paintPath(context, path, mode);
  cg::CGPathRelease(path);
}

// Glyph images are kept for faces up to this many pixels; larger ones
// draw as outlines.
constexpr double kLargestStampedSize = 256;
// Origins farther out than this many pixels draw as outlines.
constexpr double kFarthestStampedOrigin = 1 << 24;

// Rounds towards negative infinity, where plain division rounds towards zero: -1 gives -1, -64
// gives -1 and -65 gives -2. The remainder therefore stays within 0 to 63 for negative positions
// too.
int64_t floorDiv64(int64_t v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }

// Fills or strokes the run's glyphs through their kept images, one stamp
// a glyph; false (and nothing drawn) when the context cannot stamp them
// exactly or the glyphs are too large or too far out.
bool stampRun(cg::CGContextRef context, const LineObject& line, size_t index, const QTransform& lineToUser,
              bool strokes) {
  LineObject::Composite composite;
  composite.run = index;
  composite.strokes = strokes;
  QTransform userToPixels;
  if (strokes ? !cg::CGContextGetStrokeCoverage(context, &userToPixels, &composite.color, &composite.pen)
              : !cg::CGContextGetCoverageTransform(context, &userToPixels, &composite.color))
    return false;
  composite.lineToPixels = lineToUser * userToPixels;
  if (line.keptComposite(composite)) {
    // A kept null image records that the run leaves no marks under this transform, so there is
    // nothing to draw and the run still counts as done.
    if (!composite.image.isNull())
      cg::CGContextDrawCoverage(context, strokes, composite.image, composite.at, composite.box);
    return true;
  }
  // Only the linear part goes to glyphImage; translation is carried by each glyph's origin, which
  // lets one image serve many positions.
  const QTransform userLinear(userToPixels.m11(), userToPixels.m12(), userToPixels.m21(), userToPixels.m22(), 0, 0);
  std::vector<std::shared_ptr<const GlyphImage>> images;
  std::vector<cg::CGCoverageStamp> stamps;
  for (const PlacedGlyphs& run : line.placed()[index]) {
    // Qt applies the left factor first: the outline is scaled and flipped from y down to y up,
    // then taken to user space.
    const QTransform glyph = QTransform(run.scale, 0, 0, -run.scale, 0, 0) * lineToUser;
    const QTransform toUser(glyph.m11(), glyph.m12(), glyph.m21(), glyph.m22(), 0, 0);
    // The root of the determinant is the average enlargement, so the product is the glyph's size
    // in pixels. Writing the test negated also turns NaN away.
    if (!(std::sqrt(std::fabs((toUser * userLinear).determinant())) * kOutlineSize <= kLargestStampedSize))
      return false;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      const QPointF origin = composite.lineToPixels.map(run.origins[i]);
      if (!(std::fabs(origin.x()) < kFarthestStampedOrigin && std::fabs(origin.y()) < kFarthestStampedOrigin))
        return false;
      // Positions are rounded to 1/64 pixel and split into a whole pixel and a remainder. An x of
      // 10.3 becomes 659, giving pixel 10 and remainder 19; -0.25 becomes -16, giving pixel -1 and
      // remainder 48. The distance check above has to come first, as llround needs a value that
      // fits.
      const int64_t x64 = std::llround(origin.x() * 64), y64 = std::llround(origin.y() * 64);
      const int64_t x = floorDiv64(x64), y = floorDiv64(y64);
      std::shared_ptr<const GlyphImage> image =
          glyphImage(run.font, run.face, run.glyphs[i], toUser, userLinear, int(x64 - x * 64), int(y64 - y * 64),
                     strokes ? &composite.pen : nullptr);
      // Nothing has been painted up to here, so the caller can still fall back to outlines.
      if (image->tooLarge) return false;
      if (image->coverage.isNull()) continue;
      stamps.push_back({&image->coverage, int(x) + image->offset.x(), int(y) + image->offset.y()});
      // The stamps point into these images, so the shared pointers must be held until the
      // composite is made.
      images.push_back(std::move(image));
    }
  }
  composite.image = cg::CGContextComposeCoverage(context, strokes, stamps.data(), stamps.size(), &composite.at);
  if (!composite.image.isNull()) {
    // The pixel rectangle is mapped back to user space, since the composite is drawn with its box
    // in those coordinates.
    const QRectF box = userToPixels.inverted().mapRect(QRectF(QRect(composite.at, composite.image.size())));
    composite.box = cg::CGRectMake(box.x(), box.y(), box.width(), box.height());
    cg::CGContextDrawCoverage(context, strokes, composite.image, composite.at, composite.box);
  }
  line.keepComposite(composite);
  return true;
}

// One fill (and stroke) for the run, or one a glyph where that gives the
// same pixels: the painter fills small shapes much faster than one large
// one; plain fills stamped from glyph images where the context allows.
void drawRun(cg::CGContextRef context, const LineObject& line, size_t index, const QTransform& lineToUser) {
  const StyledRun& run = line.layout().paragraph->runs[index];
  if (!line.inked(index)) return;
  // The sign of the width picks the mode: 0 only fills, a positive width only strokes, a negative
  // one does both.
  const bool strokes = run.strokeWidth != 0;
  const bool fills = run.strokeWidth <= 0;
  cg::CGContextSaveGState(context);
  if (run.fill) {
    cg::CGContextSetFillColorWithColor(context, run.fill);
  } else {
    cg::CGContextSetRGBFillColor(context, 0, 0, 0, 1);
  }
  if (strokes) {
    cg::CGColorRef stroke = run.stroke ? run.stroke : run.fill;
    if (stroke)
      cg::CGContextSetStrokeColorWithColor(context, stroke);
    else
      cg::CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
    // The width is a percentage of the font size: -3 at 24 points gives a line of 0.72.
    cg::CGContextSetLineWidth(context, std::fabs(run.strokeWidth) * run.font->size() / 100.0);
  }
  // Stamping handles a fill or a stroke but not both together. It reads colour and pen from the
  // context, so they must be set before this call.
  if (fills != strokes && stampRun(context, line, index, lineToUser, strokes)) {
    cg::CGContextRestoreGState(context);
    return;
  }
  // Holding the shared pointer keeps the references below valid even if another thread replaces
  // the line's kept outlines.
  const std::shared_ptr<const LineGlyphs> all = line.glyphs(lineToUser);
  const std::vector<QPainterPath>& glyphs = all->outlines[index];
  const std::vector<cg::CGPathRef>& paths = all->paths[index];
  const cg::CGPathDrawingMode mode = strokes ? (fills ? cg::kCGPathFillStroke : cg::kCGPathStroke) : cg::kCGPathFill;
  // Glyph by glyph painting needs opaque colours, because overlapping translucent glyphs would be
  // blended twice where they meet.
  const bool piecewise = cg::CGContextFillsPiecewiseExactly(context) && opaque(run.fill) &&
                         (!strokes || opaque(run.stroke ? run.stroke : run.fill));
  if (piecewise) {
    for (cg::CGPathRef glyph : paths) paintPath(context, glyph, mode);
  } else if (!glyphs.empty()) {
    QPainterPath whole;
    for (const QPainterPath& glyph : glyphs) whole.addPath(glyph);
    paintPath(context, whole, mode);
  }
  cg::CGContextRestoreGState(context);
}

}  // namespace

// Gives back the references that pathOf created for this object.
LineGlyphs::~LineGlyphs() {
  for (const auto& run : paths)
    for (cg::CGPathRef path : run) cg::CGPathRelease(path);
}

LineObject::LineObject(LineLayout layout)
    : cf::CFObject(&cf::cfTypeClass(), CTLineGetTypeID()), layout_(std::move(layout)) {}

const std::vector<std::vector<PlacedGlyphs>>& LineObject::placed() const {
  std::call_once(placedOnce_, [this] {
    // One entry is added for each run of the paragraph, so placed_ and inked_ share the index
    // drawRun uses. A run counts as inked from its first glyph with a non-empty outline; a run of
    // spaces does not.
    for (const StyledRun& run : layout_.paragraph->runs) {
      placed_.push_back(placedGlyphs(layout_, run));
      bool inked = false;
      for (const PlacedGlyphs& glyphs : placed_.back())
        for (size_t i = 0; i < glyphs.glyphs.size() && !inked; ++i)
          inked = !referenceOutline(glyphs.font, glyphs.glyphs[i]).isEmpty();
      inked_.push_back(inked);
    }
  });
  return placed_;
}

bool LineObject::inked(size_t run) const {
  // Called for its effect: it makes sure inked_ has been filled.
  placed();
  return run < inked_.size() && inked_[run];
}

// Only the latest transform's outlines are kept. Mapping happens outside the lock, so two threads
// may both build a set; the later one is kept and each caller still holds a valid result.
std::shared_ptr<const LineGlyphs> LineObject::glyphs(const QTransform& transform) const {
  std::call_once(outlinesOnce_, [this] {
    for (const StyledRun& run : layout_.paragraph->runs) outlines_.push_back(glyphOutlines(layout_, run));
  });
  {
    std::lock_guard<std::mutex> hold(keptLock_);
    if (kept_ && kept_->transform == transform) return kept_;
  }
  auto made = std::make_shared<LineGlyphs>();
  made->transform = transform;
  for (const std::vector<QPainterPath>& run : outlines_) {
    made->outlines.emplace_back();
    made->paths.emplace_back();
    for (const QPainterPath& glyph : run) {
      made->outlines.back().push_back(transform.map(glyph));
      made->paths.back().push_back(pathOf(made->outlines.back().back()));
    }
  }
  std::lock_guard<std::mutex> hold(keptLock_);
  kept_ = made;
  return made;
}

bool LineObject::keptComposite(Composite& wanted) const {
  std::lock_guard<std::mutex> hold(keptLock_);
  for (const Composite& kept : composites_) {
    // The pen matters only for strokes. The transform is compared exactly, so moving the line even
    // slightly requires a new composite.
    if (kept.run != wanted.run || kept.strokes != wanted.strokes || kept.lineToPixels != wanted.lineToPixels ||
        kept.color.rgba64() != wanted.color.rgba64() || (kept.strokes && kept.pen != wanted.pen))
      continue;
    wanted = kept;
    return true;
  }
  return false;
}

void LineObject::keepComposite(const Composite& made) const {
  // Larger composites are made again at each drawing.
  constexpr qsizetype kLargestKeptBytes = qsizetype(4) << 20;
  // The limit is 4 MiB, or 4194304 bytes; an image of exactly that size is still kept.
  if (made.image.sizeInBytes() > kLargestKeptBytes) return;
  std::lock_guard<std::mutex> hold(keptLock_);
  for (Composite& kept : composites_) {
    // Replacing by run and mode holds the list to at most one fill and one stroke entry per run,
    // however often the line moves.
    if (kept.run == made.run && kept.strokes == made.strokes) {
      kept = made;
      return;
    }
  }
  composites_.push_back(made);
}

std::string LineObject::description() const {
  return cf::CFObject::description() + " range {" + std::to_string(layout_.range.location) + ", " +
         std::to_string(layout_.range.length) + "}";
}

cf::CFTypeID CTLineGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CTLine");
  return id;
}

cf::CFRange CTLineGetStringRange(CTLineRef line) { return checked(line, "CTLineGetStringRange").range; }

cf::CFIndex CTLineGetGlyphCount(CTLineRef line) { return checked(line, "CTLineGetGlyphCount").glyphCount; }

cf::CFIndex CTLineGetStringIndexForPosition(CTLineRef line, cg::CGPoint position) {
  // Only x is used: the position is measured along the line, whatever its height.
  return indexForOffset(checked(line, "CTLineGetStringIndexForPosition"), position.x);
}

cg::CGFloat CTLineGetOffsetForStringIndex(CTLineRef line, cf::CFIndex charIndex, cg::CGFloat* secondaryOffset) {
  const double offset = offsetForIndex(checked(line, "CTLineGetOffsetForStringIndex"), charIndex);
  // Both offsets are the same here, so the secondary one never marks a separate caret position.
  if (secondaryOffset) *secondaryOffset = offset;
  return offset;
}

void CTLineDraw(CTLineRef line, cg::CGContextRef context) {
  const LineLayout& layout = checked(line, "CTLineDraw");
  if (!context) return;
  const cg::CGAffineTransform matrix = cg::CGContextGetTextMatrix(context);
  const cg::CGPoint position = cg::CGContextGetTextPosition(context);
  // Matrix and position are read once, so all runs share one transform; the context's text
  // position is not advanced past the line.
  const QTransform lineToUser = textTransform(matrix, position);
  for (size_t i = 0; i < layout.paragraph->runs.size(); ++i) drawRun(context, *line, i, lineToUser);
}

cg::CGRect CTLineGetImageBounds(CTLineRef line, cg::CGContextRef context) {
  checked(line, "CTLineGetImageBounds");
  const cg::CGAffineTransform matrix = cg::CGContextGetTextMatrix(context);
  const cg::CGPoint position = cg::CGContextGetTextPosition(context);
  // The box is the union of the transformed outlines, without stroke widths. A line with no
  // visible glyphs leaves it null and gives CGRectNull, not a zero rectangle at the text position.
  QRectF box;
  for (const std::vector<QPainterPath>& run : line->glyphs(textTransform(matrix, position))->outlines)
    for (const QPainterPath& glyph : run) box |= glyph.boundingRect();
  if (box.isNull()) return cg::CGRectNull();
  return cg::CGRectMake(box.x(), box.y(), box.width(), box.height());
}

}  // namespace coretext
