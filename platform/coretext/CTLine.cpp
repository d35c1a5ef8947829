#include "platform/coretext/CTLine.h"

#include <cmath>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/coregraphics/CGPath.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace coretext {

namespace {

const LineLayout& checked(CTLineRef line, const char* function) {
  if (!line) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL line");
  return line->layout();
}

QTransform textTransform(const cg::CGAffineTransform& matrix, cg::CGPoint position) {
  return QTransform(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx + position.x, matrix.ty + position.y);
}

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
      geometry.cubicTo(e, outlines.elementAt(i + 1), outlines.elementAt(i + 2));
      i += 2;
    }
  }
  if (outlines.elementCount() > 0) geometry.closeSubpath();
  return path;
}

void drawRun(cg::CGContextRef context, const QPainterPath& outlines, const StyledRun& run) {
  if (outlines.isEmpty()) return;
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
    cg::CGContextSetLineWidth(context, std::fabs(run.strokeWidth) * run.font->size() / 100.0);
  }
  cg::CGPathRef path = pathOf(outlines);
  cg::CGContextBeginPath(context);
  cg::CGContextAddPath(context, path);
  cg::CGPathRelease(path);
  cg::CGContextDrawPath(context, strokes ? (fills ? cg::kCGPathFillStroke : cg::kCGPathStroke) : cg::kCGPathFill);
  cg::CGContextRestoreGState(context);
}

}  // namespace

LineObject::LineObject(LineLayout layout)
    : cf::CFObject(&cf::cfTypeClass(), CTLineGetTypeID()), layout_(std::move(layout)) {}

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
  return indexForOffset(checked(line, "CTLineGetStringIndexForPosition"), position.x);
}

cg::CGFloat CTLineGetOffsetForStringIndex(CTLineRef line, cf::CFIndex charIndex, cg::CGFloat* secondaryOffset) {
  const double offset = offsetForIndex(checked(line, "CTLineGetOffsetForStringIndex"), charIndex);
  if (secondaryOffset) *secondaryOffset = offset;
  return offset;
}

QPainterPath textSpaceOutlines(const LineLayout& line, const StyledRun& run, const cg::CGAffineTransform& textMatrix,
                               cg::CGPoint position) {
  return textTransform(textMatrix, position).map(glyphOutlines(line, run));
}

void CTLineDraw(CTLineRef line, cg::CGContextRef context) {
  const LineLayout& layout = checked(line, "CTLineDraw");
  if (!context) return;
  const cg::CGAffineTransform matrix = cg::CGContextGetTextMatrix(context);
  const cg::CGPoint position = cg::CGContextGetTextPosition(context);
  for (const StyledRun& run : layout.paragraph->runs)
    drawRun(context, textSpaceOutlines(layout, run, matrix, position), run);
}

cg::CGRect CTLineGetImageBounds(CTLineRef line, cg::CGContextRef context) {
  const LineLayout& layout = checked(line, "CTLineGetImageBounds");
  const cg::CGAffineTransform matrix = cg::CGContextGetTextMatrix(context);
  const cg::CGPoint position = cg::CGContextGetTextPosition(context);
  QPainterPath all;
  for (const StyledRun& run : layout.paragraph->runs) all.addPath(textSpaceOutlines(layout, run, matrix, position));
  if (all.isEmpty()) return cg::CGRectNull();
  const QRectF box = all.boundingRect();
  return cg::CGRectMake(box.x(), box.y(), box.width(), box.height());
}

}  // namespace coretext
