#pragma once
// The drawing context object behind CGContextRef (CGContext.h): its
// target, its y-up base, the graphics state stack and the one paint step
// through which every fill, stroke, image and clear goes.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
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
};

struct DashPattern {
  std::vector<CGFloat> lengths;  // user units; empty = solid
  CGFloat phase = 0;
};

// Kept for the compositing code, which paints shadows in the paint step.
struct ShadowSettings {
  CGSize offset;
  CGFloat blur = 0;
  QColor color;  // invalid: no shadow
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
  CGInterpolationQuality interpolation = kCGInterpolationDefault;
  int32_t blendMode = 0;  // normal
  ShadowSettings shadow;
};

// The pixels and declared layout of a bitmap context.
struct BitmapStore {
  QImage pixels;
  ImageLayout layout;
  CGColorSpaceRef space = nullptr;  // retained
};

enum class PaintKind { Fill, Stroke, Image, Clear };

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

  // The one paint step: prepares the painter for `kind` under `transform`
  // (Qt's world transform for the drawing) and runs draw(painter). Nothing
  // is drawn into an empty clip, nor once the painter is given up.
  template <class Draw>
  void paint(PaintKind kind, const QTransform& transform, Draw&& draw) {
    if (!painter_ || state_.clip.isEmpty()) return;
    prepare(kind, transform);
    draw(*painter_);
  }
  // The painter set up for user space, for other stand-ins; forgetPainter
  // afterwards. NULL once the painter is given up.
  QPainter* painterForUserSpace();
  // Gives up the painter of a painter context for good: its state is
  // restored (a painter the context began is ended) and later drawing does
  // nothing. Bitmap contexts keep theirs.
  void detachPainter();
  void forgetPainterState() { applied_.valid = false; }

  CGAffineTransform textMatrix = CGAffineTransformIdentity();
  CGPoint textPosition;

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
    bool smooth = false;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
  };
  void setUpPainter(QPainter* painter);
  void prepare(PaintKind kind, const QTransform& transform);
  void applyClip();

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
  std::vector<GState> saved_;
  PathGeometry path_;
  AppliedState applied_;
};

// A number for a new clip.
uint64_t nextClipVersion();

// The context that serves a device's painter, or NULL. A context leaves
// this table when it is freed.
ContextObject* contextForDevice(QPaintDevice* device);
void setContextForDevice(QPaintDevice* device, ContextObject* context);

}  // namespace coregraphics
