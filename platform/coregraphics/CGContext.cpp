/*
 * Implements drawing calls in the Core Graphics style on top of QPainter. Calls change the
 * graphics state, build the current path or paint through the context's paint(), and many then
 * report to an observer through tell(). The current path is kept in device space: points go
 * through the CTM as they are added, so a later CTM change does not move them. Painting hands
 * paint() a kind, a painter transform, a callback that builds the device-space shape and a
 * callback that draws. Calls on a null context do nothing or return a default value.
 */
#include "platform/coregraphics/CGContext.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <cmath>

#include "platform/coregraphics/CGColorQt.h"
#include "platform/coregraphics/CGContextObject.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

// Qt returns the identity for a singular matrix, so callers must look at the flag before they use
// the result.
QTransform inverseCTM(const ContextObject& c, bool* invertible) { return c.state().ctm.inverted(invertible); }

// Qt multiplies left to right: a point goes through the CTM first, then through the context's base
// transform to the painter's own coordinates.
QTransform userToPainter(const ContextObject& c) { return c.state().ctm * c.base(); }

// The device-space outline of a user-space path.
QPainterPath deviceShape(const ContextObject& c, const QPainterPath& userPath) { return c.state().ctm.map(userPath); }

QPainterPath strokeShape(const ContextObject& c, const QPainterPath& userPath, const QPen& pen) {
  QPainterPathStroker stroker(pen);
  return c.state().ctm.map(stroker.createStroke(userPath));
}

// The path has already been through the CTM, so painting uses base() alone; userToPainter() would
// apply the CTM twice.
void fillDevicePath(ContextObject& c, const QPainterPath& devicePath, bool evenOdd) {
  // The flag goes with the transform given to paint(): false here with base(), true where the
  // drawing is done in user space.
  const QBrush brush = c.fillBrush(false);
  // A copy, because the fill rule is changed on it while CGContextDrawPath may still stroke the
  // original. Without evenOdd, the path keeps the rule it came with.
  QPainterPath path = devicePath;
  if (evenOdd) path.setFillRule(Qt::OddEvenFill);
  c.paint(
      PaintKind::Fill, c.base(), [&] { return path; }, [&](QPainter& p) { p.fillPath(path, brush); });
}

void strokeUserPath(ContextObject& c, const QPainterPath& userPath) {
  // The pen is taken once, so the shape callback and the drawing callback work with the same line
  // settings.
  const QPen pen = c.strokePen();
  c.paint(
      PaintKind::Stroke, userToPainter(c), [&] { return strokeShape(c, userPath, pen); },
      [&](QPainter& p) { p.strokePath(userPath, pen); });
}

// Strokes take the current CTM: the device-space path goes back to user
// space and is stroked there with the user-space pen.
void strokeDevicePath(ContextObject& c, const QPainterPath& devicePath) {
  // A singular CTM, such as a scale by 0, has no way back to user space, and the stroke is then
  // dropped.
  bool invertible = false;
  const QTransform toUser = inverseCTM(c, &invertible);
  if (invertible) strokeUserPath(c, toUser.map(devicePath));
}

void fillUserPath(ContextObject& c, const QPainterPath& userPath) {
  // The brush is asked for in user space because the painter gets the CTM here, unlike in
  // fillDevicePath.
  const QBrush brush = c.fillBrush(true);
  c.paint(
      PaintKind::Fill, userToPainter(c), [&] { return deviceShape(c, userPath); },
      [&](QPainter& p) { p.fillPath(userPath, brush); });
}

// A colour, or a pattern colour's tiles in the default user space.
void setPaint(const ContextObject& c, CGColorRef color, QColor& paint, std::shared_ptr<const QBrush>& pattern) {
  // A plain colour must drop the old pattern, because CGContextFillRect looks at the pattern
  // first. A pattern leaves the plain colour as it was.
  if (!CGColorGetPatternImage(color)) {
    paint = qColorFromCGColor(color);
    pattern.reset();
    return;
  }
  // The phase is read when the colour is set, and goes into the brush's transform. A later
  // CGContextSetPatternPhase does not alter this brush, so the phase has to be set first.
  const CGSize phase = c.state().patternPhase;
  pattern = std::make_shared<const QBrush>(
      qBrushFromPatternColor(color, QTransform::fromTranslate(phase.width, phase.height) * c.defaultCTM()));
}

// The identity transform keeps the path in user space, whereas CGContextAddRect passes the CTM to
// get device coordinates.
QPainterPath userRectPath(const CGRect& rect) {
  PathGeometry geometry;
  geometry.addRect(toQt(rect), QTransform());
  return geometry.painterPath();
}

// A mask image as a picture: the fill colour where its samples are 0,
// nothing where they are 255.
QImage tintedMask(const ContextObject& c, const QImage& samples) {
  const QImage grey = samples.convertToFormat(QImage::Format_Grayscale8);
  // The pixels of a new QImage start uninitialised; the loops below write each one.
  QImage out(grey.size(), QImage::Format_ARGB32_Premultiplied);
  const QColor fill = c.state().fill;
  const double r = fill.redF(), g = fill.greenF(), b = fill.blueF(), a = fill.alphaF();
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* in = grey.constScanLine(y);
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      // k is the pixel's final alpha from 0 to 1. With a fill alpha of 0.5 and a sample of 55, k
      // is 0.5 * 200 / 255, which is stored as alpha 100.
      const double k = a * (255 - in[x]) / 255.0;
      // The format is premultiplied, so each colour channel is scaled by k as well and can't
      // exceed the alpha.
      row[x] = qRgba(int(std::lround(r * k * 255)), int(std::lround(g * k * 255)), int(std::lround(b * k * 255)),
                     int(std::lround(k * 255)));
    }
  }
  return out;
}

// How much an image lets through as a mask clip: a mask by its inverted
// samples, another image by its grey value times its alpha.
QImage maskCoverage(const ImageObject& image) {
  if (image.layout().isMask) {
    QImage coverage = image.pixels().convertToFormat(QImage::Format_Grayscale8);
    // A sample of 0 lets everything through and 255 nothing, so the values are turned round to
    // become coverage.
    coverage.invertPixels();
    // Relabels the bytes without converting them, which works because both formats hold one byte
    // per pixel.
    coverage.reinterpretAsFormat(QImage::Format_Alpha8);
    return coverage;
  }
  // The format without premultiplied alpha is needed here: otherwise the grey value would already
  // contain the alpha, and the product below would count it twice.
  const QImage argb = image.pixels().convertToFormat(QImage::Format_ARGB32);
  QImage coverage(argb.size(), QImage::Format_Alpha8);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* out = coverage.scanLine(y);
    // Adding 127 rounds to the nearest value. Grey 150 with alpha 100 gives 15127 / 255, stored as
    // 59, where plain division of 15000 would give 58.
    for (int x = 0; x < argb.width(); ++x) out[x] = uchar((qGray(in[x]) * qAlpha(in[x]) + 127) / 255);
  }
  return coverage;
}

bool isFinite(const CGRect& rect) {
  return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
         std::isfinite(rect.size.height);
}

QPainterPath userEllipsePath(const CGRect& rect) {
  PathGeometry geometry;
  geometry.addEllipse(toQt(rect), QTransform());
  return geometry.painterPath();
}

using Call = ContextCall::Kind;

// Tells the context's observer, when it has one, of the call just made,
// with what the state now holds for it.
void tell(const ContextObject* c, Call kind, const CGRect& rect = CGRect(), std::vector<CGPoint> points = {}) {
  // The state is read at this moment, so callers must change it before they call tell(), and must
  // put temporary changes back only afterwards.
  ContextObserver* observer = c->observer();
  if (!observer) return;
  ContextCall call;
  call.kind = kind;
  call.ctm = fromQt(c->state().ctm);
  call.rect = rect;
  call.points = std::move(points);
  const GState& state = c->state();
  // Adds the settings that matter to the kind of call. Kinds in the default branch carry just the
  // CTM, the rectangle and the points.
  switch (kind) {
    case Call::FillPath:
    case Call::EOFillPath:
    case Call::FillRect:
    case Call::FillEllipse: call.color = state.fill; break;
    case Call::StrokePath:
    case Call::StrokeRect:
    case Call::StrokeEllipse:
      call.color = state.stroke;
      call.lineWidth = state.lineWidth;
      break;
    case Call::SetAlpha: call.value = state.alpha; break;
    case Call::SetBlendMode: call.mode = state.blendMode; break;
    case Call::SetShadow:
      call.offset = state.shadow.offset;
      call.value = state.shadow.blur;
      call.color = state.shadow.color;
      break;
    default: break;
  }
  observer->contextCalled(*c, call);
}

// The user-space box of the current path, for the observer only.
CGRect observedPathBox(ContextObject* c) {
  // Has to be called before the path is cleared, which is why the painting and clipping calls take
  // the box first. Without an observer the work is skipped.
  if (!c->observer() || c->path().isEmpty()) return CGRectNull();
  // Maps a device-space box back, so under a rotated CTM the result is the box around a turned box
  // and can be larger than the path.
  return CGRectApplyAffineTransform(c->path().boundingBox(), CGAffineTransformInvert(fromQt(c->state().ctm)));
}

}  // namespace

cf::CFTypeID CGContextGetTypeID() {
  // A function-local static registers the type once, on the first call, even when several threads
  // ask at the same time.
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGContext");
  return id;
}

CGContextRef CGContextRetain(CGContextRef c) {
  if (c) c->retain();
  return c;
}

void CGContextRelease(CGContextRef c) {
  if (c) c->release();
}

CGContextRef CGContextCreateWithPainter(QPainter* painter) {
  // An inactive painter has no device to draw on, so it gets no context.
  if (!painter || !painter->isActive()) return nullptr;
  ContextObject* existing = contextForDevice(painter->device());
  // The same painter on the same device gets its existing context back with one more reference, so
  // its CTM, clip and path are shared. Each successful create call therefore needs its own
  // release.
  if (existing && existing->painter() == painter) return CGContextRetain(existing);
  // The second argument is the owned painter. It is null here because the painter stays the
  // caller's.
  auto* context = new ContextObject(painter, nullptr);
  setContextForDevice(painter->device(), context);
  return context;
}

CGContextRef CGContextCreateWithPaintDevice(QPaintDevice* device) {
  if (!device) return nullptr;
  // Qt allows one active painter per device, so a device that is being painted joins that painter
  // instead of starting another.
  if (device->paintingActive()) {
    QPaintEngine* engine = device->paintEngine();
    return CGContextCreateWithPainter(engine ? engine->painter() : nullptr);
  }
  auto painter = std::make_unique<QPainter>();
  // If painting can't begin, the unique_ptr deletes the painter on return and no context is
  // registered.
  if (!painter->begin(device)) return nullptr;
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
  QPainter* raw = painter.get();
  auto* context = new ContextObject(raw, std::move(painter));
  setContextForDevice(device, context);
  return context;
}

void CGContextDetachPainter(CGContextRef c) {
  if (c) c->detachPainter();
}

// --- graphics state ---------------------------------------------------

void CGContextSaveGState(CGContextRef c) {
  if (!c) return;
  c->saveState();
  tell(c, Call::SaveGState);
}

void CGContextRestoreGState(CGContextRef c) {
  if (!c) return;
  c->restoreState();
  // Sent after the restore, so the reported CTM is the one now in force.
  tell(c, Call::RestoreGState);
}

// --- transform --------------------------------------------------------

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  if (!c) return;
  // The new transform goes on the left and acts on user coordinates before the old CTM. After a
  // scale by 2, a translation by (10, 0) takes the origin to device x 20, not 10. Scaling,
  // rotating and concatenating keep the same order.
  c->state().ctm = QTransform::fromTranslate(tx, ty) * c->state().ctm;
  tell(c, Call::ChangeCTM);
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  if (!c) return;
  c->state().ctm = QTransform::fromScale(sx, sy) * c->state().ctm;
  tell(c, Call::ChangeCTM);
}

void CGContextRotateCTM(CGContextRef c, CGFloat angle) {
  if (!c) return;
  // The angle is in radians. QTransform::rotate takes degrees, so the matrix is made by the affine
  // transform function instead.
  c->state().ctm = toQt(CGAffineTransformMakeRotation(angle)) * c->state().ctm;
  tell(c, Call::ChangeCTM);
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform) {
  if (!c) return;
  c->state().ctm = toQt(transform) * c->state().ctm;
  tell(c, Call::ChangeCTM);
}

CGAffineTransform CGContextGetCTM(CGContextRef c) { return c ? fromQt(c->state().ctm) : CGAffineTransformIdentity(); }

// Device space means the result of the CTM alone. The context's base transform is not included, so
// these may differ from the painter's own coordinates.
CGAffineTransform CGContextGetUserSpaceToDeviceSpaceTransform(CGContextRef c) { return CGContextGetCTM(c); }

CGPoint CGContextConvertPointToDeviceSpace(CGContextRef c, CGPoint point) {
  return c ? fromQt(c->state().ctm.map(toQt(point))) : CGPoint{};
}

CGPoint CGContextConvertPointToUserSpace(CGContextRef c, CGPoint point) {
  if (!c) return CGPoint{};
  return CGPointApplyAffineTransform(point, CGAffineTransformInvert(CGContextGetCTM(c)));
}

// The result is an upright rectangle, so under a rotation it is the box around the mapped corners.
// Converting there and back can therefore return a larger rectangle.
CGRect CGContextConvertRectToDeviceSpace(CGContextRef c, CGRect rect) {
  return c ? CGRectApplyAffineTransform(rect, CGContextGetCTM(c)) : CGRect{};
}

CGRect CGContextConvertRectToUserSpace(CGContextRef c, CGRect rect) {
  return c ? CGRectApplyAffineTransform(rect, CGAffineTransformInvert(CGContextGetCTM(c))) : CGRect{};
}

// --- line and paint settings ------------------------------------------

void CGContextSetLineWidth(CGContextRef c, CGFloat width) {
  // Not reported when it is set; the observer receives the width with the next stroke call.
  if (c) c->state().lineWidth = width;
}

void CGContextSetLineCap(CGContextRef c, CGLineCap cap) {
  if (c) c->state().lineCap = cap;
}

void CGContextSetLineJoin(CGContextRef c, CGLineJoin join) {
  if (c) c->state().lineJoin = join;
}

void CGContextSetMiterLimit(CGContextRef c, CGFloat limit) {
  if (c) c->state().miterLimit = limit;
}

void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat* lengths, size_t count) {
  if (!c) return;
  DashPattern dash;
  dash.phase = phase;
  CGFloat sum = 0;
  bool negative = false;
  // A null array skips the loop whatever the count is, and leaves the sum at 0.
  for (size_t i = 0; lengths && i < count; ++i) {
    sum += lengths[i];
    negative = negative || lengths[i] < 0;
  }
  // Lengths are kept only if none is negative and their sum is above 0. {3, 2} is stored, while
  // {0, 0} and {5, -1} leave an empty list that replaces the earlier dashes. A NaN length also
  // fails, because the sum becomes NaN.
  if (lengths && count > 0 && sum > 0 && !negative) dash.lengths.assign(lengths, lengths + count);
  c->state().dash = std::move(dash);
}

void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias) {
  if (c) c->state().antialias = shouldAntialias;
}

bool CGContextGetShouldAntialias(CGContextRef c) { return c ? c->state().antialias : true; }

void CGContextSetShouldSmoothFonts(CGContextRef c, bool shouldSmoothFonts) {
  if (c) c->state().smoothFonts = shouldSmoothFonts;
}

bool CGContextGetShouldSmoothFonts(CGContextRef c) { return c ? c->state().smoothFonts : true; }

void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality) {
  if (c) c->state().interpolation = quality;
}

void CGContextSetPatternPhase(CGContextRef c, CGSize phase) {
  if (c) c->state().patternPhase = phase;
}

CGSize CGContextGetPatternPhase(CGContextRef c) { return c ? c->state().patternPhase : CGSize{}; }

bool CGContextDrawsToScreen(CGContextRef c) {
  QPainter* painter = c ? c->painter() : nullptr;
  // True for a painter working on a widget. An image, a pixmap or a context without a painter
  // answers false.
  return painter && painter->device() && painter->device()->devType() == QInternal::Widget;
}

CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef c) {
  return c ? c->state().interpolation : kCGInterpolationDefault;
}

void CGContextSetAlpha(CGContextRef c, CGFloat alpha) {
  if (!c) return;
  // Kept between 0 and 1, so 1.5 becomes 1, and the observer gets the limited value.
  c->state().alpha = std::clamp(double(alpha), 0.0, 1.0);
  tell(c, Call::SetAlpha);
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  if (!c) return;
  c->state().fill = qColorFromRGBA(red, green, blue, alpha);
  // Without this reset, an earlier pattern would still win over the new colour in
  // CGContextFillRect.
  c->state().fillPattern.reset();
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  if (!c) return;
  c->state().stroke = qColorFromRGBA(red, green, blue, alpha);
  c->state().strokePattern.reset();
}

void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat alpha) {
  CGContextSetRGBFillColor(c, gray, gray, gray, alpha);
}

void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat alpha) {
  CGContextSetRGBStrokeColor(c, gray, gray, gray, alpha);
}

void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color) {
  // A null colour leaves the current paint unchanged.
  if (c && color) setPaint(*c, color, c->state().fill, c->state().fillPattern);
}

void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color) {
  if (c && color) setPaint(*c, color, c->state().stroke, c->state().strokePattern);
}

// --- the current path -------------------------------------------------

void CGContextBeginPath(CGContextRef c) {
  if (!c) return;
  c->path().clear();
  tell(c, Call::BeginPath);
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (!c) return;
  // The path stores the mapped point, while the observer gets the user-space one. Under a scale of
  // 2, (1, 1) is stored as (2, 2) and stays there if the scale changes later.
  c->path().moveTo(c->state().ctm.map(QPointF(x, y)));
  tell(c, Call::MoveToPoint, CGRect(), {CGPoint{x, y}});
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (!c) return;
  c->path().lineTo(c->state().ctm.map(QPointF(x, y)));
  tell(c, Call::AddLineToPoint, CGRect(), {CGPoint{x, y}});
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
  if (!c) return;
  const QTransform& m = c->state().ctm;
  // Mapping the end and control points is enough, because an affine transform of a Bézier curve is
  // the curve of its transformed points.
  c->path().quadTo(m.map(QPointF(cpx, cpy)), m.map(QPointF(x, y)));
  tell(c, Call::AddQuadCurveToPoint, CGRect(), {CGPoint{cpx, cpy}, CGPoint{x, y}});
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x,
                              CGFloat y) {
  if (!c) return;
  const QTransform& m = c->state().ctm;
  c->path().cubicTo(m.map(QPointF(cp1x, cp1y)), m.map(QPointF(cp2x, cp2y)), m.map(QPointF(x, y)));
  tell(c, Call::AddCurveToPoint, CGRect(), {CGPoint{cp1x, cp1y}, CGPoint{cp2x, cp2y}, CGPoint{x, y}});
}

void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius) {
  if (!c) return;
  // The points stay in user space and the CTM is passed along, because the radius is in user units
  // and a circle can become an ellipse in device space.
  c->path().arcToPoint(QPointF(x1, y1), QPointF(x2, y2), radius, c->state().ctm);
  tell(c, Call::AddArcToPoint, CGRect(), {CGPoint{x1, y1}, CGPoint{x2, y2}});
}

void CGContextAddRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  c->path().addRect(toQt(rect), c->state().ctm);
  tell(c, Call::AddRect, rect);
}

void CGContextAddEllipseInRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  c->path().addEllipse(toQt(rect), c->state().ctm);
  tell(c, Call::AddEllipse, rect);
}

void CGContextAddPath(CGContextRef c, CGPathRef path) {
  if (!c || !path) return;
  c->path().append(path->geometry(), c->state().ctm);
  // The check comes first so that the bounding box isn't worked out when nobody is listening.
  if (c->observer()) tell(c, Call::AddPath, CGPathGetBoundingBox(path));
}

void CGContextClosePath(CGContextRef c) {
  if (!c) return;
  c->path().closeSubpath();
  tell(c, Call::ClosePath);
}

bool CGContextIsPathEmpty(CGContextRef c) { return !c || c->path().isEmpty(); }

CGPoint CGContextGetPathCurrentPoint(CGContextRef c) {
  // Having no current point gives (0, 0), the same answer as a real point at the origin;
  // CGContextIsPathEmpty can help to tell them apart.
  if (!c || !c->path().hasCurrentPoint()) return CGPoint{};
  bool invertible = false;
  const QTransform toUser = inverseCTM(*c, &invertible);
  // Uses the CTM of now, not the one in force when the point was added. A point added at (10, 0)
  // under the identity reads as (5, 0) after a scale by 2.
  return invertible ? fromQt(toUser.map(c->path().currentPoint())) : CGPoint{};
}

CGRect CGContextGetPathBoundingBox(CGContextRef c) {
  if (!c || c->path().isEmpty()) return CGRectNull();
  return CGRectApplyAffineTransform(c->path().boundingBox(), CGAffineTransformInvert(CGContextGetCTM(c)));
}

// --- painting ---------------------------------------------------------

void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode) {
  if (!c) return;
  // Taken before the path is cleared, since the reports are sent at the end.
  const CGRect box = observedPathBox(c);
  const bool fills = mode == kCGPathFill || mode == kCGPathFillStroke;
  const bool evenOddFills = mode == kCGPathEOFill || mode == kCGPathEOFillStroke;
  const bool strokes = mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke;
  if (!c->path().isEmpty()) {
    // One snapshot serves both steps. The fill comes before the stroke, so the line lies on top of
    // the filled area.
    const QPainterPath path = c->path().painterPath();
    if (fills) fillDevicePath(*c, path, false);
    if (evenOddFills) fillDevicePath(*c, path, true);
    if (strokes) strokeDevicePath(*c, path);
  }
  // Painting uses up the path, also when a singular CTM kept the stroke from being drawn.
  c->path().clear();
  // A fill-and-stroke mode sends two reports, fill first. An empty path is still reported, with a
  // null box.
  if (fills) tell(c, Call::FillPath, box);
  if (evenOddFills) tell(c, Call::EOFillPath, box);
  if (strokes) tell(c, Call::StrokePath, box);
}

void CGContextFillPath(CGContextRef c) { CGContextDrawPath(c, kCGPathFill); }

void CGContextEOFillPath(CGContextRef c) { CGContextDrawPath(c, kCGPathEOFill); }

void CGContextStrokePath(CGContextRef c) { CGContextDrawPath(c, kCGPathStroke); }

void CGContextFillRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  // Standardizing turns negative sizes round: (10, 10, -4, -4) becomes (6, 6, 4, 4). The current
  // path is not touched by this call.
  const QRectF r = toQt(CGRectStandardize(rect));
  auto shape = [&] { return deviceShape(*c, userRectPath(rect)); };
  if (c->state().fillPattern) {
    const QBrush brush = c->fillBrush(true);
    c->paint(PaintKind::Fill, userToPainter(*c), shape, [&](QPainter& p) { p.fillRect(r, brush); });
  } else {
    const QColor fill = c->state().fill;
    c->paint(PaintKind::Fill, userToPainter(*c), shape, [&](QPainter& p) { p.fillRect(r, fill); });
  }
  tell(c, Call::FillRect, rect);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  strokeUserPath(*c, userRectPath(rect));
  tell(c, Call::StrokeRect, rect);
}

void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width) {
  if (!c) return;
  const CGFloat saved = c->state().lineWidth;
  c->state().lineWidth = width;
  strokeUserPath(*c, userRectPath(rect));
  // The report must come before the old width is put back, or the observer would see the wrong
  // line width.
  tell(c, Call::StrokeRect, rect);
  c->state().lineWidth = saved;
}

void CGContextFillEllipseInRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  fillUserPath(*c, userEllipsePath(rect));
  // The ellipse calls clear the current path although they don't draw it; the rectangle calls
  // leave it alone.
  c->path().clear();
  tell(c, Call::FillEllipse, rect);
}

void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  strokeUserPath(*c, userEllipsePath(rect));
  c->path().clear();
  tell(c, Call::StrokeEllipse, rect);
}

void CGContextClearRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  const QRectF r = toQt(CGRectStandardize(rect));
  // The shape callback returns an empty path here, unlike the fills and strokes, which hand over
  // their outline.
  c->paint(
      PaintKind::Clear, userToPainter(*c), [] { return QPainterPath(); },
      [&](QPainter& p) { p.fillRect(r, Qt::black); });
  tell(c, Call::ClearRect, rect);
}

namespace {

// CGContextDrawImage, in bands of rows on `workers` threads where the
// context allows it.
void drawImage(CGContextRef c, CGRect rect, CGImageRef image, int workers) {
  // An image without pixels is skipped entirely, so the observer hears nothing of it either.
  if (!c || !image || image->pixels().isNull()) return;
  const CGRect r = CGRectStandardize(rect);
  // Qt draws an image's top row at the smaller y; in y-up user space it
  // belongs at the larger one, so mirror about the rectangle's middle.
  const QTransform mirror(1, 0, 0, -1, 0, 2 * r.origin.y + r.size.height);
  // The mirror acts first, in user space. For y 10 and height 20 it sends 10 to 30 and 30 to 10,
  // so the rectangle covers the same area and the shape below can use it without mirroring.
  const QTransform transform = mirror * userToPainter(*c);
  const QRectF target = toQt(r);
  // A mask paints the fill colour through its inverted samples.
  const QImage pixels = image->layout().isMask ? tintedMask(*c, image->pixels()) : image->pixels();
  // Each band draws from an image object of its own over the shared pixels.
  auto draw = [&](QPainter& p) { p.drawImage(target, QImage(pixels)); };
  // Bands are tried with two or more workers; if the context refuses, the image takes the ordinary
  // way. The draw callback refers to local variables, so it can't outlive this call.
  if (workers < 2 || !c->paintImageInBands(transform, workers, draw))
    c->paint(
        PaintKind::Image, transform, [&] { return deviceShape(*c, userRectPath(r)); }, draw);
  tell(c, Call::DrawImage, rect);
}

}  // namespace

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) { drawImage(c, rect, image, 1); }

void CGContextDrawImageInBands(CGContextRef c, CGRect rect, CGImageRef image, int workers) {
  drawImage(c, rect, image, workers);
}

void CGContextDrawTiledImage(CGContextRef c, CGRect rect, CGImageRef image) {
  if (!c || !image || image->pixels().isNull()) return;
  const CGRect r = CGRectStandardize(rect);
  // Written as a negated comparison so that NaN sizes are rejected along with zero, which would
  // make the tile transform singular.
  if (!(r.size.width > 0 && r.size.height > 0) || !std::isfinite(r.size.width) || !std::isfinite(r.size.height)) return;
  const QImage pixels = image->layout().isMask ? tintedMask(*c, image->pixels()) : image->pixels();
  // One tile is the image drawn into the rectangle; the rest repeat it.
  const QTransform tileToUser = QTransform::fromScale(r.size.width / pixels.width(), r.size.height / pixels.height()) *
                                QTransform::fromTranslate(r.origin.x, r.origin.y);
  // The brush transform already includes the CTM, so the fill below happens in device space with
  // base() alone.
  const QBrush tiles = qTileBrush(pixels, 1, tileToUser * c->state().ctm);
  // The tiling has no edge of its own, so the bounds of the current clip decide how much is
  // filled.
  const ClipRegion clip = c->state().clip;
  auto shape = [&] {
    QPainterPath box;
    box.addRect(clip.bounds());
    return box;
  };
  c->paint(PaintKind::Image, c->base(), shape, [&](QPainter& p) { p.fillRect(clip.bounds(), tiles); });
  tell(c, Call::DrawTiledImage, rect);
}

// --- blend modes, shadows and layers ------------------------------------

void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode) {
  if (!c) return;
  c->state().blendMode = mode;
  tell(c, Call::SetBlendMode);
}

namespace {

void setShadow(ShadowSettings& shadow, CGSize offset, CGFloat blur, CGColorRef color) {
  // Resetting first means that each early return below leaves the context with no shadow instead
  // of the previous one.
  shadow = ShadowSettings();
  // A null colour is the way to switch the shadow off. NaN is refused for the blur, but infinity
  // is let through.
  if (!color || !std::isfinite(offset.width) || !std::isfinite(offset.height) || std::isnan(blur)) return;
  const size_t count = CGColorGetNumberOfComponents(color);
  const float* components = CGColorGetComponents(color);
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(components[i])) return;
  // The offset and blur are stored as given, without going through the CTM.
  shadow.offset = offset;
  shadow.blur = std::max(0.0, blur);  // an infinite blur is capped when it is drawn
  shadow.color = qColorFromCGColor(color);
}

}  // namespace

void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color) {
  if (!c) return;
  setShadow(c->state().shadow, offset, blur, color);
  // The report follows the resulting state: settings that cast no shadow are reported as clearing
  // it.
  tell(c, c->state().shadow.casts() ? Call::SetShadow : Call::ClearShadow);
}

void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur) {
  // The default shadow is black at one third opacity. The colour can be released right after the
  // call because the state keeps a QColor made from it, not the reference.
  CGColorRef black = CGColorCreateGenericRGB(0, 0, 0, 1.0f / 3);
  CGContextSetShadowWithColor(c, offset, blur, black);
  CGColorRelease(black);
}

void CGContextBeginTransparencyLayer(CGContextRef c, corefoundation::CFDictionaryRef) {
  if (!c) return;
  // No bounds are given, and the observer gets a null rectangle to match. The dictionary argument
  // is ignored.
  c->beginTransparencyLayer(nullptr);
  tell(c, Call::BeginLayer, CGRectNull());
}

void CGContextBeginTransparencyLayerWithRect(CGContextRef c, CGRect rect, corefoundation::CFDictionaryRef) {
  if (!c) return;
  // The bounds are fixed with the CTM of this moment, as the upright box around the mapped
  // rectangle.
  const QRectF device = c->state().ctm.mapRect(toQt(CGRectStandardize(rect)));
  // Stands for a rectangle with infinite or NaN values. It is passed instead of nullptr, which is
  // what a layer without bounds uses.
  const QRectF nowhere(std::nan(""), 0, 0, 0);
  c->beginTransparencyLayer(isFinite(rect) ? &device : &nowhere);
  tell(c, Call::BeginLayer, rect);
}

void CGContextEndTransparencyLayer(CGContextRef c) {
  if (!c) return;
  c->endTransparencyLayer();
  tell(c, Call::EndLayer);
}

// --- clipping ---------------------------------------------------------

void CGContextClip(CGContextRef c) {
  if (!c) return;
  const CGRect box = observedPathBox(c);
  // The path is already in device space, so it is handed over without the CTM, and then cleared as
  // after painting.
  c->clipToDevicePath(c->path().painterPath());
  c->path().clear();
  tell(c, Call::Clip, box);
}

void CGContextEOClip(CGContextRef c) {
  if (!c) return;
  const CGRect box = observedPathBox(c);
  QPainterPath path = c->path().painterPath();
  // The rule is set on a local copy and affects this clip alone.
  path.setFillRule(Qt::OddEvenFill);
  c->clipToDevicePath(path);
  c->path().clear();
  tell(c, Call::EOClip, box);
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  const QTransform& m = c->state().ctm;
  const QRectF r = toQt(CGRectStandardize(rect));
  // With no more than translation and scaling, the rectangle stays upright and can be clipped as a
  // rectangle. Any rotation or shear goes through a path, even a quarter turn whose result would
  // be upright.
  if (m.type() <= QTransform::TxScale) {
    c->clipToDeviceRect(m.mapRect(r));
  } else {
    QPainterPath path;
    path.addRect(r);
    c->clipToDevicePath(m.map(path));
  }
  tell(c, Call::ClipToRect, rect);
}

void CGContextClipToMask(CGContextRef c, CGRect rect, CGImageRef mask) {
  if (!c || !mask || mask->pixels().isNull()) return;
  const CGRect r = CGRectStandardize(rect);
  // A rectangle without area or with non-finite values would make the divisions and the transform
  // below meaningless, so it ends here.
  if (!isFinite(r) || !(r.size.width > 0 && r.size.height > 0)) {
    c->clipToDeviceRect(QRectF());  // clips away what it bounds
    return;
  }
  auto clip = std::make_shared<MaskClip>();
  clip->coverage = maskCoverage(*mask);
  // Pixel (0, 0) at the rectangle's top-left, the top row at the larger y.
  const QTransform imageToUser(r.size.width / clip->coverage.width(), 0, 0, -r.size.height / clip->coverage.height(),
                               r.origin.x, r.origin.y + r.size.height);
  // The mask is fixed to the device with the current CTM, so later changes don't move it. For 20
  // rows in a rectangle with y 10 and height 40, row 0 lies at y 50 and the bottom edge at y 10.
  clip->imageToDevice = imageToUser * c->state().ctm;
  // Limits drawing to the rectangle as well as to the mask. It sends its own report, so the
  // observer sees a rectangle clip before the mask clip.
  CGContextClipToRect(c, r);
  // Masks are added to a list in the graphics state, so a new one joins the earlier ones instead
  // of replacing them.
  c->state().masks.push_back(std::move(clip));
  tell(c, Call::ClipToMask, rect);
}

CGRect CGContextGetClipBoundingBox(CGContextRef c) {
  // An empty clip gives a zero rectangle, whereas the path bounding box gives a null one when
  // there is no path.
  if (!c || c->state().clip.isEmpty()) return CGRectZero();
  const CGRect device = fromQt(c->state().clip.bounds());
  return CGRectApplyAffineTransform(device, CGAffineTransformInvert(CGContextGetCTM(c)));
}

// --- text state -------------------------------------------------------

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix) {
  // The text matrix and text position are members of the context itself, not of the state that
  // state() returns.
  if (c) c->textMatrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef c) { return c ? c->textMatrix : CGAffineTransformIdentity(); }

void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) c->textPosition = CGPointMake(x, y);
}

CGPoint CGContextGetTextPosition(CGContextRef c) { return c ? c->textPosition : CGPoint{}; }

// --- Qt painting for the other stand-ins ------------------------------

bool CGContextFillsPiecewiseExactly(CGContextRef c) { return c && c->fillsPiecewiseExactly(); }

bool CGContextGetCoverageTransform(CGContextRef c, QTransform* userToPixels, QColor* color) {
  // On false the colour is not written, so callers must check the result before they use it. The
  // colour pointer may be null.
  if (!c || !c->coverageTransform(PaintKind::Fill, userToPixels)) return false;
  if (color) *color = c->state().fill;
  return true;
}

bool CGContextGetStrokeCoverage(CGContextRef c, QTransform* userToPixels, QColor* color, QPen* pen) {
  if (!c || !c->coverageTransform(PaintKind::Stroke, userToPixels)) return false;
  if (color) *color = c->state().stroke;
  // The pen belongs to user space, so its width still has to go through the returned transform.
  if (pen) *pen = c->strokePen();
  return true;
}

QImage CGContextComposeCoverage(CGContextRef c, bool strokes, const CGCoverageStamp* stamps, size_t count, QPoint* at) {
  const PaintKind kind = strokes ? PaintKind::Stroke : PaintKind::Fill;
  // Passing no transform makes this a plain check that the context accepts coverage for this kind;
  // a refusal gives a null image.
  if (!c || !c->coverageTransform(kind, nullptr)) return QImage();
  // Builds the coloured picture without painting it. CGContextDrawCoverage paints the result, and
  // should get the same strokes flag and position.
  return composeCoverage(stamps, count, strokes ? c->state().stroke : c->state().fill, at);
}

void CGContextDrawCoverage(CGContextRef c, bool strokes, const QImage& composite, QPoint at, CGRect box) {
  // Checked again, because the state may have changed since the picture was composed.
  if (!c || !c->coverageTransform(strokes ? PaintKind::Stroke : PaintKind::Fill, nullptr)) return;
  c->drawCoverage(composite, at);
  // Reported as a path fill or stroke, with the caller's box passed on unchanged.
  tell(c, strokes ? Call::StrokePath : Call::FillPath, box);
}

// Gives direct access to the painter, or null without a context. CGContextEndQtPainting is the
// closing half of the pair.
QPainter* CGContextBeginQtPainting(CGContextRef c) { return c ? c->painterForUserSpace() : nullptr; }

void CGContextEndQtPainting(CGContextRef c) {
  if (c) c->endQtPainting();
}

}  // namespace coregraphics
