/*
 * Builds a context on a bitmap or a painter, and brings the painter into line with the graphics
 * state before drawing. Constructors work out the y-up base, the surface and the first clip. Clip
 * calls then replace the clip in the state under a new version number, and prepare compares the
 * state with a cache of what the painter was last given, sending only the differences. Image draws
 * on bitmaps can bypass that painter and run on one painter per band of rows. Teardown closes open
 * layers first, then restores or ends the painter.
 */
#include "platform/coregraphics/CGContextObject.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unordered_map>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/coregraphics/CGQualityHints.h"
#include "platform/framework/ParallelFor.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

// How a painter's device maps onto a y-up device space.
struct DeviceGeometry {
  QTransform base;  // device space to the painter's logical coordinates
  QRectF surface;   // the device in device space
  QTransform ctm;   // the initial user-space transform
};

// The size in logical units. Images and pixmaps report width and height in raw pixels, so they
// need their own call: an image 200 pixels wide at ratio 2 gives 100. The devType test is what
// makes the static casts valid.
QSizeF logicalSizeOf(QPaintDevice* device) {
  switch (device->devType()) {
    case QInternal::Image: return static_cast<QImage*>(device)->deviceIndependentSize();
    case QInternal::Pixmap: return static_cast<QPixmap*>(device)->deviceIndependentSize();
    default: return QSizeF(device->width(), device->height());
  }
}

DeviceGeometry pagedGeometry(QPagedPaintDevice* device) {
  const int resolution = device->logicalDpiX();
  const QPageLayout layout = device->pageLayout();
  const QRect full = layout.fullRectPixels(resolution);
  const QRect paint = layout.paintRectPixels(resolution);
  DeviceGeometry g;
  // Device space counts from the paper's lower left; the painter counts
  // from the top left of the paintable area.
  g.base = QTransform(1, 0, 0, -1, -paint.left(), full.height() - paint.top());
  g.surface = QRectF(0, 0, full.width(), full.height());
  // At a resolution of 300 the scale is 300 / 72, so 72 user units cover 300 device pixels.
  const double scale = resolution / 72.0;
  g.ctm = QTransform::fromScale(scale, scale);
  return g;
}

DeviceGeometry screenGeometry(QPainter* painter) {
  QPaintDevice* device = painter->device();
  QPaintDevice* target = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
  const double ratio = (target ? target : device)->devicePixelRatioF();
  const QSizeF size = logicalSizeOf(device);
  DeviceGeometry g;
  // At ratio 2 and logical height 100, device (0, 200) maps to painter (0, 0) and device (0, 0) to
  // (0, 100). The surface below is then 200 high, in device pixels.
  g.base = QTransform(1 / ratio, 0, 0, -1 / ratio, 0, size.height());
  g.surface = QRectF(0, 0, size.width() * ratio, size.height() * ratio);
  g.ctm = QTransform::fromScale(ratio, ratio);
  return g;
}

DeviceGeometry geometryOf(QPainter* painter) {
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter->device())) return pagedGeometry(paged);
  return screenGeometry(painter);
}

ClipRegion surfaceClip(const QRectF& surface) {
  ClipRegion clip;
  clip.shape = ClipRegion::Shape::Surface;
  clip.rect = surface;
  clip.version = nextClipVersion();
  return clip;
}

}  // namespace

namespace {
// Holds plain pointers and retains nothing, so a context has to take its entry out before it dies;
// detachPainter does this.
std::unordered_map<QPaintDevice*, ContextObject*>& deviceContexts() {
  static std::unordered_map<QPaintDevice*, ContextObject*> contexts;
  return contexts;
}
}  // namespace

void applyQualityHints(QPainter& painter, const GState& state) {
  painter.setRenderHint(QPainter::Antialiasing, state.antialias);
  painter.setRenderHint(QPainter::TextAntialiasing, state.smoothFonts);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, state.interpolation != kCGInterpolationNone);
}

ContextObject* contextForDevice(QPaintDevice* device) {
  auto found = deviceContexts().find(device);
  return found == deviceContexts().end() ? nullptr : found->second;
}

void setContextForDevice(QPaintDevice* device, ContextObject* context) { deviceContexts()[device] = context; }

uint64_t nextClipVersion() {
  // Starts at 1 because 0 is the default version in ClipRegion and AppliedState, so no numbered
  // clip matches a cache that was never filled. Relaxed order is enough, as the numbers need only
  // be distinct.
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

bool ClipRegion::isEmpty() const {
  const QRectF box = bounds();
  // A path can have a box with area and still be tested as empty, and a path along a straight line
  // has a box without area; both tests count as an empty clip, into which paint draws nothing.
  return box.width() <= 0 || box.height() <= 0 || (shape == Shape::Path && path.isEmpty());
}

void ClipRegion::applyTo(QPainter& painter) const {
  switch (shape) {
    case Shape::Surface: painter.setClipping(false); break;
    case Shape::Rect: painter.setClipRect(rect); break;
    case Shape::Path: painter.setClipPath(path); break;
  }
}

ContextObject::ContextObject(QImage pixels, const ImageLayout& layout, CGColorSpaceRef space)
    : cf::CFObject(&cf::cfTypeClass(), CGContextGetTypeID()), bitmap_(std::make_unique<BitmapStore>()) {
  bitmap_->pixels = std::move(pixels);
  bitmap_->layout = layout;
  bitmap_->space = space;
  if (space) cf::CFRetain(space);
  // The painter keeps pointing at this QImage, so the store must stay in place until the painter
  // has ended. The CTM is left at its default, the identity.
  ownedPainter_ = std::make_unique<QPainter>(&bitmap_->pixels);
  painter_ = ownedPainter_.get();
  const double height = bitmap_->pixels.height();
  base_ = QTransform(1, 0, 0, -1, 0, height);
  surface_ = QRectF(0, 0, bitmap_->pixels.width(), height);
  state_.clip = surfaceClip(surface_);
}

ContextObject::ContextObject(QPainter* painter, std::unique_ptr<QPainter> ownedPainter)
    : cf::CFObject(&cf::cfTypeClass(), CGContextGetTypeID()),
      ownedPainter_(std::move(ownedPainter)),
      painter_(painter) {
  device_ = painter->device();
  exclusive_ = ownedPainter_ != nullptr;
  if (!ownedPainter_) {
    // Saved before anything else touches the painter, so that the restore in detachPainter brings
    // back the caller's own state.
    painter->save();
    restorePainter_ = true;
  }
  const DeviceGeometry g = geometryOf(painter);
  if (dynamic_cast<QPagedPaintDevice*>(painter->device())) {
    recorder_ = std::make_unique<QPainter>(&record_);
    recorder_->setRenderHint(QPainter::Antialiasing);
  }
  // Qt applies the left factor first: device space goes to logical coordinates, then through the
  // transform the painter already had. Since prepare replaces the world transform, leaving out the
  // second factor would lose the caller's transform.
  base_ = g.base * painter->worldTransform();
  surface_ = g.surface;
  state_.ctm = g.ctm;
  defaultCTM_ = g.ctm;
  state_.clip = surfaceClip(surface_);
  if (painter->hasClipping()) {
    // A clip the painter already had (in its logical coordinates) stays in force.
    bool invertible = false;
    const QTransform toDevice = g.base.inverted(&invertible);
    if (invertible) clipToDevicePath(toDevice.map(painter->clipPath()));
  }
}

ContextObject::~ContextObject() {
  // Layers end while the painter they replaced still exists. detachPainter returns at once for a
  // bitmap, so the bitmap's painter is still there to be ended below.
  endAllLayers();
  detachPainter();
  if (ownedPainter_) ownedPainter_->end();  // a bitmap's
  if (bitmap_ && bitmap_->space) cf::CFRelease(bitmap_->space);
}

void ContextObject::detachPainter() {
  if (bitmap_ || !painter_) return;
  endAllLayers();
  // The entry is erased only if it is this context's, since setContextForDevice may have put
  // another context in its place.
  if (device_ && contextForDevice(device_) == this) deviceContexts().erase(device_);
  if (restorePainter_) painter_->restore();
  restorePainter_ = false;
  if (ownedPainter_) ownedPainter_->end();
  ownedPainter_.reset();
  painter_ = nullptr;
  device_ = nullptr;
  applied_.valid = false;
}

QImage ContextObject::takePixels() {
  if (!bitmap_ || !painter_) return QImage();
  endAllLayers();
  // The painter ends before the pixels move out from under it. The store itself stays, so bitmap()
  // is still non-null and description() still reports the declared size.
  ownedPainter_->end();
  ownedPainter_.reset();
  painter_ = nullptr;
  applied_.valid = false;
  return std::move(bitmap_->pixels);
}

std::string ContextObject::description() const {
  char text[128];
  if (bitmap_)
    std::snprintf(text, sizeof text, "<CGContext %p> (bitmap %zu x %zu, %zu bpc)", static_cast<const void*>(this),
                  bitmap_->layout.width, bitmap_->layout.height, bitmap_->layout.bitsPerComponent);
  else
    std::snprintf(text, sizeof text, "<CGContext %p> (painter)", static_cast<const void*>(this));
  return text;
}

void ContextObject::restoreState() {
  if (saved_.empty()) return;
  // If a layer's begin left the stack 3 deep, a restore at depth 3 is ignored, while one after a
  // further save, at depth 4, pops as usual.
  if (openLayerCount() > 0 && saved_.size() <= layerSavedDepth()) return;  // would pop a layer's begin
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void ContextObject::setClip(ClipRegion clip) {
  // prepare notices a clip change by this number alone. Changing the clip's shape in the state
  // without a new number would leave the painter on the old clip.
  clip.version = nextClipVersion();
  state_.clip = std::move(clip);
}

void ContextObject::clipToDeviceRect(const QRectF& rect) {
  const ClipRegion& current = state_.clip;
  ClipRegion next;
  // Rectangles stay rectangles here, which keeps paintImageInBands available; once the clip is a
  // path, every further cut gives a path. Disjoint rectangles intersect to an empty one, and
  // drawing stops.
  if (current.shape != ClipRegion::Shape::Path) {
    next.shape = ClipRegion::Shape::Rect;
    next.rect = current.rect.intersected(rect.normalized());
  } else {
    QPainterPath box;
    box.addRect(rect.normalized());
    next.shape = ClipRegion::Shape::Path;
    next.path = current.path.intersected(box);
  }
  setClip(std::move(next));
}

void ContextObject::clipToDevicePath(const QPainterPath& path) {
  const ClipRegion& current = state_.clip;
  ClipRegion next;
  next.shape = ClipRegion::Shape::Path;
  if (current.shape == ClipRegion::Shape::Path) {
    next.path = current.path.intersected(path);
  } else {
    QPainterPath box;
    box.addRect(current.rect);
    next.path = box.intersected(path);
  }
  setClip(std::move(next));
}

void ContextObject::applyClip() {
  const ClipRegion& clip = state_.clip;
  // Qt reads a clip in the transform in force when it is set, and clips are kept in device space,
  // so the base must go first. The cache records the base as the current transform, which makes
  // prepare set the drawing transform again.
  painter_->setTransform(base_);
  clip.applyTo(*painter_);
  applied_.transform = base_;
  applied_.clipVersion = clip.version;
}

void ContextObject::prepare(PaintKind kind, const QTransform& transform) {
  // Others may have changed a shared painter since the last call, so nothing cached about it can
  // be relied on and everything is set anew.
  if (!exclusive_) applied_.valid = false;
  const bool all = !applied_.valid;
  if (all || applied_.clipVersion != state_.clip.version) applyClip();
  if (all || applied_.transform != transform) {
    painter_->setTransform(transform);
    applied_.transform = transform;
  }
  // Clear ignores alpha, because Qt weights the clear by opacity and would leave part of the old
  // pixels at 0.5.
  const qreal opacity = kind == PaintKind::Clear ? 1.0 : qreal(std::clamp(double(state_.alpha), 0.0, 1.0));
  if (all || applied_.opacity != opacity) {
    painter_->setOpacity(opacity);
    applied_.opacity = opacity;
  }
  const bool smooth = state_.interpolation != kCGInterpolationNone;
  if (all || applied_.antialias != state_.antialias || applied_.smoothFonts != state_.smoothFonts ||
      applied_.smooth != smooth) {
    applyQualityHints(*painter_, state_);
    applied_.antialias = state_.antialias;
    applied_.smoothFonts = state_.smoothFonts;
    applied_.smooth = smooth;
  }
  const QPainter::CompositionMode composition =
      kind == PaintKind::Clear ? QPainter::CompositionMode_Clear : straightComposition(state_.blendMode);
  if (all || applied_.composition != composition) {
    painter_->setCompositionMode(composition);
    applied_.composition = composition;
  }
  applied_.valid = true;
}

namespace {

// Rows in a band of paintImageInBands: below Qt's own threshold for
// sharing a fill out over its threads, so that a band's fill stays on the
// band's thread.
constexpr int kBandRows = 32;

}  // namespace

bool ContextObject::paintImageInBands(const QTransform& transform, int workers,
                                      const std::function<void(QPainter&)>& draw) {
  // Qt's smooth image draw under an axis-aligned transform fetches every
  // pixel from its own place; its other image draws (unsmoothed scaling,
  // turned edges) start from where the clip begins.
  if (!bitmap_ || !painter_ || !layers_.empty() || recorder_ || state_.clip.shape == ClipRegion::Shape::Path ||
      !drawsStraight() || bitmap_->pixels.devicePixelRatio() != 1.0 || state_.interpolation == kCGInterpolationNone ||
      transform.type() > QTransform::TxScale)
    return false;
  // True means the draw is dealt with, even when there is nothing to paint; false tells the caller
  // to take the ordinary paint step.
  if (state_.clip.isEmpty()) return true;
  QImage& pixels = bitmap_->pixels;
  const int width = pixels.width(), height = pixels.height();
  // Rounds outwards, so partly covered rows are included: in a bitmap 100 high, a clip from device
  // y 10.5 to 20 maps to 80 to 89.5 and gives rows 80 to 89.
  const QRect rows = base_.mapRect(state_.clip.rect).toAlignedRect().intersected(QRect(0, 0, width, height));
  if (rows.isEmpty()) return true;
  // Taken once before the threads start, since the non-const bits() may detach a shared image.
  // Each band wraps this memory in a QImage of its own, as an image takes one active painter at a
  // time.
  uchar* bits = pixels.bits();
  const qsizetype bytesPerLine = pixels.bytesPerLine();
  const QImage::Format format = pixels.format();
  const QTransform deviceToPixels = base_;
  const qreal opacity = qreal(std::clamp(double(state_.alpha), 0.0, 1.0));
  const QPainter::CompositionMode composition = straightComposition(state_.blendMode);
  const GState& state = state_;
  framework::parallelFor(rows.height(), kBandRows, workers, [&](int begin, int end) {
    QImage whole(bits, width, height, bytesPerLine, format);
    QPainter band(&whole);
    // Band rows count downwards from rows.top() and the clip is y-up: in a bitmap 100 high with
    // rows.top() 0, rows 0 to 32 become device y 68 to 100.
    const QRectF bandRows = deviceToPixels.inverted().mapRect(QRectF(0, rows.top() + begin, width, end - begin));
    band.setTransform(deviceToPixels);
    band.setClipRect(state.clip.rect.intersected(bandRows));
    band.setTransform(transform);
    band.setOpacity(opacity);
    applyQualityHints(band, state);
    band.setCompositionMode(composition);
    // Runs on several threads at once, so draw must not change anything the bands share.
    draw(band);
  });
  return true;
}

namespace {

// A pattern brush (image pixels to device space) for drawing in the
// coordinates that `drawingToDevice` maps to device space.
QBrush patternIn(const QBrush& pattern, const QTransform& drawingToDevice) {
  bool invertible = false;
  const QTransform toDrawing = drawingToDevice.inverted(&invertible);
  // A CTM that flattens space has no inverse; the empty brush then paints nothing.
  if (!invertible) return QBrush();
  QBrush brush = pattern;
  // Cancels the drawing transform, so tiles stay put in device space. Under a CTM of scale 2,
  // image pixel 10 that belongs at device 10 is placed at user 5, which draws at 10.
  brush.setTransform(pattern.transform() * toDrawing);
  return brush;
}

}  // namespace

QBrush ContextObject::fillBrush(bool inUserSpace) const {
  if (!state_.fillPattern) return QBrush(state_.fill);
  return inUserSpace ? patternIn(*state_.fillPattern, state_.ctm) : *state_.fillPattern;
}

// Strokes are drawn in user space.
QPen ContextObject::strokePen() const {
  QPen pen = state_.strokePattern ? QPen(patternIn(*state_.strokePattern, state_.ctm), state_.lineWidth)
                                  : QPen(state_.stroke, state_.lineWidth);
  switch (state_.lineCap) {
    case kCGLineCapRound: pen.setCapStyle(Qt::RoundCap); break;
    case kCGLineCapSquare: pen.setCapStyle(Qt::SquareCap); break;
    default: pen.setCapStyle(Qt::FlatCap); break;
  }
  switch (state_.lineJoin) {
    case kCGLineJoinRound: pen.setJoinStyle(Qt::RoundJoin); break;
    case kCGLineJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
    default: pen.setJoinStyle(Qt::SvgMiterJoin); break;  // bevels past the limit, as Core Graphics does
  }
  pen.setMiterLimit(state_.miterLimit);
  const std::vector<CGFloat>& lengths = state_.dash.lengths;
  if (!lengths.empty()) {
    // Qt counts dash lengths in pen widths.
    const CGFloat unit = state_.lineWidth > 0 ? state_.lineWidth : 1;
    QList<qreal> pattern;
    // Qt wants dashes and gaps in pairs, so an odd list is run through twice: 1, 2, 3 becomes 1,
    // 2, 3, 1, 2, 3.
    const size_t count = lengths.size() % 2 ? lengths.size() * 2 : lengths.size();
    // At line width 2, lengths 6 and 0 become 3 and 0.001; the floor keeps every entry above zero.
    // A width of 0 divides by 1 instead.
    for (size_t i = 0; i < count; ++i) pattern.append(std::max(lengths[i % lengths.size()] / unit, 1e-3));
    pen.setDashPattern(pattern);
    pen.setDashOffset(state_.dash.phase / unit);
  }
  return pen;
}

}  // namespace coregraphics
