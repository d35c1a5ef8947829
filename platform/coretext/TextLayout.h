#pragma once
// The layout behind frames and lines: an attributed string broken into
// paragraphs and lines inside a box, over QTextLayout with design metrics
// and no hinting, so line breaks never change with zoom, device or printer.
//
// Attributes read: "NSFont" (default Helvetica 12), "CTForegroundColor"
// (default black), "NSParagraphStyle" (alignment, line-height multiple),
// "NSStrokeWidth" and "CTStrokeColor". Others are kept and not used.
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coretext/CFAttributedString.h"
#include "platform/coretext/CTFont.h"

namespace coretext {

// One attribute run as layout uses it; the references are retained.
struct StyledRun {
  corefoundation::CFIndex start = 0;  // in the whole string
  corefoundation::CFIndex length = 0;
  CTFontRef font = nullptr;
  coregraphics::CGColorRef fill = nullptr;    // null: black
  coregraphics::CGColorRef stroke = nullptr;  // null: the fill colour
  double strokeWidth = 0;                     // percent of the font size

  StyledRun() = default;
  StyledRun(const StyledRun& other);
  StyledRun& operator=(const StyledRun&) = delete;
  ~StyledRun();
};

// One paragraph laid out; shared by its lines, which outlive their frame.
struct ParagraphLayout {
  ParagraphLayout(const QString& text, const QFont& font, QPaintDevice* device) : layout(text, font, device) {}
  QTextLayout layout;
  corefoundation::CFIndex start = 0;  // of the paragraph's text in the string
  std::vector<StyledRun> runs;        // those of the paragraph's text
};

struct LineLayout {
  std::shared_ptr<const ParagraphLayout> paragraph;
  int line = 0;                   // in the paragraph's QTextLayout
  corefoundation::CFRange range;  // a paragraph's last line includes its separator
  coregraphics::CGPoint origin;   // y up, from the box's lower-left corner
  corefoundation::CFIndex glyphCount = 0;
};

struct FrameLayout {
  std::vector<LineLayout> lines;
  corefoundation::CFRange range;    // what was asked for
  corefoundation::CFRange visible;  // the part that the lines hold
};

// Lays out the range (length 0: to the end) of the string in a box of
// that width and height. Lines stack from the top; a line reaching below
// the bottom is left out, with all after it.
FrameLayout layOutFrame(const AttributedStringObject& string, corefoundation::CFRange range, double width,
                        double height);

// Glyph outlines are made once per face and glyph at this pixel size and
// scaled to each size.
constexpr double kOutlineSize = 1024;

// A glyph's outline at kOutlineSize, as Qt gives it (y down from the
// baseline); the same path for every size of the face.
QPainterPath referenceOutline(const QRawFont& font, quint32 glyph);
// A number for the face of the font (its family, style, weight and
// slant), the same for every size; one per process.
uint32_t faceNumber(const QRawFont& font);

// The glyphs of one shaped run on a line: indexes and origins (y up,
// relative to the line's origin), in one face at one size.
struct PlacedGlyphs {
  QRawFont font;
  uint32_t face = 0;  // faceNumber(font)
  double scale = 1;   // of the reference outlines to the font's size
  std::vector<quint32> glyphs;
  std::vector<QPointF> origins;
};
// The shaped runs of the part of a run on the line.
std::vector<PlacedGlyphs> placedGlyphs(const LineLayout& line, const StyledRun& run);
// The line's glyph outlines of the part of a run on it, one path a glyph,
// y up, relative to the line's origin.
std::vector<QPainterPath> glyphOutlines(const LineLayout& line, const StyledRun& run);
// The string index nearest x (relative to the line's origin).
corefoundation::CFIndex indexForOffset(const LineLayout& line, double x);
// The x (relative to the line's origin) of the caret before index.
double offsetForIndex(const LineLayout& line, corefoundation::CFIndex index);

}  // namespace coretext
