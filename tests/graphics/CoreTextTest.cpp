/*
 * Builds attributed strings, lays them out in rectangular boxes and checks the resulting lines,
 * origins, hit tests and errors. A typical layout test goes from text to styled string, through a
 * framesetter to a frame, and then reads the frame through its wrapper or through the platform
 * handle underneath. Text positions are UTF-16 code units counted from the start of the whole
 * string, and y grows upwards from the bottom of the box. Strings and frames are created afresh
 * inside each test, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFString.h"
#include "graphics/CoreTextAttributedString.h"
#include "graphics/CoreTextFrame.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/coretext/CTFrame.h"
#include "platform/coretext/CTParagraphStyle.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

using namespace CoreText;
namespace cf = corefoundation;

namespace {

// The font is fixed by default because the wrapping and pitch tests depend on its metrics. With
// empty text the font call leaves no attribute behind.
AttributedStringPtr styled(const char* text, const char* font = "DejaVu Sans", double size = 20) {
  AttributedStringPtr s = AttributedStringCreateMutable(text);
  s->setFontAndSize(font, size);
  return s;
}

// The box sits at the origin, so a y value in the frame is a height above the bottom edge. The
// range {0, 0} has length zero, which Core Text takes as "to the end of the text". The framesetter
// is a temporary and is gone when the frame is returned.
framePtr layOut(const AttributedStringPtr& s, float width, float height) {
  CoreGraphics::pathPtr box = CoreGraphics::createPath();
  box->addRect(CoreGraphics::makeRect(0, 0, width, height));
  return FramesetterCreateWithAttributedString(s)->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr);
}

// Returns a borrowed value under Core Foundation's Get rule, so callers must not release it. The
// key string is created here and therefore released here. Null means that the string has no
// attributes or lacks this one.
cf::CFTypeRef attribute(const AttributedStringPtr& s, const char* key) {
  CFDictionaryPtr attributes = s->getAttributes();
  if (!attributes) return nullptr;
  cf::CFStringRef name = cf::CFStringCreateWithUTF8(key);
  cf::CFTypeRef value = cf::CFDictionaryGetValue(static_cast<cf::CFDictionaryRef>(attributes->Handle()), name);
  cf::CFRelease(name);
  return value;
}

// Every line origin, through the platform's own call.
std::vector<coregraphics::CGPoint> origins(const framePtr& f) {
  auto* frame = static_cast<coretext::CTFrameRef>(f->Handle());
  std::vector<coregraphics::CGPoint> all(f->getLines().size());
  // A zero-length range asks for every origin from the first line on, so the buffer must already
  // hold one point per line. With no lines there is no buffer to pass, hence the check.
  if (!all.empty()) coretext::CTFrameGetLineOrigins(frame, cf::CFRangeMake(0, 0), all.data());
  return all;
}

// Location and length become plain pairs, so a whole layout can be compared with a literal list in
// one expectation.
std::vector<std::pair<int32_t, int32_t>> ranges(const framePtr& f) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const textLinePtr& line : f->getLines()) out.emplace_back(line->range().location, line->range().length);
  return out;
}

}  // namespace

// Attributes belong to characters, so with none there is nothing to carry them. The setters still
// have to accept the empty string quietly, and the frame answers with zeros instead of raising.
TEST(CoreTextString, AnEmptyTextKeepsNoAttributeAndLaysOutNoLine) {
  AttributedStringPtr s = AttributedStringCreateMutable("");
  s->setFontAndSize("DejaVu Sans", 12);
  s->setTextColor(framework::Color(0x00FF0000));
  s->setStrokeWidth(3);
  s->setAlignmentAndLineHeight(2, 1.5);
  EXPECT_EQ(s->len(), 0);
  EXPECT_FALSE(s->getAttributes());
  framePtr f = layOut(s, 100, 100);
  EXPECT_TRUE(f->getLines().empty());
  EXPECT_EQ(f->frameHeight(nullptr), 0);
  EXPECT_EQ(f->characterAtPosition(Mervane2015::TQPoint64{5, 5}), 0);
  EXPECT_EQ(f->drawingOffSet()->X, 0);
  EXPECT_EQ(f->drawingOffSet()->Y, 0);
  EXPECT_EQ(f->visibleStringRange().length, 0);
}

TEST(CoreTextString, SettersCoverTheWholeTextAndKeepUTF16Lengths) {
  AttributedStringPtr s = AttributedStringCreateMutable("a\xF0\x9F\x8E\x82 b");  // a, U+1F382, blank, b
  // The character outside the basic plane takes a surrogate pair, so the count is 1 + 2 + 1 + 1 =
  // 5.
  EXPECT_EQ(s->len(), 5);
  s->setTextColor(framework::Color(0x00FF0000));
  cf::CFTypeRef red = attribute(s, "CTForegroundColor");
  ASSERT_TRUE(red);
  s->setTextColor(CGColorPtr());  // nil: ignored
  EXPECT_EQ(attribute(s, "CTForegroundColor"), red);
  // A nil stroke colour raises, in contrast to the nil text colour above.
  EXPECT_THROW(s->setStrokeColor(CGColorPtr()), framework::NilObjectException);
  s->setStrokeColor(CGColor::Black());
  // Compares handles, not colour values: the string stores the very object that the wrapper holds.
  EXPECT_EQ(attribute(s, "CTStrokeColor"), CGColor::Black()->Handle());
  s->setStrokeWidth(-3);
  EXPECT_TRUE(attribute(s, "NSStrokeWidth"));
  // The attributes reach the last code unit.
  cf::CFRange effective{};
  auto* string = static_cast<coretext::CFAttributedStringRef>(s->Handle());
  // Index 4 is the last code unit. An effective range of 0 to 5 shows that all the setters covered
  // the same single run, surrogate pair included.
  coretext::CFAttributedStringGetAttributes(string, 4, &effective);
  EXPECT_EQ(effective.location, 0);
  EXPECT_EQ(effective.length, 5);
}

TEST(CoreTextString, AnUnknownFontIsLoggedAndChangesNothing) {
  AttributedStringPtr s = AttributedStringCreateMutable("text");
  // The capture has to exist before the failing call. Checking both the message count and the
  // total number of lines proves that this one message is all that was logged.
  framework::SystemLog::Capture log;
  s->setFontAndSize("NoSuchFont", 12);
  EXPECT_EQ(log.count("CoreText.AttributedString.setFontAndSize can't find the font \"NoSuchFont\"."), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(attribute(s, "NSFont"));
  // A size of 0 gives a font of size 13. The failed call above left no font, so the one found here
  // comes from this call.
  s->setFontAndSize("Helvetica", 0);
  auto* font = cf::cf_cast<coretext::FontObject>(attribute(s, "NSFont"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->size(), 13);
}

// A multiple of 1.0 leaves the style's field at 0, while -1 and NaN are passed on unchanged. The
// value travels in single precision, so 1.2 arrives as about 1.2000000477 and the expected value
// is rounded the same way.
TEST(CoreTextString, LineHeightMultipleIsSentOnlyWhenNotOne) {
  struct Case {
    const char* name;
    double multiple;
    double sent;
  } cases[] = {
      {"1.0", 1.0, 0},
      {"1.2", 1.2, double(float(1.2))},
      {"0", 0, 0},
      {"-1", -1, -1},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributedStringPtr s = styled("x");
    s->setAlignmentAndLineHeight(2, c.multiple);
    auto* style = cf::cf_cast<coretext::ParagraphStyleObject>(attribute(s, "NSParagraphStyle"));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->alignment, 2);
    // NaN is unequal to itself, so it needs its own branch.
    if (std::isnan(c.sent))
      EXPECT_TRUE(std::isnan(style->lineHeightMultiple));
    else
      EXPECT_EQ(style->lineHeightMultiple, c.sent);
  }
}

// A line's range includes its terminator: "one\rtwo" gives 4 and 3 units. CR LF ends one
// paragraph, not two, and the three UTF-8 bytes of the paragraph separator are one code unit. A
// terminator at the very end opens no further line. The box is wide enough that nothing else
// breaks a line.
TEST(CoreTextFrame, ParagraphsEndAtEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> lines;
  } cases[] = {
      {"CR", "one\rtwo", {{0, 4}, {4, 3}}},
      {"LF", "one\ntwo", {{0, 4}, {4, 3}}},
      {"CR LF", "one\r\ntwo", {{0, 5}, {5, 3}}},
      {"paragraph separator", "one\xE2\x80\xA9two", {{0, 4}, {4, 3}}},
      {"empty paragraph", "one\n\ntwo", {{0, 4}, {4, 1}, {5, 3}}},
      {"trailing line end", "one\n", {{0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    framePtr f = layOut(styled(c.text), 400, 400);
    EXPECT_EQ(ranges(f), c.lines);
  }
}

TEST(CoreTextFrame, LinesBreakAtWordsAndInsideAWordOnlyWhenItCannotFit) {
  framePtr words = layOut(styled("alpha beta gamma delta"), 120, 400);
  const auto wordLines = ranges(words);
  ASSERT_GE(wordLines.size(), 2u);
  const std::u16string text = u"alpha beta gamma delta";
  // The blank at a break stays with the line before it, so the unit just before each later line
  // must be a blank.
  for (const auto& [start, length] : wordLines) {
    SCOPED_TRACE(start);
    EXPECT_TRUE(start == 0 || text[size_t(start - 1)] == u' ');  // each line starts a word
  }
  framePtr longWord = layOut(styled("abcdefghijklmnopqrstuvwxyz"), 100, 400);
  EXPECT_GE(longWord->getLines().size(), 2u);
  int32_t covered = 0;
  // The lengths must add up to all 26 letters, so splitting the word loses none.
  for (const auto& range : ranges(longWord)) covered += range.second;
  EXPECT_EQ(covered, 26);
}

TEST(CoreTextFrame, LinesStackFromTheTopAndStopAtAWholeLine) {
  AttributedStringPtr s = styled("one\ntwo\nthree\nfour");
  coretext::FontObject* font = coretext::fontNamed("DejaVu Sans", 20);
  // The natural pitch is ascent plus descent plus leading. The origin checks use a tolerance
  // because the box is given in floats.
  const double height = font->ascent() + font->descent() + font->leading();
  framePtr all = layOut(s, 300, 400);
  const auto o = origins(all);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_NEAR(o[0].y, 400 - font->ascent(), 1e-3);  // one ascent below the top
  EXPECT_NEAR(o[0].y - o[1].y, height, 1e-3);
  // The frame height reaches from the top of the box to the last baseline, so the last line's
  // descent is not part of it.
  EXPECT_NEAR(all->frameHeight(nullptr), 400 - float(o[3].y), 1e-3);
  EXPECT_EQ(all->drawingOffSet()->Y, float(o[3].y));

  // Room for two and a half lines yields two: a line that does not fit whole is dropped. The
  // visible range shrinks to 4 + 4 = 8 units, while the frame's own range still spans the full
  // text.
  framePtr cut = layOut(s, 300, float(height * 2.5));
  EXPECT_EQ(cut->getLines().size(), 2u);
  EXPECT_EQ(cut->visibleStringRange().location, 0);
  EXPECT_EQ(cut->visibleStringRange().length, 8);  // "one\ntwo\n"
  EXPECT_EQ(cut->range().length, s->len());
  // The test owns the font from fontNamed and must release it, after the last use of its metrics.
  corefoundation::CFRelease(font);
}

// Layout ignores a multiple that is zero, negative or NaN and uses the natural pitch, although the
// paragraph style stores -1 and NaN as given. Two lines are needed, since the pitch is the
// distance between their baselines.
TEST(CoreTextFrame, TheLineHeightMultipleScalesThePitchWhenAboveZero) {
  coretext::FontObject* font = coretext::fontNamed("DejaVu Sans", 20);
  const double natural = font->ascent() + font->descent() + font->leading();
  corefoundation::CFRelease(font);
  struct Case {
    const char* name;
    double multiple;
    double pitch;
  } cases[] = {
      {"1.0", 1.0, natural}, {"1.2", 1.2, natural * double(float(1.2))},
      {"2", 2, natural * 2}, {"0", 0, natural},
      {"-1", -1, natural},   {"NaN", std::numeric_limits<double>::quiet_NaN(), natural},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributedStringPtr s = styled("a\nb");
    s->setAlignmentAndLineHeight(0, c.multiple);
    const auto o = origins(layOut(s, 300, 400));
    ASSERT_EQ(o.size(), 2u);
    EXPECT_NEAR(o[0].y - o[1].y, c.pitch, 1e-3);
  }
}

TEST(CoreTextFrame, HitTestsAndOffsetsFollowTheLines) {
  // The first line holds ten characters and the line end, units 0 to 10. The second starts at 11
  // and ends at 17.
  AttributedStringPtr s = styled("first line\nsecond");
  framePtr f = layOut(s, 400, 200);
  const auto o = origins(f);
  const auto lines = f->getLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(f->characterAtPosition(Mervane2015::TQPoint64{0, 199}), 0);             // above the first baseline
  EXPECT_EQ(f->characterAtPosition(Mervane2015::TQPoint64{1000, o[1].y + 1}), 17);  // end of the second line
  EXPECT_EQ(f->characterAtPosition(Mervane2015::TQPoint64{0, 0}), 17);              // below the last: visible end
  EXPECT_EQ(f->positionFromCharacter(5).x, 0);
  EXPECT_EQ(f->positionFromCharacter(5).y, 0);

  const textLinePtr second = lines[1];
  // Indexes taken and returned by a line count from the start of the string, so the second line's
  // left edge is 11, not 0.
  EXPECT_EQ(second->indexForPostion(CoreGraphics::makePoint(0, 0)), 11);
  const float advance = second->offsetForIndex(17)->X;
  EXPECT_GT(advance, 40);
  EXPECT_EQ(second->offsetForIndex(17)->Y, advance);
  EXPECT_EQ(second->len(), 6);
  EXPECT_THROW(second->indexForPostion(nullptr), framework::NilObjectException);

  // Whatever is checked after the reset must be fetched before it, as must the advance it is
  // compared with.
  CoreGraphics::pathPtr path = f->path();
  f.reset();  // lines and the path outlive their frame
  EXPECT_EQ(second->range().location, 11);
  EXPECT_EQ(second->offsetForIndex(17)->X, advance);
  EXPECT_EQ(path->boundingBox().height, 200);
}

TEST(CoreTextFrame, NilArgumentsRaise) {
  EXPECT_THROW(FramesetterCreateWithAttributedString(nullptr), framework::NilObjectException);
  frameSetterPtr setter = FramesetterCreateWithAttributedString(styled("x"));
  EXPECT_THROW(setter->createFrame(CoreFoundation::CFRange{0, 0}, nullptr, nullptr), framework::NilObjectException);
  // The text must not be empty here, because the checks below take the first line of the frame.
  framePtr f = layOut(styled("x"), 100, 100);
  EXPECT_THROW(f->drawFrame(nullptr), framework::NilObjectException);
  EXPECT_THROW(f->getLines()[0]->DrawLine(nullptr, CoreGraphics::makePoint(0, 0)), framework::NilObjectException);
  EXPECT_THROW(f->getLines()[0]->getImageBounds(nullptr), framework::NilObjectException);
}
