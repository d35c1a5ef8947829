/*
 * Draws text in DejaVu Sans into y-down bitmaps and judges the result by its ink, the pixels whose
 * alpha passes a threshold. The helpers build the canvas, a renderer or a single laid-out line,
 * and reduce an image to the box around its ink. Exact glyph shapes depend on the font, so
 * expectations come from font metrics, from a second drawing of the same text, or from canvas
 * edges with a few pixels to spare. The last tests compare whole bitmaps, one of them against
 * glyph outlines drawn as ordinary paths.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/CoreText.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coretext/CTFont.h"
#include "platform/coretext/CTLine.h"

using namespace CoreText;
using CoreGraphics::contextPtr;

namespace {

// A y-down 200 × 100 (× scale) bitmap, as the program's canvases are.
contextPtr flippedBitmap(int scale = 1) {
  contextPtr c = CoreGraphics::createContext(200 * scale, 100 * scale, RAWCoreGraphics::kCGImageAlphaPremultipliedLast,
                                             8, nullptr);
  c->flipContextCoords();
  // After this, user space is 200 × 100 again whatever the bitmap's size: at scale 2 the point
  // (200, 100) lands on the far corner of 400 × 200 pixels. Tests can therefore use the same
  // coordinates at each scale.
  if (scale != 1) RAWCoreGraphics::CGContextScaleCTM(c->ID(), scale, scale);
  return c;
}

QImage pixels(const contextPtr& c) { return coregraphics::CGBitmapContextGetQImage(c->ID()); }

// Faint edge pixels do not count, so an ink box can be a little smaller than the outline. The
// tolerances in the tests allow for that.
bool inked(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha() > 128; }

// The box of every pixel with ink, in image rows (y down); null without ink.
QRect inkBox(const QImage& image, QRect within = QRect()) {
  // The default argument stands for the whole image. Any other rectangle must lie inside the
  // image, since pixelColor has no valid colour to give beyond it.
  if (within.isNull()) within = image.rect();
  // Starts null. Uniting a null rectangle with another gives the other, so the first inked pixel
  // sets the box.
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (inked(image, x, y)) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// Horizontal alignment is 0 for left, 1 for right, 2 for centred and 3 for justified; vertical is
// 0 for the top and 1 for centred. The bounds match the user space of flippedBitmap.
simplifiedRenderer renderer(const char* text, float size, int32_t alignment = 0, int32_t vertical = 0) {
  simplifiedRenderer r;
  r.text = text;
  r.font = "DejaVu Sans";
  r.size = size;
  r.horizontalAlignment = alignment;
  r.verticalAlignment = vertical;
  r.bounds = CoreGraphics::makeRect(0, 0, 200, 100);
  return r;
}

// The first line of the text in DejaVu Sans, stroked at `strokeWidth`
// percent of the size when it is not 0.
textLinePtr firstLineOf(const char* text, double size, float strokeWidth = 0) {
  AttributedStringPtr s = AttributedStringCreateMutable(text);
  s->setFontAndSize("DejaVu Sans", size);
  s->setTextColor(framework::Color(0x00204080));
  // At width 0 no stroke attribute is set at all, so the line is plainly filled.
  if (strokeWidth != 0) {
    s->setStrokeWidth(strokeWidth);
    s->setStrokeColor(framework::Color(0x00802010));
  }
  CoreGraphics::pathPtr box = CoreGraphics::createPath();
  box->addRect(CoreGraphics::makeRect(0, 0, 400, 100));
  // The range {0, 0} takes in the text to its end. The frame and framesetter are temporaries, so
  // the returned line is used after the test has let go of both.
  return FramesetterCreateWithAttributedString(s)
      ->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr)
      ->getLines()
      .at(0);
}

// Fills (or strokes) the line's glyph outlines one by one as paths at the
// text position, as lines draw where glyph images cannot be stamped.
void drawOutlines(const textLinePtr& line, const contextPtr& c, double x, double y) {
  namespace cg = coregraphics;
  // Borrowed from the line, which has to stay alive while this runs.
  auto* object = static_cast<coretext::CTLineRef>(line->Handle());
  cg::CGContextRef context = c->ID();
  const cg::CGAffineTransform m = cg::CGContextGetTextMatrix(context);
  // Path calls apply only the context's transform, not its text matrix, so the outlines are mapped
  // through the text matrix here. The drawing position is added to the matrix's own offset.
  const QTransform toUser(m.a, m.b, m.c, m.d, m.tx + x, m.ty + y);
  for (const coretext::StyledRun& run : object->layout().paragraph->runs) {
    // Expects a width of 0 or more: a run with a stroke is outlined and not filled, as positive
    // widths ask for.
    const bool strokes = run.strokeWidth != 0;
    cg::CGContextSaveGState(context);
    cg::CGContextSetFillColorWithColor(context, run.fill);
    if (strokes) {
      cg::CGContextSetStrokeColorWithColor(context, run.stroke);
      // The width is a percentage of the font size: 3 at size 18 gives 0.54 units.
      cg::CGContextSetLineWidth(context, std::fabs(run.strokeWidth) * run.font->size() / 100.0);
    }
    for (const QPainterPath& outline : coretext::glyphOutlines(object->layout(), run)) {
      const QPainterPath glyph = toUser.map(outline);
      cg::CGContextBeginPath(context);
      for (int i = 0; i < glyph.elementCount(); ++i) {
        const QPainterPath::Element& e = glyph.elementAt(i);
        if (e.isMoveTo()) {
          // A glyph such as "k" or "a" can have several contours, each opened by a move. The one
          // before is closed first; at i = 0 there is none. The last contour is closed after the
          // loop.
          if (i > 0) cg::CGContextClosePath(context);
          cg::CGContextMoveToPoint(context, e.x, e.y);
        } else if (e.isLineTo()) {
          cg::CGContextAddLineToPoint(context, e.x, e.y);
        } else if (e.isCurveTo()) {
          // QPainterPath stores a cubic curve as three elements: the first control point, the
          // second, and the end point. All three are read here and the index skips the extra two.
          const QPainterPath::Element &c1 = glyph.elementAt(i + 1), &c2 = glyph.elementAt(i + 2);
          cg::CGContextAddCurveToPoint(context, e.x, e.y, c1.x, c1.y, c2.x, c2.y);
          i += 2;
        }
      }
      cg::CGContextClosePath(context);
      cg::CGContextDrawPath(context, strokes ? cg::kCGPathStroke : cg::kCGPathFill);
    }
    // Keeps one run's colours and line width from reaching the next run or the caller.
    cg::CGContextRestoreGState(context);
  }
}

// How two images of one size differ, premultiplied channel by channel:
// the largest difference and the pixels that differ by more than `levels`.
struct Difference {
  int largest = 0;
  int pixelsPast = 0;
};
Difference differenceOf(const QImage& a, const QImage& b, int levels) {
  // Premultiplied values weigh colour by coverage, so an almost transparent pixel cannot show a
  // large difference through its colour alone. The format also fixes 32 bits per pixel, which the
  // row pointers below depend on.
  const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Difference d;
  for (int y = 0; y < p.height(); ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(p.constScanLine(y));
    const auto* to = reinterpret_cast<const uint32_t*>(q.constScanLine(y));
    for (int x = 0; x < p.width(); ++x) {
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((from[x] >> shift) & 0xff) - int((to[x] >> shift) & 0xff)));
      d.largest = std::max(d.largest, most);
      if (most > levels) ++d.pixelsPast;
    }
  }
  return d;
}

pageLayout::paintAttributes attributesOfHeight(float height) {
  pageLayout::paintAttributes attributes;
  attributes.bounds = CoreGraphics::makeRect(0, 0, 200, height);
  return attributes;
}

}  // namespace

TEST(CoreTextRenderer, TextIsUprightAtTheTopOrCentredVertically) {
  contextPtr top = flippedBitmap();
  renderer("T", 60).Draw(top, attributesOfHeight(100));
  const QImage image = pixels(top);
  const QRect ink = inkBox(image);
  ASSERT_FALSE(ink.isNull());
  EXPECT_LT(ink.top(), 20);  // at the top
  // Upright: the bar of the T is at the top of its ink, the stem below.
  const QRect bar = inkBox(image, QRect(0, ink.top(), 200, 3));
  // The three lowest rows of the ink, where an upright T has only its stem. Upside-down text would
  // swap the two widths and fail the comparison.
  const QRect foot = inkBox(image, QRect(0, ink.bottom() - 2, 200, 3));
  EXPECT_GT(bar.width(), 3 * foot.width());

  contextPtr centred = flippedBitmap();
  renderer("HH", 30, 0, 1).Draw(centred, attributesOfHeight(100));
  coretext::FontObject* font = coretext::fontNamed("DejaVu Sans", 30);
  // The block is as high as the ascent, so its top is at (100 - ascent) / 2 and its baseline one
  // ascent lower. An ascent of 28 would give 36 and 64.
  const double baseline = (100 + font->ascent()) / 2;  // the block from the top to the baseline, centred
  // The reference from fontNamed belongs to the test, and the ascent is read before it is given
  // up.
  corefoundation::CFRelease(font);
  // H has no descender, so its ink ends on the baseline. bottom() names the last inked row, and
  // adding 1 gives that row's lower edge.
  EXPECT_NEAR(inkBox(pixels(centred)).bottom() + 1, baseline, 1.0);
}

TEST(CoreTextRenderer, AlignmentsMoveTheInk) {
  struct Case {
    const char* name;
    int32_t alignment;
    // -1 leaves this edge unchecked too.
    int left;   // expected ink edges, within 3 px
    int right;  // -1: not checked
  } cases[] = {
      {"left", 0, 0, -1},
      {"right", 1, -1, 199},
      {"centred", 2, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    contextPtr context = flippedBitmap();
    renderer("Hi there", 20, c.alignment).Draw(context, attributesOfHeight(100));
    const QRect ink = inkBox(pixels(context));
    ASSERT_FALSE(ink.isNull());
    if (c.left >= 0) {
      EXPECT_NEAR(ink.left(), c.left, 3);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(ink.right(), c.right, 3);
    }
    // The edges of centred text depend on its width, so the middle of the ink is checked against
    // the middle of the canvas.
    if (c.alignment == 2) {
      EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 100, 2);
    }
  }
  // Justified: every line but the last spans the width; trailing blanks do
  // not count for the others.
  contextPtr justified = flippedBitmap();
  renderer("one two three four five six seven", 20, 3).Draw(justified, attributesOfHeight(100));
  const QImage image = pixels(justified);
  // Rows 0 to 21 hold the first line and rows 24 to 45 the second. The two rows between belong to
  // neither window.
  const QRect firstLine = inkBox(image, QRect(0, 0, 200, 22));
  EXPECT_NEAR(firstLine.left(), 0, 3);
  EXPECT_NEAR(firstLine.right(), 199, 3);
  const QRect lastLine = inkBox(image, QRect(0, 24, 200, 22));  // the paragraph's last line keeps its width
  ASSERT_FALSE(lastLine.isNull());
  EXPECT_NEAR(lastLine.left(), 0, 3);
  EXPECT_LT(lastLine.right(), 180);
  contextPtr trailing = flippedBitmap();
  // Right-aligned ink that reaches column 199 shows that the three blanks take no room.
  renderer("Hi   ", 20, 1).Draw(trailing, attributesOfHeight(100));
  EXPECT_NEAR(inkBox(pixels(trailing)).right(), 199, 3);
}

TEST(CoreTextRenderer, OnlyTheRectsHeightMatters) {
  // Centred vertically, so that a different height moves the text: going from 80 to 60 shifts it
  // by 10. At the top the last comparison would find no change.
  simplifiedRenderer r = renderer("Height only", 20, 0, 1);
  AttributedStringPtr s = AttributedStringCreateMutable("Height only");
  s->setFontAndSize("DejaVu Sans", 20);
  contextPtr a = flippedBitmap(), b = flippedBitmap();
  r.drawAttributedString(s, a, CoreGraphics::makeRect(0, 0, 200, 80));
  // Another origin and width but the same height, and the images must match exactly.
  r.drawAttributedString(s, b, CoreGraphics::makeRect(57, 13, 9, 80));
  EXPECT_EQ(pixels(a), pixels(b));
  contextPtr c = flippedBitmap();
  r.drawAttributedString(s, c, CoreGraphics::makeRect(0, 0, 200, 60));
  EXPECT_NE(pixels(a), pixels(c));
}

TEST(CoreTextRenderer, StrokeWidthsOutlineOrFillAndOutline) {
  // The sign picks the mode: a positive width only outlines, a negative one fills as well, and 0
  // does not stroke.
  struct Case {
    const char* name;
    float width;
    bool insideInked;
  } cases[] = {{"outline only", 3, false}, {"fill and outline", -3, true}, {"no stroke", 0, true}};
  // The stem of a large I, wide enough to have an inside.
  contextPtr plain = flippedBitmap();
  renderer("I", 80).Draw(plain, attributesOfHeight(100));
  const QRect stem = inkBox(pixels(plain));
  // A stroke of 3 percent at size 80 is 2.4 wide and reaches 1.2 into the stem from each side. A
  // stem of 7 or more keeps its middle clear of that.
  ASSERT_GE(stem.width(), 7);
  const QPoint inside = stem.center();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributedStringPtr s = AttributedStringCreateMutable("I");
    s->setFontAndSize("DejaVu Sans", 80);
    s->setStrokeWidth(c.width);
    s->setStrokeColor(framework::Color(0x000000FF));
    contextPtr context = flippedBitmap();
    // Same font, size and place as the plain drawing, so the stem measured there applies here.
    renderer("I", 80).drawAttributedString(s, context, CoreGraphics::makeRect(0, 0, 200, 100));
    const QImage image = pixels(context);
    EXPECT_EQ(inked(image, inside.x(), inside.y()), c.insideInked);
    EXPECT_TRUE(inked(image, stem.left(), inside.y()));  // the edge has ink either way
  }
}

TEST(CoreTextRenderer, LineBreaksDoNotChangeWithScale) {
  const char* text = "Lines break at the same words at every zoom";
  contextPtr one = flippedBitmap(1), two = flippedBitmap(2);
  renderer(text, 17).Draw(one, attributesOfHeight(100));
  renderer(text, 17).Draw(two, attributesOfHeight(100));
  const QImage small = pixels(one), large = pixels(two);
  coretext::FontObject* font = coretext::fontNamed("DejaVu Sans", 17);
  // Cut to whole pixels. The windows below leave out two rows at the top and bottom of each line,
  // which absorbs the lost fraction over the three lines checked.
  const int pitch = int(font->ascent() + font->descent() + font->leading());
  corefoundation::CFRelease(font);
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    const QRect a = inkBox(small, QRect(0, line * pitch + 2, 200, pitch - 4));
    const QRect b = inkBox(large, QRect(0, 2 * (line * pitch + 2), 400, 2 * (pitch - 4)));
    ASSERT_FALSE(a.isNull());
    // A word that moved to another line would shift the right edge by far more than the 3 pixels
    // allowed for rounding.
    EXPECT_NEAR(b.right(), 2 * a.right(), 3);
    EXPECT_NEAR(b.left(), 2 * a.left(), 3);
  }
}

TEST(CoreTextRenderer, TheContextsPaintingReachesText) {
  contextPtr full = flippedBitmap();
  renderer("HHHH HHHH", 40).Draw(full, attributesOfHeight(100));
  const QRect ink = inkBox(pixels(full));
  ASSERT_FALSE(ink.isNull());
  // The null point doubles as the mark for "not found yet": the break leaves only the inner loop,
  // and the outer one stops on its own condition.
  QPoint solid;  // a pixel well inside a stem
  const QImage image = pixels(full);
  for (int y = ink.top(); y <= ink.bottom() && solid.isNull(); ++y)
    for (int x = ink.left(); x <= ink.right(); ++x)
      if (image.pixelColor(x, y).alpha() == 255) {
        solid = QPoint(x, y);
        break;
      }
  ASSERT_FALSE(solid.isNull());

  contextPtr faded = flippedBitmap();
  faded->setAlpha(0.5f);
  renderer("HHHH HHHH", 40).Draw(faded, attributesOfHeight(100));
  // The pixel had full coverage, so half alpha brings it to 255 × 0.5 = 127.5. A partly covered
  // pixel would come out lower and prove nothing.
  EXPECT_NEAR(pixels(faded).pixelColor(solid).alpha(), 128, 2);

  contextPtr clipped = flippedBitmap();
  clipped->clipToRect(0, 0, 100, 100);
  renderer("HHHH HHHH", 40).Draw(clipped, attributesOfHeight(100));
  const QRect kept = inkBox(pixels(clipped));
  EXPECT_LE(kept.right(), 99);
  // The left edge is where it was, so the clip cuts the text and does not lay it out anew.
  EXPECT_EQ(kept.left(), ink.left());
}

TEST(CoreTextRenderer, ImageBoundsSitAtTheTextPositionAndTheCursorDrawsNothing) {
  AttributedStringPtr s = AttributedStringCreateMutable("Ink");
  s->setFontAndSize("DejaVu Sans", 30);
  CoreGraphics::pathPtr box = CoreGraphics::createPath();
  box->addRect(CoreGraphics::makeRect(0, 0, 200, 100));
  framePtr f = FramesetterCreateWithAttributedString(s)->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr);
  textLinePtr line = f->getLines().at(0);
  contextPtr c = flippedBitmap();
  coregraphics::CGContextSetTextPosition(c->ID(), 0, 0);
  const CoreGraphics::rect atOrigin = line->getImageBounds(c);
  // getImageBounds takes the position from the context, so it is set before each call. Moving it
  // by (30, 40) moves the box by that much and keeps its width.
  coregraphics::CGContextSetTextPosition(c->ID(), 30, 40);
  const CoreGraphics::rect moved = line->getImageBounds(c);
  EXPECT_GT(atOrigin.width, 30);
  EXPECT_GT(atOrigin.y + atOrigin.height, 15);  // y up: the glyphs rise above the baseline
  EXPECT_FLOAT_EQ(moved.x, atOrigin.x + 30);
  EXPECT_FLOAT_EQ(moved.y, atOrigin.y + 40);
  EXPECT_FLOAT_EQ(moved.width, atOrigin.width);

  f->drawCursor(c, 1, pageLayout::paintAttributes());
  // The whole bitmap is checked, so this has to come before DrawLine. It also shows that measuring
  // the bounds leaves no ink.
  EXPECT_TRUE(inkBox(pixels(c)).isNull());
  line->DrawLine(c, CoreGraphics::makePoint(10, 50));
  EXPECT_FALSE(inkBox(pixels(c)).isNull());
}

TEST(CoreTextRenderer, ALineDrawnAgainElsewhereDrawsWhatANewLineDrawsThere) {
  // Makes a new line on each call, one that has never been drawn and so carries nothing over from
  // an earlier position.
  auto firstLine = [] {
    AttributedStringPtr s = AttributedStringCreateMutable("Kept ink");
    s->setFontAndSize("DejaVu Sans", 24);
    CoreGraphics::pathPtr box = CoreGraphics::createPath();
    box->addRect(CoreGraphics::makeRect(0, 0, 200, 100));
    return FramesetterCreateWithAttributedString(s)
        ->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr)
        ->getLines()
        .at(0);
  };
  const textLinePtr kept = firstLine();
  // The second place falls between pixels, the third returns to the first, and the last is a
  // single pixel further down. Anything the kept line remembers from one place must not show at
  // the next.
  const std::pair<float, float> places[] = {{10, 50}, {37.5f, 20.25f}, {10, 50}, {10, 51}};
  for (const auto& [x, y] : places) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    contextPtr again = flippedBitmap(), fresh = flippedBitmap();
    kept->DrawLine(again, CoreGraphics::makePoint(x, y));
    firstLine()->DrawLine(fresh, CoreGraphics::makePoint(x, y));
    // Without this, two blank bitmaps would pass as equal.
    EXPECT_FALSE(inkBox(pixels(again)).isNull());
    EXPECT_EQ(pixels(again), pixels(fresh));
  }
}

// There is nothing to compare: the test passes when each call returns. The widths are far too
// large in either direction, infinite, or not a number.
TEST(CoreTextRenderer, AHostileStrokeWidthDrawsAndReturns) {
  for (float width : {1e9f, -1e9f, INFINITY, NAN}) {
    SCOPED_TRACE(width);
    AttributedStringPtr s = AttributedStringCreateMutable("Stroked");
    s->setFontAndSize("DejaVu Sans", 40);
    s->setStrokeWidth(width);
    contextPtr c = flippedBitmap();
    // The renderer's own text is empty and its size unrelated; what is drawn comes from the
    // attributed string.
    renderer("", 12).drawAttributedString(s, c, CoreGraphics::makeRect(0, 0, 200, 100));
  }
}

TEST(CoreTextRenderer, AHostileFontSizeDrawsAndReturns) {
  // 1e300 fits in a double but lies beyond the range of a float, which ends near 3.4e38.
  for (double size : {1e9, 1e300}) {
    SCOPED_TRACE(size);
    AttributedStringPtr s = AttributedStringCreateMutable("Huge text");
    s->setFontAndSize("DejaVu Sans", size);
    simplifiedRenderer r = renderer("", 12);
    // Wide bounds, set on the renderer and not through the rectangle passed to the call, whose
    // height alone affects the drawing.
    r.bounds = CoreGraphics::makeRect(0, 0, 20000, 20000);
    contextPtr c = flippedBitmap();
    r.drawAttributedString(s, c, CoreGraphics::makeRect(0, 0, 200, 100));
  }
}

TEST(CoreTextRenderer, StampedGlyphImagesDrawWhatTheirOutlinesDraw) {
  // Glyph origins move to the nearest 64th of a pixel, and thin strokes
  // (under a pixel wide, drawn by Qt's cosmetic stroker) shade their edges
  // a little differently off the pixel grid: a few levels at some edges,
  // where a glyph a pixel off differs by most of 255 along all its edges.
  constexpr int kLevels = 8;
  struct Case {
    const char* name;
    float strokeWidth;
    int scale;
    double turn;  // radians
    double x, y;
    // At scale 1 the stroke is 3 percent of 18, or 0.54 pixels, and falls under the thin-stroke
    // case above, so those rows allow more. At scale 2 it is 1.08 pixels wide and keeps to the
    // strict limit.
    int largest;     // difference allowed
    int pixelsPast;  // pixels allowed to differ by more than kLevels
  } cases[] = {
      {"filled on whole pixels", 0, 1, 0, 10, 50, kLevels, 0},
      {"filled between pixels", 0, 1, 0, 10.3, 50.77, kLevels, 0},
      {"filled at twice the size", 0, 2, 0, 10.5, 40.25, kLevels, 0},
      {"filled and turned", 0, 1, 0.3, 20.2, 30.6, kLevels, 0},
      {"stroked between pixels", 3, 1, 0, 10.3, 50.77, 48, 40},
      {"stroked at twice the size", 3, 2, 0, 10, 40, kLevels, 0},
      {"stroked and turned", 3, 1, -0.2, 15.5, 60.1, 48, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const textLinePtr line = firstLineOf("Stamped ink, quick & wavy", 18, c.strokeWidth);
    contextPtr stamped = flippedBitmap(c.scale), outlined = flippedBitmap(c.scale);
    // Both contexts get the same turn before anything is drawn, so only the way of drawing
    // differs.
    for (const contextPtr& context : {stamped, outlined}) RAWCoreGraphics::CGContextRotateCTM(context->ID(), c.turn);
    line->DrawLine(stamped, CoreGraphics::makePoint(float(c.x), float(c.y)));
    // makePoint is given floats, so 10.3 becomes about 10.3000002. The outlines go through the
    // same rounding, or the two drawings would start from slightly different places.
    drawOutlines(line, outlined, double(float(c.x)), double(float(c.y)));
    const QImage a = pixels(stamped), b = pixels(outlined);
    ASSERT_FALSE(inkBox(a).isNull());
    const Difference d = differenceOf(a, b, kLevels);
    EXPECT_LE(d.largest, c.largest);
    EXPECT_LE(d.pixelsPast, c.pixelsPast);
  }
}
