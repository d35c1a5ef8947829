// The compositing half of the paint step: scratch layers, shadows, mask
// clips, blend modes Qt lacks, transparency layers and the scratch painter
// handed to other stand-ins.
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/coregraphics/CGQualityHints.h"
#include "platform/coregraphics/CGShadowBlur.h"

namespace coregraphics {

namespace {

// Scratch layers of vector targets stop at this resolution.
constexpr double kMostScratchDpi = 600;
// Blurs wider than this many scratch pixels run on a smaller copy.
constexpr double kWidestDirectSigma = 32;

// The Qt composition mode that draws a blend mode as Core Graphics does,
// when Qt has one.
bool qtComposition(CGBlendMode mode, QPainter::CompositionMode* out) {
  using M = QPainter::CompositionMode;
  // Indexed directly by the blend mode's value, so the order must follow the enum from Normal (0)
  // to Exclusion: Multiply is 1 and picks the second entry.
  static const M separable[] = {
      M::CompositionMode_SourceOver, M::CompositionMode_Multiply,   M::CompositionMode_Screen,
      M::CompositionMode_Overlay,    M::CompositionMode_Darken,     M::CompositionMode_Lighten,
      M::CompositionMode_ColorDodge, M::CompositionMode_ColorBurn,  M::CompositionMode_SoftLight,
      M::CompositionMode_HardLight,  M::CompositionMode_Difference, M::CompositionMode_Exclusion,
  };
  // Indexed by the distance from kCGBlendModeClear, so the order must follow the enum here too:
  // Copy is one past Clear and picks CompositionMode_Source.
  static const M porterDuff[] = {
      M::CompositionMode_Clear,         M::CompositionMode_Source,         M::CompositionMode_SourceIn,
      M::CompositionMode_SourceOut,     M::CompositionMode_SourceAtop,     M::CompositionMode_DestinationOver,
      M::CompositionMode_DestinationIn, M::CompositionMode_DestinationOut, M::CompositionMode_DestinationAtop,
      M::CompositionMode_Xor,
  };
  if (mode >= kCGBlendModeNormal && mode <= kCGBlendModeExclusion) {
    *out = separable[mode];
    return true;
  }
  if (blend::isPorterDuff(mode)) {
    *out = porterDuff[mode - kCGBlendModeClear];
    return true;
  }
  if (mode == kCGBlendModePlusLighter) {
    *out = M::CompositionMode_Plus;
    return true;
  }
  // Modes such as Hue or Luminosity end here with *out untouched; callers preset it or test the
  // result before using it.
  return false;
}

// Tells whether the painter's engine can be trusted with the mode itself. Normal passes even
// without a painter; other modes need an engine that reports the matching feature, Porter-Duff or
// blend modes.
bool engineDraws(QPainter* painter, CGBlendMode mode) {
  if (mode == kCGBlendModeNormal) return true;
  QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
  // The PDF engine claims blend modes but writes none.
  if (!engine || engine->type() == QPaintEngine::Pdf) return false;
  return engine->hasFeature(blend::isPorterDuff(mode) ? QPaintEngine::PorterDuff : QPaintEngine::BlendModes);
}

// Picks a premultiplied format with alpha that keeps the target's depth, so a 16-bit or float
// target is not rounded to 8 bits on the way through a scratch layer. Formats not listed get 8
// bits a channel.
QImage::Format scratchFormatFor(QImage::Format target) {
  switch (target) {
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_Grayscale16: return QImage::Format_RGBA64_Premultiplied;
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4: return QImage::Format_RGBA32FPx4_Premultiplied;
    default: return QImage::Format_ARGB32_Premultiplied;
  }
}

QImage transparentImage(const QSize& size, QImage::Format format) {
  QImage image(size, format);
  image.fill(Qt::transparent);
  return image;
}

// A pixel box holding `box`, cut to `bound`.
QRect pixelBox(const QRectF& box, const QRect& bound) {
  // Written as a negated test so that NaN sizes are turned away along with zero and negative ones.
  if (!(box.width() > 0 && box.height() > 0)) return QRect();
  const QRectF clamped = box.intersected(QRectF(bound));
  if (clamped.isEmpty()) return QRect();
  // Rounds outward, so that partly covered pixels are kept: 1.2 to 3.7 becomes 1 to 4. The cut to
  // bound came first, which keeps huge coordinates out of the int conversions.
  const int left = int(std::floor(clamped.left())), top = int(std::floor(clamped.top()));
  const int right = int(std::ceil(clamped.right())), bottom = int(std::ceil(clamped.bottom()));
  return QRect(left, top, right - left, bottom - top).intersected(bound);
}

// Scratch pixels (x right, y down) of the pixel box onto device space.
QTransform scratchToDevice(const QTransform& deviceToPixels, const QRect& box) {
  // The left factor applies first: scratch pixel (0, 0) of a box at (10, 20) becomes target pixel
  // (10, 20), and then the inverse takes it to device space.
  return QTransform::fromTranslate(box.left(), box.top()) * deviceToPixels.inverted();
}

// The alpha of an image as floats, row by row.
std::vector<float> alphaOf(const QImage& image) {
  const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
  std::vector<float> out(size_t(alpha.width()) * size_t(alpha.height()));
  for (int y = 0; y < alpha.height(); ++y) {
    // Rows are fetched one at a time because QImage may pad them, while the float array is packed
    // with no gaps.
    const uchar* row = alpha.constScanLine(y);
    float* o = out.data() + size_t(y) * size_t(alpha.width());
    for (int x = 0; x < alpha.width(); ++x) o[x] = row[x] * (1.0f / 255);
  }
  return out;
}

// A channel of w × h, blurred; with a wide sigma it is blurred at 1/f of
// the size (f returned) and read back interpolated.
struct BlurredChannel {
  std::vector<float> values;
  int width = 0, height = 0;
  double factor = 1;

  float at(double x, double y) const {  // in full-size pixel centres
    // Maps pixel centres, not corners, between the two sizes. With factor 4, x = 5 gives 5.5 / 4 -
    // 0.5 = 0.875, so the result is one eighth of column 0 and seven eighths of column 1. With
    // factor 1 a whole x returns the stored value, and a fractional one, from a fractional shadow
    // offset, is interpolated.
    const double fx = (x + 0.5) / factor - 0.5, fy = (y + 0.5) / factor - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = float(fx - x0), ty = float(fy - y0);
    auto v = [&](int px, int py) -> float {
      // Samples beyond the channel count as no coverage, so the shadow fades out at the border
      // instead of repeating its edge.
      if (px < 0 || py < 0 || px >= width || py >= height) return 0;
      return values[size_t(py) * size_t(width) + size_t(px)];
    };
    const float top = v(x0, y0) * (1 - tx) + v(x0 + 1, y0) * tx;
    const float bottom = v(x0, y0 + 1) * (1 - tx) + v(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
  }
};

BlurredChannel blurChannel(std::vector<float> alpha, int width, int height, double sigma) {
  BlurredChannel out;
  // Shrinking keeps the sigma of the actual blur at 16 or less: a sigma of 40 gives 40 / 16 = 2.5,
  // so f is 3 and the small copy is blurred with about 13.3.
  const int f = sigma > kWidestDirectSigma ? int(std::ceil(sigma / (kWidestDirectSigma / 2))) : 1;
  if (f == 1) {
    gaussianBlur(alpha.data(), width, height, sigma);
    out.values = std::move(alpha);
    out.width = width;
    out.height = height;
    return out;
  }
  // Rounds up so that leftover columns and rows get a cell: 100 pixels at f = 3 need 34.
  out.width = (width + f - 1) / f;
  out.height = (height + f - 1) / f;
  out.factor = f;
  out.values.assign(size_t(out.width) * size_t(out.height), 0.0f);
  // Each small cell becomes the average of its f × f block. Blocks that stick out past the edge
  // still divide by the full f × f, which counts the missing pixels as transparent.
  const float share = 1.0f / float(f * f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.values[size_t(y / f) * size_t(out.width) + size_t(x / f)] +=
          alpha[size_t(y) * size_t(width) + size_t(x)] * share;
  gaussianBlur(out.values.data(), out.width, out.height, sigma / f);
  return out;
}

// The shadow's pixels: 8-bit for 8-bit targets, floats for deeper ones.
QImage::Format shadowFormatFor(QImage::Format scratch) {
  // A 16-bit scratch layer also gets a float shadow, because storeTinted can write just the two
  // layouts chosen here.
  return scratch == QImage::Format_ARGB32_Premultiplied ? scratch : QImage::Format_RGBA32FPx4_Premultiplied;
}

// Writes premultiplied colour × alpha into a shadow image.
void storeTinted(QImage& image, int x, int y, const QColor& color, float alpha) {
  // The image starts out transparent, so pixels without shadow need no write.
  if (alpha <= 0) return;
  // The colour's own alpha scales the blurred coverage, and the channels are then premultiplied by
  // the product: alpha 0.5 on coverage 0.5 gives 0.25, stored as 64 in 8 bits, and a full red
  // channel is stored as 64 as well.
  const float a = float(color.alphaF()) * std::min(alpha, 1.0f);
  if (image.format() == QImage::Format_ARGB32_Premultiplied) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    row[x] = qRgba(int(std::lround(color.redF() * a * 255)), int(std::lround(color.greenF() * a * 255)),
                   int(std::lround(color.blueF() * a * 255)), int(std::lround(a * 255)));
    return;
  }
  float* px = reinterpret_cast<float*>(image.scanLine(y)) + 4 * x;
  px[0] = float(color.redF()) * a;
  px[1] = float(color.greenF()) * a;
  px[2] = float(color.blueF()) * a;
  px[3] = a;
}

// The coverage of a path over the scratch box: Alpha8, 255 inside.
QImage pathCoverage(const QPainterPath& path, const QTransform& deviceToScratch, const QSize& size) {
  // The path is in device space. Antialiasing leaves fractions along the edge, which later soften
  // clips and Porter-Duff shapes.
  QImage coverage(size, QImage::Format_Alpha8);
  coverage.fill(0);
  QPainter p(&coverage);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(deviceToScratch);
  p.fillPath(path, Qt::black);
  return coverage;
}

// Multiplies every pixel of `image` by the alpha of `coverage`.
void keepWithin(QImage& image, const QImage& coverage) {
  // DestinationIn scales what is already there by the alpha of what is drawn. Both images must
  // have the same size, since pixels that the drawing does not reach would stay as they are.
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, coverage);
}

blend::Pixel pixelOf(const QImage& fp, int x, int y) {
  // The image must already be in a four-float format; the row is read as packed red, green, blue
  // and alpha.
  const float* px = reinterpret_cast<const float*>(fp.constScanLine(y)) + 4 * x;
  return blend::Pixel{px[0], px[1], px[2], px[3]};
}

// A shadow in scratch pixels: its offset (y downward), the blur's sigma,
// capped at the target's longer side, and how far the blur reaches.
struct ShadowGeometry {
  QPointF offset;
  double sigma = 0;
  int reach = 0;
};

ShadowGeometry shadowGeometry(const ShadowSettings& s, const QTransform& defaultCTM, const QTransform& deviceToPixels,
                              double scratchScale, const QRect& bound) {
  ShadowGeometry g;
  const QTransform toPixels = defaultCTM * deviceToPixels;
  // Mapping two points and subtracting drops the translation, so the offset moves as a vector. It
  // goes through the default CTM and not the current one, so user scaling or rotation does not
  // change the shadow.
  g.offset = toPixels.map(QPointF(s.offset.width, s.offset.height)) - toPixels.map(QPointF(0, 0));
  // The root of the determinant is the mean scale of the default CTM. With a CTM scaling by 2, a
  // scratch scale of 1 and a blur of 8, the blur is 16 pixels, sigma is 8 and the reach 3 * 8 + 1
  // = 25.
  const double scale =
      std::sqrt(std::fabs(defaultCTM.m11() * defaultCTM.m22() - defaultCTM.m12() * defaultCTM.m21())) * scratchScale;
  const double longest = std::max(bound.width(), bound.height());
  // Negative blurs count as 0. The blur is capped before it is halved, which bounds the padding
  // and the work for extreme values.
  g.sigma = std::min(std::max(0.0, double(s.blur)) * scale, longest) / 2;
  // A Gaussian has almost faded out at three sigmas; the extra pixel leaves room for interpolation
  // at fractional offsets.
  g.reach = int(std::ceil(3 * g.sigma)) + 1;
  return g;
}

constexpr int kTile = 64;

// A hash of each kTile × kTile tile, row by row.
std::vector<uint64_t> tileHashes(const QImage& image) {
  // Partial tiles at the right and bottom count as tiles: 130 pixels make 3 columns, the last one
  // holding pixels 128 and 129. placeRasterBacking turns indexes back into positions with the same
  // column formula, so the two must agree.
  const int columns = (image.width() + kTile - 1) / kTile, rows = (image.height() + kTile - 1) / kTile;
  std::vector<uint64_t> hashes(size_t(columns) * size_t(rows), 1469598103934665603ull);
  const int bytesPerPixel = image.depth() / 8;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int c = 0; c < columns; ++c) {
      uint64_t& h = hashes[size_t(y / kTile) * size_t(columns) + size_t(c)];
      // Stops at the image's width, so that padding bytes at the end of a row never enter a hash
      // and make an unchanged tile look changed.
      const int from = c * kTile * bytesPerPixel, to = std::min(image.width(), (c + 1) * kTile) * bytesPerPixel;
      for (int i = from; i < to; ++i) h = (h ^ line[i]) * 1099511628211ull;
    }
  }
  return hashes;
}

}  // namespace

QPainter::CompositionMode straightComposition(int32_t blendMode) {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  // Modes without a Qt counterpart, such as Hue, come out as SourceOver.
  return qtComposition(blend::modeOf(blendMode), &mode) ? mode : QPainter::CompositionMode_SourceOver;
}

// --- what and where -------------------------------------------------------

size_t ContextObject::layerSavedDepth() const { return layers_.empty() ? 0 : layers_.back()->savedDepth; }

// Decides whether an operation can go to the painter directly or needs a scratch layer. Shadows
// and masks need the rendered pixels first, so they rule out direct drawing whatever the blend
// mode.
bool ContextObject::drawsStraight() const {
  if (state_.shadow.casts() || !state_.masks.empty()) return false;
  const CGBlendMode mode = blend::modeOf(state_.blendMode);
  if (mode == kCGBlendModeNormal) return true;
  QPainter::CompositionMode composition;
  if (!qtComposition(mode, &composition)) return false;
  // With alpha below 1 these modes take the scratch route, where compositeRendered scales the
  // source by alpha before the mode is applied.
  if (blend::isPorterDuff(mode) && state_.alpha < 1) return false;
  return engineDraws(painter_, mode);
}

// Describes the surface that painting reaches now, looking from the innermost out: the top
// transparency layer, then the raster backing, then a bitmap, then an image under the painter. A
// null pixels pointer in the result means that the destination cannot be read back.
ContextObject::Target ContextObject::target() const {
  Target t;
  if (!layers_.empty()) {
    const Layer& layer = *layers_.back();
    t.pixels = &layer.image;
    t.deviceToPixels = layer.pixelsToDevice.inverted();
    t.box = layer.pixelsToDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(layer.image.size())));
    // A layer's pixels are as dense as those of the surface below it, so the scale is handed on.
    t.scale = layer.outer.scale;
    t.format = layer.image.format();
    return t;
  }
  t.box = surface_;
  // Device space has y upward and pixels have it downward: with a surface height of 800, y 200
  // lands on row 600.
  const QTransform flip(1, 0, 0, -1, 0, surface_.height());
  if (backing_) {
    t.pixels = &backing_->pixels;
    t.deviceToPixels = backing_->deviceToPixels;
    t.scale = backing_->scale;
    return t;
  }
  if (bitmap_) {
    t.pixels = &bitmap_->pixels;
    t.deviceToPixels = flip;
    t.format = scratchFormatFor(bitmap_->pixels.format());
    return t;
  }
  QPaintEngine* engine = painter_ ? painter_->paintEngine() : nullptr;
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image) {
    const auto* image = static_cast<const QImage*>(device);
    // deviceTransform() holds the world transform in force; only the
    // device's own part (its ratio, a child widget's offset) is wanted.
    const QTransform devicePart = painter_->worldTransform().inverted() * painter_->deviceTransform();
    const QTransform toPixels = base_ * devicePart;
    // The image can be read back just when device units match its pixels one to one with y
    // flipped. A rotated or scaled painter falls through and is treated as unreadable.
    if (toPixels.type() <= QTransform::TxScale && std::fabs(toPixels.m11() - 1) < 1e-9 &&
        std::fabs(toPixels.m22() + 1) < 1e-9) {
      t.pixels = image;
      t.deviceToPixels = toPixels;
      t.format = scratchFormatFor(image->format());
      return t;
    }
  }
  // Vector and other unreadable targets: scratch pixels at most 600 dpi.
  const double dpi = device ? device->logicalDpiX() : 72;
  // A 1200 dpi printer gets 600 / 1200 = 0.5, so half as many scratch pixels each way. Widgets
  // keep a scale of 1.
  t.scale = dpi > kMostScratchDpi && device && device->devType() != QInternal::Widget ? kMostScratchDpi / dpi : 1;
  t.deviceToPixels = flip * QTransform::fromScale(t.scale, t.scale);
  return t;
}

// --- the composite path ---------------------------------------------------

void ContextObject::paintComposited(const QTransform& transform, const QPainterPath& shape,
                                    const std::function<void(QPainter&)>& draw) {
  const Target t = target();
  // The surface may have a fractional size; the aligned rectangle covers its last partial pixel.
  const QRect bound = t.deviceToPixels.mapRect(t.box).toAlignedRect();
  const QRectF clipBox = t.deviceToPixels.mapRect(state_.clip.bounds());
  // The control points enclose the path, so their box is cheap and never too small, though it may
  // be larger than the curve.
  QRectF opBox = t.deviceToPixels.mapRect(shape.controlPointRect()).intersected(clipBox);
  QRect box = pixelBox(opBox, bound);
  if (box.isEmpty()) return;
  QRect scratch = box;
  if (state_.shadow.casts()) {
    const ShadowGeometry g = shadowGeometry(state_.shadow, defaultCTM_, t.deviceToPixels, t.scale, bound);
    // The shadow's box is the shape's, moved by the offset and grown by the reach. A shape from
    // 100 to 200 with offset 10 and reach 25 casts from 85 to 235, and the scratch box must hold
    // both.
    const QRectF fallen = QRectF(box).translated(g.offset).adjusted(-g.reach, -g.reach, g.reach, g.reach);
    scratch = pixelBox(QRectF(box).united(fallen).intersected(clipBox), bound);
    if (scratch.isEmpty()) return;
  }
  QImage rendered = transparentImage(scratch.size(), t.format);
  {
    // The inner scope ends this painter before compositeRendered opens its own on the same image,
    // as a QImage takes one painter at a time.
    QPainter p(&rendered);
    applyQualityHints(p, state_);
    bool invertible = false;
    // The transform passed in leads to painter coordinates, so base_ has to be undone before
    // device space can be mapped to scratch pixels. With a singular base_ nothing is drawn.
    const QTransform painterToDevice = base_.inverted(&invertible);
    if (!invertible) return;
    const QTransform toScratch =
        painterToDevice * t.deviceToPixels * QTransform::fromTranslate(-scratch.left(), -scratch.top());
    p.setTransform(transform * toScratch);
    draw(p);
  }
  compositeRendered(t, scratch, rendered, shape);
}

// Composites an already rendered scratch image onto the target with the clip, masks, shadow, alpha
// and blend mode of the current state. The rendered image must have the size of scratch, a box in
// the target's pixels, and its contents are changed here. The shape, in device space, matters for
// Porter-Duff modes alone.
void ContextObject::compositeRendered(const Target& given, const QRect& scratch, QImage& rendered,
                                      const QPainterPath& shape) {
  Target t = given;
  const QTransform toScratch = t.deviceToPixels * QTransform::fromTranslate(-scratch.left(), -scratch.top());
  const QTransform fromScratch = toScratch.inverted();
  // The clip and the masks, as one coverage.
  QImage clip;
  // A clip of the whole surface leaves the image null, which the code below takes as full coverage
  // and skips.
  if (state_.clip.shape != ClipRegion::Shape::Surface) {
    QPainterPath clipPath = state_.clip.path;
    if (state_.clip.shape == ClipRegion::Shape::Rect) {
      clipPath = QPainterPath();
      clipPath.addRect(state_.clip.rect);
    }
    clip = pathCoverage(clipPath, toScratch, scratch.size());
  }
  for (const std::shared_ptr<const MaskClip>& mask : state_.masks) {
    // Each mask is drawn through its own transform into a zeroed image, so the area outside the
    // mask hides. Further masks multiply: two of 0.5 leave 0.25.
    QImage one(scratch.size(), QImage::Format_Alpha8);
    one.fill(0);
    {
      QPainter p(&one);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.setTransform(mask->imageToDevice * toScratch);
      p.drawImage(0, 0, mask->coverage);
    }
    if (clip.isNull())
      clip = one;
    else
      keepWithin(clip, one);
  }
  if (!clip.isNull()) keepWithin(rendered, clip);

  QImage shadow;
  if (state_.shadow.casts()) {
    const QRect bound = t.deviceToPixels.mapRect(t.box).toAlignedRect();
    const ShadowGeometry g = shadowGeometry(state_.shadow, defaultCTM_, t.deviceToPixels, t.scale, bound);
    const int reach = g.reach;
    // The blur runs over the rendered layer grown by its reach.
    const int bw = rendered.width() + 2 * reach, bh = rendered.height() + 2 * reach;
    std::vector<float> alpha(size_t(bw) * size_t(bh), 0.0f);
    const std::vector<float> own = alphaOf(rendered);
    for (int y = 0; y < rendered.height(); ++y)
      std::copy_n(own.data() + size_t(y) * size_t(rendered.width()), rendered.width(),
                  alpha.data() + size_t(y + reach) * size_t(bw) + size_t(reach));
    const BlurredChannel blurred = blurChannel(std::move(alpha), bw, bh, g.sigma);
    shadow = transparentImage(rendered.size(), shadowFormatFor(rendered.format()));
    // Looks up where each shadow pixel came from. With reach 25 and offset 10, column 30 reads
    // buffer column 45, which is the layer's own column 20, moved by 10.
    for (int y = 0; y < shadow.height(); ++y)
      for (int x = 0; x < shadow.width(); ++x)
        storeTinted(shadow, x, y, state_.shadow.color, blurred.at(x + reach - g.offset.x(), y + reach - g.offset.y()));
    // Blurring spreads coverage past the clip's edge, so the shadow has to be cut again.
    if (!clip.isNull()) keepWithin(shadow, clip);
  }

  const CGBlendMode mode = blend::modeOf(state_.blendMode);
  const double alpha = std::clamp(double(state_.alpha), 0.0, 1.0);
  QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
  // Porter-Duff modes are kept from Qt here because the whole scratch rectangle is drawn: Copy,
  // for one, would also write the transparent pixels around the shape and erase what lies there.
  const bool byQt = qtComposition(mode, &composition) && !blend::isPorterDuff(mode) && engineDraws(painter_, mode);
  if (!byQt && !t.pixels && recorder_) {
    moveToRasterBacking();  // the scratch pixels and the backing's are the same
    // The move replaced painter_ and base_, so the target is asked for again. If no backing could
    // be made, pixels is still null and the branch below draws with SourceOver.
    t = target();
  }
  painter_->save();
  // The clip is already part of the rendered pixels; applying it again would thin out its
  // antialiased edges twice.
  painter_->setClipping(false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, t.scale != 1);
  if (byQt || !t.pixels) {
    // Qt composites what the operation painted: sources that leave the
    // destination as it is where they are transparent.
    painter_->setTransform(fromScratch * base_);
    painter_->setOpacity(alpha);
    painter_->setCompositionMode(byQt ? composition : QPainter::CompositionMode_SourceOver);
    // The shadow goes down first so that the shape lies over it.
    if (!shadow.isNull()) painter_->drawImage(0, 0, shadow);
    painter_->drawImage(0, 0, rendered);
    painter_->restore();
    applied_.valid = false;
    // The record must hold this drawing too, or a later move to a raster backing would replay the
    // page without it. The recorder works in device space, so base_ is left out of its transform.
    if (recorder_ && layers_.empty()) {
      recorder_->save();
      recorder_->setClipping(false);
      recorder_->setTransform(fromScratch);
      recorder_->setOpacity(alpha);
      if (!shadow.isNull()) recorder_->drawImage(0, 0, shadow);
      recorder_->drawImage(0, 0, rendered);
      recorder_->restore();
    }
    return;
  }
  // Ours: read the destination back and composite pixel by pixel.
  const QRect onTarget = scratch;
  // The copy is the working buffer: it starts as the destination's pixels, is composited in place
  // and is then written back whole.
  QImage destination = t.pixels->copy(onTarget).convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
  const QImage source = rendered.convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
  const QImage fallen = shadow.isNull() ? QImage() : shadow.convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
  QImage coverage;
  // In Porter-Duff modes a transparent source can still change the destination, so alpha does not
  // show where the shape is. The path's coverage, cut by the clip, marks the pixels that may
  // change.
  if (blend::isPorterDuff(mode)) {
    coverage = pathCoverage(shape, toScratch, scratch.size());
    if (!clip.isNull()) keepWithin(coverage, clip);
  }
  const float a = float(alpha);
  for (int y = 0; y < destination.height(); ++y) {
    float* out = reinterpret_cast<float*>(destination.scanLine(y));
    const uchar* k = coverage.isNull() ? nullptr : coverage.constScanLine(y);
    for (int x = 0; x < destination.width(); ++x) {
      blend::Pixel d{out[4 * x], out[4 * x + 1], out[4 * x + 2], out[4 * x + 3]};
      if (!fallen.isNull()) {
        blend::Pixel s = pixelOf(fallen, x, y);
        s = {s.r * a, s.g * a, s.b * a, s.a * a};
        // Pixels without shadow are skipped, since modes such as Copy would otherwise clear the
        // destination around it.
        if (s.a > 0) d = blend::compositeCovered(mode, s, d, 1);
      }
      blend::Pixel s = pixelOf(source, x, y);
      s = {s.r * a, s.g * a, s.b * a, s.a * a};
      d = k ? blend::compositeCovered(mode, s, d, k[x] * (1.0f / 255)) : blend::composite(mode, s, d);
      out[4 * x] = d.r, out[4 * x + 1] = d.g, out[4 * x + 2] = d.b, out[4 * x + 3] = d.a;
    }
  }
  // Written back pixel for pixel: at the device's own ratio and offset,
  // with no world transform.
  const QTransform devicePart = painter_->worldTransform().inverted() * painter_->deviceTransform();
  // Undoes the device part by hand. With ratio 2 and offset 10, target column 30 is drawn at (30 -
  // 10) / 2 = 10, which the painter takes back to 10 * 2 + 10 = 30.
  const double ratio = std::max(1e-9, devicePart.m11());
  destination.setDevicePixelRatio(ratio);
  painter_->resetTransform();
  painter_->setOpacity(1);
  // The buffer already contains the old destination, so it replaces the pixels; blending it over
  // them would count translucent content twice.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->drawImage(QPointF((onTarget.left() - devicePart.dx()) / ratio, (onTarget.top() - devicePart.dy()) / ratio),
                      destination);
  painter_->restore();
  applied_.valid = false;
}

// --- transparency layers --------------------------------------------------

void ContextObject::beginTransparencyLayer(const QRectF* deviceRect) {
  // The state is saved before savedDepth is taken, so that endTransparencyLayer can cut the stack
  // back to this entry and restore it, even if states saved inside the layer are still open.
  saveState();
  auto layer = std::make_unique<Layer>();
  // Has to be asked for before painter_, base_ and layers_ change, because it must describe the
  // surface beneath the new layer.
  layer->outer = target();
  layer->savedDepth = saved_.size();
  const QRect bound = layer->outer.deviceToPixels.mapRect(layer->outer.box).toAlignedRect();
  QRectF box = state_.clip.isEmpty() ? QRectF() : state_.clip.bounds();
  bool finite = true;
  if (deviceRect) {
    finite = std::isfinite(deviceRect->x()) && std::isfinite(deviceRect->y()) && std::isfinite(deviceRect->width()) &&
             std::isfinite(deviceRect->height());
    box = finite ? box.intersected(deviceRect->normalized()) : QRectF();
  }
  layer->pixelBox = pixelBox(layer->outer.deviceToPixels.mapRect(box), bound);
  // A layer that can show nothing still gets one pixel and an empty clip. Painting calls and the
  // matching end then work as usual without a special case.
  if (!finite || layer->pixelBox.isEmpty()) {
    clipToDeviceRect(QRectF());
    layer->pixelBox = QRect(0, 0, 1, 1);
  }
  layer->pixelsToDevice = scratchToDevice(layer->outer.deviceToPixels, layer->pixelBox);
  layer->image = transparentImage(layer->pixelBox.size(), layer->outer.format);
  layer->painter = std::make_unique<QPainter>(&layer->image);
  // The layer borrows the context's painting fields; the old values wait here until the layer
  // ends.
  layer->outerPainter = painter_;
  layer->outerBase = base_;
  layer->outerExclusive = exclusive_;
  painter_ = layer->painter.get();
  // Device space onto the layer's painter (its pixels, rows downward).
  base_ = layer->pixelsToDevice.inverted();
  exclusive_ = true;
  applied_.valid = false;
  // These belong to the group as a whole and come back when it is composited. Two overlapping
  // shapes in a layer of alpha 0.5 therefore show no darker overlap. The clip stays in force
  // inside.
  state_.alpha = 1;
  state_.blendMode = 0;
  state_.shadow = ShadowSettings();
  state_.masks.clear();  // they apply when the layer is composited
  layers_.push_back(std::move(layer));
}

void ContextObject::endTransparencyLayer() {
  // An end without a begin is ignored.
  if (layers_.empty()) return;
  // The layer leaves the stack before anything is painted, so that target() and painter_ mean the
  // outer surface again. The local pointer keeps its image alive until paint() has drawn it.
  std::unique_ptr<Layer> layer = std::move(layers_.back());
  layers_.pop_back();
  layer->painter->end();
  painter_ = layer->outerPainter;
  base_ = layer->outerBase;
  exclusive_ = layer->outerExclusive;
  applied_.valid = false;
  // Drops states saved inside the layer and never restored, then goes back to the one saved at its
  // start, with the outer alpha, blend mode, shadow and masks.
  saved_.resize(layer->savedDepth);
  restoreState();
  if (!painter_) return;
  const QTransform toDevice = layer->pixelsToDevice;
  QPainterPath shape;
  shape.addRect(toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(layer->image.size()))));
  const QImage& image = layer->image;
  paint(
      PaintKind::Image, toDevice * base_, [&] { return shape; },
      [&](QPainter& p) { p.drawImage(QPointF(0, 0), image); });
}

void ContextObject::endAllLayers() {
  // The order runs from the inside out: open Qt painting belongs to the innermost target, and each
  // layer falls onto the one below. The backing is placed last because compositing a layer can
  // itself create one.
  endQtPainting();
  while (!layers_.empty()) endTransparencyLayer();
  placeRasterBacking();
}

void ContextObject::record(PaintKind kind, const QTransform& transform, const std::function<void(QPainter&)>& draw) {
  bool invertible = false;
  // The recorder works in device space and not in the painter's coordinates, so base_ is taken out
  // of the transform.
  const QTransform toDevice = base_.inverted(&invertible);
  if (!invertible) return;
  QPainter& r = *recorder_;
  r.save();
  // The clip is in device space and is therefore applied under the identity, before the drawing's
  // own transform is set.
  r.setTransform(QTransform());
  state_.clip.applyTo(r);
  r.setTransform(transform * toDevice);
  // Clearing removes what is there in full, whatever the current alpha.
  r.setOpacity(kind == PaintKind::Clear ? 1.0 : std::clamp(double(state_.alpha), 0.0, 1.0));
  r.setCompositionMode(kind == PaintKind::Clear ? QPainter::CompositionMode_Clear
                                                : QPainter::CompositionMode_SourceOver);
  applyQualityHints(r, state_);
  draw(r);
  r.restore();
}

// Replaces a vector target by an image, for blending that has to read the destination. It does
// nothing if a backing exists, if there is no record to replay or while a layer is open.
void ContextObject::moveToRasterBacking() {
  if (backing_ || !recorder_ || !layers_.empty()) return;
  const Target t = target();
  auto b = std::make_unique<RasterBacking>();
  b->deviceToPixels = t.deviceToPixels;
  b->scale = t.scale;
  b->pixels = QImage(t.deviceToPixels.mapRect(surface_).toAlignedRect().size(), QImage::Format_ARGB32_Premultiplied);
  // If the image could not be made, returning here leaves the recorder and the vector painter as
  // they were.
  if (b->pixels.isNull()) return;
  b->pixels.fill(Qt::white);  // the paper
  // The picture has to be finished before it can be played.
  recorder_->end();
  b->painter = std::make_unique<QPainter>(&b->pixels);
  b->painter->setRenderHint(QPainter::Antialiasing);
  // The record is in device space, so this one transform puts it onto the backing's pixels.
  b->painter->setTransform(t.deviceToPixels);
  record_.play(b->painter.get());
  recorder_.reset();
  record_ = QPicture();
  b->painter->resetTransform();
  // placeRasterBacking needs the original painter and its mapping to get back to the sheet.
  b->vectorPainter = painter_;
  b->vectorBase = base_;
  b->vectorExclusive = exclusive_;
  painter_ = b->painter.get();
  base_ = t.deviceToPixels;
  exclusive_ = true;
  applied_.valid = false;
  // Taken after the replay, so that content the sheet already has does not count as a change.
  b->beforeHashes = tileHashes(b->pixels);
  backing_ = std::move(b);
}

void ContextObject::placeRasterBacking() {
  if (!backing_) return;
  // Taking the backing out of the member first makes target() describe the vector sheet again.
  std::unique_ptr<RasterBacking> b = std::move(backing_);
  b->painter->end();
  painter_ = b->vectorPainter;
  base_ = b->vectorBase;
  exclusive_ = b->vectorExclusive;
  applied_.valid = false;
  // Only the tiles that drawing changed go onto the sheet, opaque over what
  // the sheet already shows there (the record replayed into them).
  const std::vector<uint64_t> after = tileHashes(b->pixels);
  const int columns = (b->pixels.width() + kTile - 1) / kTile;
  // Turns a hash index into a tile: with 3 columns, index 4 is column 1 of row 1 and starts at
  // (64, 64).
  auto tileAt = [&](size_t i) {
    return QRect(int(i % size_t(columns)) * kTile, int(i / size_t(columns)) * kTile, kTile, kTile);
  };
  QRect changed;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != b->beforeHashes[i]) changed |= tileAt(i);
  // Tiles at the right and bottom may stick out past the image, so their union is cut to it.
  changed &= b->pixels.rect();
  if (changed.isEmpty() || !painter_) return;
  QImage placed = b->pixels.copy(changed);
  {
    // The changed area is one rectangle around all changed tiles and may enclose unchanged ones.
    // Those are made transparent, so the sheet's vector content stays visible there.
    QPainter clear(&placed);
    clear.setCompositionMode(QPainter::CompositionMode_Clear);
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] == b->beforeHashes[i] && tileAt(i).intersects(changed))
        clear.fillRect(tileAt(i).translated(-changed.topLeft()), Qt::transparent);
  }
  painter_->save();
  painter_->setClipping(false);
  painter_->setOpacity(1);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  // Takes pixels of the cut-out to backing pixels, then to device space and then to the sheet
  // painter.
  painter_->setTransform(QTransform::fromTranslate(changed.left(), changed.top()) * b->deviceToPixels.inverted() *
                         base_);
  painter_->drawImage(0, 0, placed);
  painter_->restore();
}

// --- vector targets -------------------------------------------------------

// --- Qt painting for other stand-ins -------------------------------------

QPainter* ContextObject::painterForUserSpace() {
  // Lends out a painter set to user space. The context keeps ownership, and the caller must not
  // use it after endQtPainting(). It may be a picture's painter, the context's own or a scratch
  // image's, depending on the target and the state.
  if (!painter_) return nullptr;
  endQtPainting();
  if (drawsStraight() && recorder_ && layers_.empty() && !state_.clip.isEmpty()) {
    // Recorded as a picture in the sheet painter's coordinates, played onto
    // the sheet and into the record at the end.
    qtPicture_ = QPicture();
    qtPicturePainter_ = std::make_unique<QPainter>(&qtPicture_);
    QPainter* p = qtPicturePainter_.get();
    // The clip is in device space, so it is applied under base_ alone; the CTM joins afterwards
    // for the caller's drawing.
    p->setTransform(base_);
    state_.clip.applyTo(*p);
    p->setTransform(state_.ctm * base_);
    p->setOpacity(std::clamp(double(state_.alpha), 0.0, 1.0));
    applyQualityHints(*p, state_);
    return p;
  }
  if (drawsStraight() || state_.clip.isEmpty()) {
    prepare(PaintKind::Fill, state_.ctm * base_);
    // The borrower may change any setting of the painter, so what was applied before can no longer
    // be relied on.
    applied_.valid = false;
    return painter_;
  }
  auto scratch = std::make_unique<QtScratch>();
  scratch->target = target();
  const QRect bound = scratch->target.deviceToPixels.mapRect(scratch->target.box).toAlignedRect();
  scratch->pixelBox = pixelBox(scratch->target.deviceToPixels.mapRect(state_.clip.bounds()), bound);
  // The caller still needs a working painter when nothing is visible, so it gets a single pixel.
  if (scratch->pixelBox.isEmpty()) scratch->pixelBox = QRect(0, 0, 1, 1);
  scratch->image = transparentImage(scratch->pixelBox.size(), scratch->target.format);
  scratch->painter = std::make_unique<QPainter>(&scratch->image);
  const QTransform deviceToScratch =
      scratch->target.deviceToPixels * QTransform::fromTranslate(-scratch->pixelBox.left(), -scratch->pixelBox.top());
  QPainter* p = scratch->painter.get();
  // Alpha, shadow, masks and blend mode are not set on this painter; compositeRendered applies
  // them when the painting ends.
  applyQualityHints(*p, state_);
  p->setTransform(deviceToScratch);
  state_.clip.applyTo(*p);
  p->setTransform(state_.ctm * deviceToScratch);
  qtScratch_ = std::move(scratch);
  return p;
}

void ContextObject::endQtPainting() {
  applied_.valid = false;
  if (qtPicturePainter_) {
    // Ends the recording first, since the picture cannot be played while its painter is active.
    qtPicturePainter_->end();
    qtPicturePainter_.reset();
    for (QPainter* p : {painter_, recorder_.get()}) {
      if (!p) continue;
      p->save();
      // The picture already contains base_. The sheet painter therefore plays it under the
      // identity, while the recorder needs base_ undone to get device space.
      p->setTransform(p == painter_ ? QTransform() : base_.inverted());
      qtPicture_.play(p);
      p->restore();
    }
    qtPicture_ = QPicture();
    return;
  }
  if (!qtScratch_) return;
  std::unique_ptr<QtScratch> scratch = std::move(qtScratch_);
  scratch->painter->end();
  if (!painter_ || state_.clip.isEmpty()) return;
  QPainterPath shape;
  // No path is known for what was drawn, so the clip's bounds stand in as the shape, and
  // Porter-Duff modes act on the whole clipped area.
  shape.addRect(state_.clip.bounds());
  compositeRendered(scratch->target, scratch->pixelBox, scratch->image, shape);
}

}  // namespace coregraphics
