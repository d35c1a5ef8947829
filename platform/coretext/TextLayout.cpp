/*
 * Breaks attributed text into lines that fit a box, then answers questions about the glyphs and
 * carets on those lines. layOutFrame splits the range at separators, shapes each paragraph with
 * QTextLayout and stacks its lines from the top. Each LineLayout shares ownership of its
 * paragraph, and the later queries go back to that finished layout, converting between string
 * indexes and paragraph-local ones. Qt's y axis points down, while the results have y up. Outlines
 * and face numbers sit in process-wide tables, each behind its own mutex.
 */
#include "platform/coretext/TextLayout.h"

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/corefoundation/CFNumber.h"
#include "platform/coretext/CTParagraphStyle.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace coretext {

namespace {

constexpr double kFitTolerance = 1e-3;

// Text is laid out for a 72-dpi device, so a point is a pixel.
QPaintDevice* layoutDevice() {
  static QImage* device = [] {
    auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    image->setDotsPerMeterX(2835);  // 72.009 dpi, which Qt rounds to 72
    image->setDotsPerMeterY(2835);
    return image;
  }();
  return device;
}

// This one reference is held for the life of the process. Code that stores the font in an object
// that releases it must retain it first, as fillRun does.
CTFontRef defaultFont() {
  static CTFontRef font = [] {
    cf::CFStringRef name = cf::CFStringCreateWithUTF8("Helvetica");
    CTFontRef made = CTFontCreateWithName(name, kDefaultFontSize, nullptr);
    cf::CFRelease(name);
    return made;
  }();
  return font;
}

// The value is borrowed from the dictionary; only the temporary key is released here. Callers that
// keep the value go through retained().
cf::CFTypeRef valueOf(cf::CFDictionaryRef attributes, const char* key) {
  if (!attributes) return nullptr;
  cf::CFStringRef name = cf::CFStringCreateWithUTF8(key);
  cf::CFTypeRef value = cf::CFDictionaryGetValue(attributes, name);
  cf::CFRelease(name);
  return value;
}

// A value of another type is treated like a missing one: the result is null and nothing is
// retained.
template <class T>
T* retained(cf::CFTypeRef value) {
  T* typed = cf::cf_cast<T>(value);
  if (typed) cf::CFRetain(typed);
  return typed;
}

// A missing value, one that is not a number and one that is not finite all read as 0.
double numberOf(cf::CFTypeRef value) {
  double number = 0;
  auto* n = cf::cf_cast<cf::NumberObject>(value);
  if (!n || !cf::CFNumberGetValue(n, cf::kCFNumberDoubleType, &number) || !std::isfinite(number)) return 0;
  return number;
}

// Expects a fresh run, since references already in it would be overwritten without a release.
// Afterwards the font is never null, which shapeParagraph and metricsOf rely on; the colours may
// be.
void fillRun(StyledRun& run, cf::CFDictionaryRef attributes) {
  run.font = retained<FontObject>(valueOf(attributes, "NSFont"));
  if (!run.font) run.font = cf::cf_cast<FontObject>(cf::CFRetain(defaultFont()));
  run.fill = retained<cg::ColorObject>(valueOf(attributes, "CTForegroundColor"));
  run.stroke = retained<cg::ColorObject>(valueOf(attributes, "CTStrokeColor"));
  run.strokeWidth = numberOf(valueOf(attributes, "NSStrokeWidth"));
}

// The runs of [start, end), cut to it.
std::vector<StyledRun> runsOf(const AttributedStringObject& string, cf::CFIndex start, cf::CFIndex end) {
  std::vector<StyledRun> runs;
  cf::CFIndex at = 0;
  for (const AttributedStringObject::Run& run : string.runs()) {
    // With runs of 5 and 4 units and the range [3, 7), the pieces are [3, 5) and [5, 7). Runs
    // outside the range give from >= to and are dropped.
    const cf::CFIndex from = std::max(at, start), to = std::min(at + run.length, end);
    if (from < to) {
      runs.emplace_back();
      runs.back().start = from;
      runs.back().length = to - from;
      fillRun(runs.back(), run.attributes);
    }
    at += run.length;
  }
  return runs;
}

struct ParagraphStyle {
  int64_t alignment = kCTTextAlignmentLeft;
  double multiple = 0;
};

// The style at a paragraph's first index governs all of it. For an empty paragraph, that index is
// its separator.
ParagraphStyle styleAt(const AttributedStringObject& string, cf::CFIndex index) {
  ParagraphStyle style;
  if (index >= cf::CFIndex(string.text().size())) return style;
  auto* paragraph = cf::cf_cast<ParagraphStyleObject>(valueOf(string.attributesAt(index, nullptr), "NSParagraphStyle"));
  if (!paragraph) return style;
  style.alignment = paragraph->alignment;
  style.multiple = paragraph->lineHeightMultiple;
  return style;
}

// The length of the paragraph separator at i ("\r\n", "\n", "\r", U+2029),
// 0 when there is none.
int separatorAt(const std::u16string& text, size_t i) {
  // Needs i < text.size(). "\r\n" counts as one separator of two units, so it does not produce an
  // extra blank line.
  const char16_t c = text[i];
  if (c == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
  return c == u'\n' || c == u'\x2029' ? 1 : 0;
}

// The QString holds its own copy of the text, unit for unit, so indexes in it differ from string
// indexes only by the starting offset.
QString qtText(const std::u16string& text, size_t from, size_t length) {
  return QString(reinterpret_cast<const QChar*>(text.data() + from), qsizetype(length));
}

std::shared_ptr<ParagraphLayout> shapeParagraph(const AttributedStringObject& string, cf::CFIndex start,
                                                cf::CFIndex end, const ParagraphStyle& style) {
  // An empty paragraph takes the style of its separator, else the text's last one.
  const cf::CFIndex styleFrom = std::min<cf::CFIndex>(start, cf::CFIndex(string.text().size()) - 1);
  // An empty paragraph still asks for the run of one unit, to get a font for its height. In
  // "a\n\nb" the second paragraph is empty at index 2, so the "\n" there supplies the font.
  std::vector<StyledRun> runs = runsOf(string, start < end ? start : styleFrom, start < end ? end : styleFrom + 1);
  const QFont base = runs.empty() ? defaultFont()->qtFont() : runs.front().font->qtFont();
  auto paragraph = std::make_shared<ParagraphLayout>(qtText(string.text(), size_t(start), size_t(end - start)), base,
                                                     layoutDevice());
  paragraph->start = start;
  paragraph->runs = std::move(runs);
  QTextLayout& layout = paragraph->layout;
  QList<QTextLayout::FormatRange> formats;
  for (const StyledRun& run : paragraph->runs) {
    // The run of an empty paragraph covers a unit outside the layout's text, so it gives no
    // format; its font acts through base alone.
    if (start == end) break;
    QTextLayout::FormatRange range;
    range.start = int(run.start - start);
    range.length = int(run.length);
    range.format.setFont(run.font->qtFont());
    formats.append(range);
  }
  layout.setFormats(formats);
  QTextOption option;
  option.setUseDesignMetrics(true);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Right and centred text is also laid out from the left; alignmentOffset shifts the line's
  // origin later.
  option.setAlignment(style.alignment == kCTTextAlignmentJustified ? Qt::AlignJustify : Qt::AlignLeft);
  layout.setTextOption(option);
  return paragraph;
}

struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  double height() const { return ascent + descent + leading; }
};

// The metrics of the line's largest font.
LineMetrics metricsOf(const ParagraphLayout& paragraph, cf::CFIndex from, cf::CFIndex to) {
  LineMetrics best;
  for (const StyledRun& run : paragraph.runs) {
    // An empty line overlaps nothing under the strict test, so it accepts a run that merely
    // touches its position, at either end.
    const bool touches = from == to ? run.start <= from && from <= run.start + run.length
                                    : run.start < to && from < run.start + run.length;
    if (!touches) continue;
    LineMetrics m{run.font->ascent(), run.font->descent(), run.font->leading()};
    // The three values stay together from one font instead of being maximised separately. Fonts of
    // 9+3+0 and 10+1+0 give the first, as 12 exceeds 11.
    if (m.height() > best.height()) best = m;
  }
  if (best.height() == 0 && paragraph.runs.empty())
    best = {defaultFont()->ascent(), defaultFont()->descent(), defaultFont()->leading()};
  return best;
}

// The advance that alignment counts: trailing blanks left out.
double usedWidth(const QTextLine& line, const QString& text) {
  // Without this, the space at which a line wrapped would push right-aligned text away from the
  // edge. A line of blanks has a used width of 0.
  int end = line.textStart() + line.textLength();
  while (end > line.textStart() && text.at(end - 1).isSpace()) --end;
  return line.cursorToX(end) - line.cursorToX(line.textStart());
}

// For a width of 200 with 150 used, right alignment gives 50 and centring 25. Justified lines
// already fill the width and get no shift.
double alignmentOffset(int64_t alignment, bool justified, double width, double used) {
  if (justified) return 0;
  switch (alignment) {
    case kCTTextAlignmentRight: return width - used;
    case kCTTextAlignmentCenter: return (width - used) / 2;
    default: return 0;
  }
}

constexpr size_t kMostOutlines = 50000;

// The pixel size is left out of the key, so all sizes of a face share one number and one set of
// outlines.
std::string faceKey(const QRawFont& font) {
  return (font.familyName() + QChar('\n') + font.styleName()).toStdString() + "\n" + std::to_string(font.weight()) +
         "\n" + std::to_string(int(font.style()));
}

cf::CFIndex glyphsOf(const QTextLine& line) {
  cf::CFIndex count = 0;
  for (const QGlyphRun& run : line.glyphRuns()) count += run.glyphIndexes().size();
  return count;
}

}  // namespace

// There is no move constructor, so a growing vector copies its runs and destroys the old ones;
// retaining here keeps the counts balanced. A new reference field must be added both here and in
// the destructor.
StyledRun::StyledRun(const StyledRun& other)
    : start(other.start),
      length(other.length),
      font(other.font),
      fill(other.fill),
      stroke(other.stroke),
      strokeWidth(other.strokeWidth) {
  for (cf::CFTypeRef ref : {cf::CFTypeRef(font), cf::CFTypeRef(fill), cf::CFTypeRef(stroke)})
    if (ref) cf::CFRetain(ref);
}

StyledRun::~StyledRun() {
  for (cf::CFTypeRef ref : {cf::CFTypeRef(font), cf::CFTypeRef(fill), cf::CFTypeRef(stroke)})
    if (ref) cf::CFRelease(ref);
}

FrameLayout layOutFrame(const AttributedStringObject& string, cf::CFRange range, double width, double height) {
  const std::u16string& text = string.text();
  const auto length = cf::CFIndex(text.size());
  // A location outside the text is clamped, and the end is counted from the clamped start. In a
  // text of 10 units, (8, 5) covers [8, 10), and (12, 5) is empty and gives no lines.
  const cf::CFIndex start = std::clamp<cf::CFIndex>(range.location, 0, length);
  const cf::CFIndex end = range.length > 0 ? std::min(length, start + range.length) : length;
  FrameLayout frame;
  frame.range = cf::CFRangeMake(start, end - start);
  frame.visible = cf::CFRangeMake(start, 0);
  double top = 0;  // distance of the next line's top from the box's top
  // A separator at the end of the range opens no further paragraph: "a\n" gives one line.
  for (cf::CFIndex p = start; p < end;) {
    cf::CFIndex stop = p;
    int separator = 0;
    while (stop < end && !(separator = separatorAt(text, size_t(stop)))) ++stop;
    // A range may end between "\r" and "\n"; the separator is then cut from 2 units to 1, so that
    // p never passes end.
    separator = int(std::min<cf::CFIndex>(separator, end - stop));
    const ParagraphStyle style = styleAt(string, p);
    std::shared_ptr<ParagraphLayout> paragraph = shapeParagraph(string, p, stop, style);
    QTextLayout& layout = paragraph->layout;
    struct Placed {
      int line;
      double baseline;
    };
    std::vector<Placed> placed;
    bool overflow = false;
    layout.beginLayout();
    // Qt makes one line even for empty text, so a blank paragraph takes up its height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      const cf::CFIndex from = p + line.textStart(), to = from + line.textLength();
      const LineMetrics m = metricsOf(*paragraph, from, to);
      const double pitch = style.multiple > 0 ? m.height() * style.multiple : m.height();
      if (top + pitch > height + kFitTolerance) {
        overflow = true;
        break;
      }
      line.setPosition(QPointF(0, top));
      // Extra pitch goes above the text. With ascent 9, descent 2, leading 1 and a multiple of
      // 1.5, the pitch is 18 and the baseline lies 15 below top, leaving 6 above the ascent.
      placed.push_back({line.lineNumber(), top + pitch - m.descent - m.leading});
      top += pitch;
    }
    layout.endLayout();
    // Walking only the placed lines leaves out the one that overflowed, although the layout still
    // contains it.
    for (size_t i = 0; i < placed.size(); ++i) {
      const QTextLine line = layout.lineAt(placed[i].line);
      // The layout's text excludes the separator, so the last line adds it to its range: "ab\r\n"
      // at index 10 gives (10, 4). A justified paragraph's last line stays left-aligned.
      const bool last = line.textStart() + line.textLength() >= layout.text().size();
      LineLayout laid;
      laid.paragraph = paragraph;
      laid.line = placed[i].line;
      laid.range = cf::CFRangeMake(p + line.textStart(), line.textLength() + (last ? separator : 0));
      const bool justified = style.alignment == kCTTextAlignmentJustified && !last;
      laid.origin = cg::CGPointMake(alignmentOffset(style.alignment, justified, width, usedWidth(line, layout.text())),
                                    height - placed[i].baseline);
      laid.glyphCount = glyphsOf(line);
      frame.visible.length = laid.range.location + laid.range.length - start;
      frame.lines.push_back(std::move(laid));
    }
    if (overflow) break;
    p = stop + separator;
  }
  return frame;
}

// Glyph outlines at a reference size, where hinting changes nothing that
// shows, made once per face and glyph and scaled to each size: outlines
// never change with the size they are drawn at, and the font's
// instructions run once per glyph, not at every drawing.
QPainterPath referenceOutline(const QRawFont& font, quint32 glyph) {
  static std::mutex mutex;
  static auto* cache = new std::unordered_map<uint64_t, QPainterPath>();
  // The face fills the upper 32 bits and the glyph the lower ones. faceNumber takes and frees its
  // own mutex before this one is locked, so the two are never held together.
  const uint64_t key = (uint64_t(faceNumber(font)) << 32) | glyph;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = cache->find(key);
  if (found == cache->end()) {
    // The whole cache is emptied when full. Outlines already handed out survive this, because they
    // are returned by value.
    if (cache->size() >= kMostOutlines) cache->clear();
    QRawFont reference = font;
    reference.setPixelSize(kOutlineSize);
    found = cache->emplace(key, reference.pathForGlyph(glyph)).first;
  }
  return found->second;
}

uint32_t faceNumber(const QRawFont& font) {
  static std::mutex mutex;
  static auto* numbers = new std::unordered_map<std::string, uint32_t>();
  const std::string key = faceKey(font);
  std::lock_guard<std::mutex> lock(mutex);
  // The size is read before the insertion, so new faces get 0, 1, 2 and so on, while a known face
  // keeps its number. Entries must never be removed: a reused number would match another face's
  // cached outlines and images.
  return numbers->emplace(key, uint32_t(numbers->size())).first->second;
}

std::vector<PlacedGlyphs> placedGlyphs(const LineLayout& line, const StyledRun& run) {
  std::vector<PlacedGlyphs> placed;
  const ParagraphLayout& paragraph = *line.paragraph;
  const QTextLine qtLine = paragraph.layout.lineAt(line.line);
  // The overlap is found in string indexes and then made local to the paragraph. For a paragraph
  // and line starting at 10, a line length of 8 and a run starting at 14 that reaches past the
  // line, it is [4, 8).
  const cf::CFIndex from = std::max(run.start, line.range.location) - paragraph.start;
  const cf::CFIndex to = std::min(run.start + run.length, line.range.location + line.range.length) - paragraph.start;
  if (from >= to) return placed;
  // Qt's own ascent is used here, not the one from metricsOf, because Qt's glyph positions are
  // measured against it. The line's y cancels out in the subtraction below.
  const double baseline = qtLine.y() + qtLine.ascent();
  for (const QGlyphRun& glyphs : qtLine.glyphRuns(int(from), int(to - from))) {
    PlacedGlyphs one;
    one.font = glyphs.rawFont();
    one.face = faceNumber(one.font);
    one.scale = one.font.pixelSize() / kOutlineSize;
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      one.glyphs.push_back(indexes[i]);
      // Qt's glyphs grow downwards from the baseline: the origin in y-up line space.
      one.origins.emplace_back(positions[i].x() - qtLine.x(), baseline - positions[i].y());
    }
    placed.push_back(std::move(one));
  }
  return placed;
}

std::vector<QPainterPath> glyphOutlines(const LineLayout& line, const StyledRun& run) {
  std::vector<QPainterPath> outlines;
  for (const PlacedGlyphs& glyphs : placedGlyphs(line, run)) {
    for (size_t i = 0; i < glyphs.glyphs.size(); ++i) {
      const QPainterPath glyph = referenceOutline(glyphs.font, glyphs.glyphs[i]);
      // Glyphs without ink, such as spaces, are skipped, so positions in the result need not match
      // glyph positions on the line.
      if (glyph.isEmpty()) continue;
      // Flipped upright at the glyph's origin.
      const QTransform place(glyphs.scale, 0, 0, -glyphs.scale, glyphs.origins[i].x(), glyphs.origins[i].y());
      // At a scale of 12/1024 with the origin at (40, 0), the reference point (512, -512) lands at
      // (46, 6).
      outlines.push_back(place.map(glyph));
    }
  }
  return outlines;
}

cf::CFIndex indexForOffset(const LineLayout& line, double x) {
  const QTextLine qtLine = line.paragraph->layout.lineAt(line.line);
  return line.paragraph->start + qtLine.xToCursor(x + qtLine.x());
}

double offsetForIndex(const LineLayout& line, cf::CFIndex index) {
  const QTextLine qtLine = line.paragraph->layout.lineAt(line.line);
  // An index outside the line goes to its nearer end. In the line of "ab\n", index 3 lies after
  // the separator and gives the caret after "b".
  const cf::CFIndex local = std::clamp<cf::CFIndex>(index - line.paragraph->start, qtLine.textStart(),
                                                    qtLine.textStart() + qtLine.textLength());
  return qtLine.cursorToX(int(local)) - qtLine.x();
}

}  // namespace coretext
