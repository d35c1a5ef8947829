#pragma once
// The drawing context object behind CGContextRef (CGContext.h): its
// target, its y-up base, the graphics state stack and the one paint step
// through which every fill, stroke, image and clear goes.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

#include "platform/coregraphics/CGContext.h"

namespace coregraphics {

// The clip in device space: the whole surface, a rectangle, or a path.
struct ClipRegion {
  enum class Shape { Surface, Rect, Path };
  Shape shape = Shape::Surface;
  QRectF rect;           // Surface and Rect
  QPainterPath path;     // Path
  uint64_t version = 0;  // a new number for every new clip

  QRectF bounds() const { return shape == Shape::Path ? path.boundingRect() : rect; }
  bool isEmpty() const;
  // Sets this clip on the painter, in the painter's current coordinates.
  void applyTo(QPainter& painter) const;
};

struct DashPattern {
  std::vector<CGFloat> lengths;  // user units; empty = solid
  CGFloat phase = 0;
};

// A shadow in the default user space (ContextObject::defaultCTM): later
// transforms never move or turn it.
struct ShadowSettings {
  CGSize offset;
  CGFloat blur = 0;
  QColor color;  // invalid or fully transparent: no shadow

  bool casts() const { return color.isValid() && color.alpha() > 0; }
};

// A clip to an image's values: `coverage` holds 255 where drawing passes,
// and maps onto device space through imageToDevice (pixel (0, 0) is the
// image's top-left corner); outside the image nothing passes.
struct MaskClip {
  QImage coverage;  // Format_Alpha8
  QTransform imageToDevice;
};

struct GState {
  QTransform ctm;  // user space to device space
  ClipRegion clip;
  QColor fill = QColor(0, 0, 0);
  QColor stroke = QColor(0, 0, 0);
  // The tiles of a pattern colour, in force instead of the colour while
  // set: a texture brush whose transform maps image pixels to device space
  // (CGColorQt.h). Null for plain colours.
  std::shared_ptr<const QBrush> fillPattern;
  std::shared_ptr<const QBrush> strokePattern;
  CGFloat lineWidth = 1;
  CGLineCap lineCap = kCGLineCapButt;
  CGLineJoin lineJoin = kCGLineJoinMiter;
  CGFloat miterLimit = 10;
  DashPattern dash;
  CGFloat alpha = 1;
  bool antialias = true;
  bool smoothFonts = true;
  CGInterpolationQuality interpolation = kCGInterpolationDefault;
  int32_t blendMode = 0;  // normal
  CGSize patternPhase;    // the origin of pattern tiles, default user space
  ShadowSettings shadow;
  // Mask clips in force, beside `clip` (which holds their boxes).
  std::vector<std::shared_ptr<const MaskClip>> masks;
};

// The pixels and declared layout of a bitmap context.
struct BitmapStore {
  QImage pixels;
  ImageLayout layout;
  CGColorSpaceRef space = nullptr;  // retained
};

enum class PaintKind { Fill, Stroke, Image, Clear };

class ContextObject;

// One Core Graphics call on a context, as its observer hears it just after
// the call was made. Rectangles and points are the call's own, in user
// space; ctm is the transform in force after the call.
struct ContextCall {
  enum class Kind {
    SaveGState,
    RestoreGState,
    ChangeCTM,     // translate, scale, rotate or concatenate
    SetAlpha,      // value
    SetBlendMode,  // mode
    SetShadow,     // offset, value (the blur), color
    ClearShadow,   // a shadow set with no colour, or one that casts nothing
    BeginLayer,    // rect, or CGRectNull for a layer over the clip
    EndLayer,
    BeginPath,
    MoveToPoint,  // points
    AddLineToPoint,
    AddQuadCurveToPoint,
    AddCurveToPoint,
    AddArcToPoint,
    AddRect,     // rect
    AddEllipse,  // rect
    AddPath,     // rect: the path's bounding box
    ClosePath,
    FillPath,    // rect: the current path's box; color: the fill colour
    EOFillPath,  // the same
    StrokePath,  // rect; color: the stroke colour; lineWidth
    Clip,        // rect: the current path's box
    EOClip,
    ClipToRect,  // rect
    ClipToMask,  // rect
    FillRect,    // rect, color
    StrokeRect,  // rect, color, lineWidth
    FillEllipse,
    StrokeEllipse,
    ClearRect,      // rect
    DrawImage,      // rect
    DrawTiledImage  // rect
  };
  Kind kind = Kind::SaveGState;
  CGAffineTransform ctm = CGAffineTransformIdentity();
  CGRect rect;
  std::vector<CGPoint> points;
  CGSize offset;
  CGFloat value = 0;
  int32_t mode = 0;
  QColor color;
  CGFloat lineWidth = 0;
};

// Hears every call on one context (a seam for tests; the program installs
// none). Drawing happens as usual.
class ContextObserver {
 public:
  virtual ~ContextObserver() = default;
  virtual void contextCalled(const ContextObject& context, const ContextCall& call) = 0;
};

class ContextObject : public corefoundation::CFObject {
 public:
  // A bitmap context owning its pixels (the space is retained).
  ContextObject(QImage pixels, const ImageLayout& layout, CGColorSpaceRef space);
  // A context on a painter: `ownsPainter` when the context began it on
  // the device and ends it at the last release; otherwise the painter's
  // state is saved now and restored then.
  ContextObject(QPainter* painter, std::unique_ptr<QPainter> ownedPainter);
  ~ContextObject() override;

  std::string description() const override;

  GState& state() { return state_; }
  const GState& state() const { return state_; }
  void saveState() { saved_.push_back(state_); }
  void restoreState();

  PathGeometry& path() { return path_; }
  const BitmapStore* bitmap() const { return bitmap_.get(); }
  QPainter* painter() const { return painter_; }
  const QTransform& base() const { return base_; }
  const QRectF& surface() const { return surface_; }
  // The initial CTM: the default user space, which patterns are tiled in.
  const QTransform& defaultCTM() const { return defaultCTM_; }

  // Clips (device space), each intersecting the current clip.
  void clipToDeviceRect(const QRectF& rect);
  void clipToDevicePath(const QPainterPath& path);
  void setClip(ClipRegion clip);

  // The one paint step: runs draw(painter) with Qt's world transform
  // `transform`; shape() gives the device-space outline of what the
  // operation covers. With no shadow, mask clip or blend mode Qt lacks it
  // draws straight through Qt; otherwise it renders the operation into a
  // scratch layer over its device box (grown by the shadow's reach, cut to
  // the clip box) and composites it through its own coverage, shadow
  // first. Clears ignore shadow and blending. Nothing is drawn into an
  // empty clip, nor once the painter is given up.
  template <class Shape, class Draw>
  void paint(PaintKind kind, const QTransform& transform, Shape&& shape, Draw&& draw) {
    if (!painter_ || state_.clip.isEmpty()) return;
    if (kind == PaintKind::Clear || drawsStraight()) {
      prepare(kind, transform);
      draw(*painter_);
      if (recorder_ && layers_.empty()) record(kind, transform, std::function<void(QPainter&)>(std::ref(draw)));
      return;
    }
    paintComposited(transform, shape(), std::function<void(QPainter&)>(std::ref(draw)));
  }
  // paint(PaintKind::Image, transform, ...) shared out over `workers`
  // threads in bands of rows: each band is drawn by a painter of its own
  // over the bitmap's pixels, set up as the paint step sets up the
  // context's painter, with the clip cut to the band's rows. The pixels
  // are those of one paint step when draw(painter) gives every pixel from
  // its own place alone, as an image draw does. False, with nothing drawn,
  // for a context that is not a bitmap with a painter, a bitmap with an
  // open layer, a clip to a path, a state the paint step would composite
  // (shadow, mask, blend mode Qt lacks), interpolation None, or a
  // transform that turns or shears.
  bool paintImageInBands(const QTransform& transform, int workers, const std::function<void(QPainter&)>& draw);
  // The painter set up for user space, for other stand-ins; endQtPainting
  // afterwards. When the paint step would composite, it is a painter on a
  // scratch layer over the clip box, composited by endQtPainting. NULL once
  // the painter is given up.
  QPainter* painterForUserSpace();
  void endQtPainting();
  // Whether opaque fills of the pieces of a shape, one by one, give the
  // pixels of one fill of the whole: paint goes straight onto the target
  // (no shadow, mask or composited blending) at alpha 1.
  bool fillsPiecewiseExactly() const { return painter_ && drawsStraight() && state_.alpha >= 1; }
  // Coverage fills and strokes (CGContextGetCoverageTransform and the
  // calls after it): whether they are exact for the kind (Fill or Stroke),
  // with the transform from user space onto the target's pixels
  // (userToPixels may be NULL); a composite of stamps drawn at a pixel.
  bool coverageTransform(PaintKind kind, QTransform* userToPixels) const;
  void drawCoverage(const QImage& composite, QPoint at);

  // Transparency layers: begin saves the state and opens a transparent
  // layer over the clip box (or `deviceRect` cut to it, when given); end
  // restores the state and composites the layer with its alpha, blend mode
  // and shadow. An end with no layer open is ignored.
  void beginTransparencyLayer(const QRectF* deviceRect);
  void endTransparencyLayer();
  size_t openLayerCount() const { return layers_.size(); }
  // The depth of the state stack just after the innermost layer began.
  size_t layerSavedDepth() const;
  // Gives up the painter of a painter context for good: its state is
  // restored (a painter the context began is ended) and later drawing does
  // nothing. Bitmap contexts keep theirs.
  void detachPainter();
  // Ends a bitmap context's drawing and gives its pixels away, not copied:
  // later drawing does nothing and the bitmap reads as a null image. A
  // null image for other contexts.
  QImage takePixels();

  CGAffineTransform textMatrix = CGAffineTransformIdentity();
  CGPoint textPosition;

  // The observer told of every call, or NULL; not owned.
  ContextObserver* observer() const { return observer_; }
  void setObserver(ContextObserver* observer) { observer_ = observer; }

  QPen strokePen() const;
  // The fill for drawing in user space (the CTM's input) or, with
  // inUserSpace false, in device space.
  QBrush fillBrush(bool inUserSpace) const;

 private:
  struct AppliedState {
    bool valid = false;
    QTransform transform;
    uint64_t clipVersion = 0;
    qreal opacity = 1;
    bool antialias = false;
    bool smoothFonts = false;
    bool smooth = false;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
  };
  // Where drawing lands: a layer, a bitmap, or the painter's device.
  // `pixels` is set when the target can be read back; deviceToPixels maps
  // device space onto its pixels (or, for targets that cannot be read, onto
  // scratch pixels at the resolution scratch layers use).
  struct Target {
    const QImage* pixels = nullptr;
    QTransform deviceToPixels;
    QRectF box;        // device space
    double scale = 1;  // scratch pixels per device pixel
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  };
  // An open transparency layer and what it replaced.
  struct Layer {
    QImage image;
    std::unique_ptr<QPainter> painter;
    QRect pixelBox;  // in the outer target's scratch pixels
    QTransform pixelsToDevice;
    Target outer;
    size_t savedDepth = 0;
    QPainter* outerPainter = nullptr;
    QTransform outerBase;
    bool outerExclusive = true;
  };

  struct QtScratch {
    QImage image;
    std::unique_ptr<QPainter> painter;
    QRect pixelBox;
    Target target;
  };

  void setUpPainter(QPainter* painter);
  void prepare(PaintKind kind, const QTransform& transform);
  void applyClip();
  bool drawsStraight() const;
  Target target() const;
  // Vector targets (printers, PDF writers) record what they draw, so that
  // the first blend mode their engine lacks can move the rest of the sheet
  // onto a raster backing with the record replayed into it; the backing's
  // changed pixels are placed on the sheet at release.
  void record(PaintKind kind, const QTransform& transform, const std::function<void(QPainter&)>& draw);
  void moveToRasterBacking();
  void placeRasterBacking();
  void paintComposited(const QTransform& transform, const QPainterPath& shape,
                       const std::function<void(QPainter&)>& draw);
  void compositeRendered(const Target& t, const QRect& scratchBox, QImage& rendered, const QPainterPath& shape);
  void endAllLayers();

  std::unique_ptr<BitmapStore> bitmap_;
  std::unique_ptr<QPainter> ownedPainter_;
  QPainter* painter_ = nullptr;
  bool restorePainter_ = false;  // save() was called on a foreign painter
  bool exclusive_ = true;        // nobody else paints with the painter
  QPaintDevice* device_ = nullptr;
  QTransform base_;  // device space (y up) to the painter's coordinates
  QRectF surface_;   // the device in device space
  QTransform defaultCTM_;
  GState state_;
  ContextObserver* observer_ = nullptr;
  std::vector<GState> saved_;
  PathGeometry path_;
  AppliedState applied_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::unique_ptr<QtScratch> qtScratch_;

  struct RasterBacking {
    QImage pixels;
    std::vector<uint64_t> beforeHashes;  // of its tiles, as the record left them
    std::unique_ptr<QPainter> painter;
    QTransform deviceToPixels;
    double scale = 1;
    QPainter* vectorPainter = nullptr;
    QTransform vectorBase;
    bool vectorExclusive = true;
  };
  QPicture record_;
  std::unique_ptr<QPainter> recorder_;  // while a vector sheet is recorded
  std::unique_ptr<RasterBacking> backing_;
  QPicture qtPicture_;  // what other stand-ins paint on a recorded sheet
  std::unique_ptr<QPainter> qtPicturePainter_;
};

// The stamps composited in order in the colour onto transparent
// premultiplied pixels, with the raster engine's arithmetic; `at` gets the
// target pixel of its top-left. Null when no stamp has pixels.
QImage composeCoverage(const CGCoverageStamp* stamps, size_t count, const QColor& color, QPoint* at);

// The Qt composition mode that draws a blend mode straight (source over
// for modes drawn by the compositing code).
QPainter::CompositionMode straightComposition(int32_t blendMode);

// A number for a new clip.
uint64_t nextClipVersion();

// The context that serves a device's painter, or NULL. A context leaves
// this table when it is freed.
ContextObject* contextForDevice(QPaintDevice* device);
void setContextForDevice(QPaintDevice* device, ContextObject* context);

}  // namespace coregraphics
