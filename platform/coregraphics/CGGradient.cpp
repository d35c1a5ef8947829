/*
 * Builds reference-counted gradients from colour arrays and paints them as linear fills. Creation
 * converts each colour for the gradient's colour space and pairs it with a location. Drawing maps
 * the clip bounds back into user space, cuts a band across the start-to-end line that covers those
 * bounds, and hands it to the context's paint call with a Qt gradient brush.
 */
#include "platform/coregraphics/CGGradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/coregraphics/CGColorQt.h"
#include "platform/coregraphics/CGContextObject.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

// A colour as the space holds it: grey spaces keep luminance only.
QColor convertedInto(CGColorSpaceRef space, CGColorRef color) {
  float rgba[4];
  CGColorGetRGBA(color, rgba);
  if (space->model() == kCGColorSpaceModelMonochrome) {
    // The weights add up to 1, so white stays 1 and pure red becomes 0.3; alpha is kept as it is.
    const float grey = 0.3f * rgba[0] + 0.59f * rgba[1] + 0.11f * rgba[2];
    return qColorFromRGBA(grey, grey, grey, rgba[3]);
  }
  return qColorFromRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The band between the perpendiculars at t0 and t1 along start → end, as a
// user-space polygon wide enough for the user-space box.
QPolygonF band(const QPointF& start, const QPointF& along, double t0, double t1, const QRectF& box) {
  // along must have length 1, so that t0, t1 and the projections on this perpendicular are all
  // user-space distances.
  const QPointF across(-along.y(), along.x());
  double low = 0, high = 0;
  bool first = true;
  for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
    const QPointF d = corner - start;
    const double p = d.x() * across.x() + d.y() * across.y();
    // The first corner seeds both limits; starting from 0 would stretch the band to the line even
    // when the box lies wholly to one side.
    low = first ? p : std::min(low, p);
    high = first ? p : std::max(high, p);
    first = false;
  }
  // The corners run around the outline. With start (0, 0), along (1, 0), t from 0 to 20 and a box
  // 100 by 50 at the origin, they are (0, 0), (20, 0), (20, 50), (0, 50).
  return QPolygonF({start + along * t0 + across * low, start + along * t1 + across * low,
                    start + along * t1 + across * high, start + along * t0 + across * high});
}

}  // namespace

GradientObject::GradientObject(CGColorSpaceRef space, std::vector<Stop> stops)
    : cf::CFObject(&cf::cfTypeClass(), CGGradientGetTypeID()), space_(space), stops_(std::move(stops)) {
  // The gradient holds its own reference to the space, given back in the destructor.
  if (space_) cf::CFRetain(space_);
}

GradientObject::~GradientObject() {
  if (space_) cf::CFRelease(space_);
}

std::string GradientObject::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<CGGradient %p> (%zu colours)", static_cast<const void*>(this), stops_.size());
  return text;
}

cf::CFTypeID CGGradientGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGGradient");
  return id;
}

CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef space, cf::CFArrayRef colors, const CGFloat* locations) {
  if (!space || !colors) return nullptr;
  const cf::CFIndex count = cf::CFArrayGetCount(colors);
  std::vector<GradientObject::Stop> stops;
  for (cf::CFIndex i = 0; i < count; ++i) {
    auto* color = cf::cf_cast<ColorObject>(cf::CFArrayGetValueAtIndex(colors, i));
    // One entry that is not a colour fails the whole creation. An empty array does not: it gives a
    // gradient without stops, which draws nothing.
    if (!color) return nullptr;
    GradientObject::Stop stop;
    // Given locations must hold at least count values. Without them stops are spread evenly, so
    // five land at 0, 0.25, 0.5, 0.75 and 1; a lone stop sits at 0, avoiding a division by zero.
    stop.location = locations ? locations[i] : (count > 1 ? double(i) / double(count - 1) : 0.0);
    stop.color = convertedInto(space, color);
    stops.push_back(stop);
  }
  return new GradientObject(space, std::move(stops));
}

CGGradientRef CGGradientRetain(CGGradientRef gradient) {
  if (gradient) gradient->retain();
  return gradient;
}

void CGGradientRelease(CGGradientRef gradient) {
  if (gradient) gradient->release();
}

void CGContextDrawLinearGradient(CGContextRef c, CGGradientRef gradient, CGPoint start, CGPoint end,
                                 CGGradientDrawingOptions options) {
  if (!c || !gradient || gradient->stops().empty() || c->state().clip.isEmpty()) return;
  const QPointF from = toQt(start), to = toQt(end);
  const QPointF line = to - from;
  const double length = std::hypot(line.x(), line.y());
  // Written as a negation so that NaN is refused too; coincident points have no direction to
  // divide out below.
  if (!(length > 0) || !std::isfinite(length)) return;
  bool invertible = false;
  const QTransform toUser = c->state().ctm.inverted(&invertible);
  if (!invertible) return;
  const QRectF userBox = toUser.mapRect(c->state().clip.bounds());
  const QPointF along = line / length;
  // Starting from the line's own ends means the options can only widen the band. For a line from x
  // 10 to 30 and a box from 0 to 100, tmin is -10 and tmax 90.
  double tmin = 0, tmax = length;
  for (const QPointF& corner : {userBox.topLeft(), userBox.topRight(), userBox.bottomLeft(), userBox.bottomRight()}) {
    const QPointF d = corner - from;
    const double t = d.x() * along.x() + d.y() * along.y();
    tmin = std::min(tmin, t);
    tmax = std::max(tmax, t);
  }
  const double t0 = options & kCGGradientDrawsBeforeStartLocation ? tmin : 0;
  const double t1 = options & kCGGradientDrawsAfterEndLocation ? tmax : length;
  QPainterPath area;
  area.addPolygon(band(from, along, t0, t1, userBox));
  area.closeSubpath();
  QLinearGradient fill(from, to);
  // Qt rejects positions outside 0 to 1, so locations, stored as given, are clamped here.
  for (const GradientObject::Stop& stop : gradient->stops())
    fill.setColorAt(std::clamp(stop.location, 0.0, 1.0), stop.color);
  // Padding carries the end colours into the parts of the band beyond start and end.
  fill.setSpread(QGradient::PadSpread);
  const QBrush brush(fill);
  const QTransform userToPainter = c->state().ctm * c->base();
  // The first callback gives the area in the space of the clip bounds; the second fills it in user
  // coordinates, where the brush's end points also lie. Both capture locals by reference, so they
  // must not outlive this call.
  c->paint(
      PaintKind::Fill, userToPainter, [&] { return c->state().ctm.map(area); },
      [&](QPainter& p) { p.fillPath(area, brush); });
}

}  // namespace coregraphics
