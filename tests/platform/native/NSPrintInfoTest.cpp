// The print info stand-in: its state is its attribute dictionary, the
// imageable area turns with the sheet, and initWithDictionary: refuses
// papers and orientations no printer has.
#include "platform/native/NSPrintInfo.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <cmath>
#include <limits>

#include "platform/corefoundation/CFData.h"
#include "platform/native/KeyedArchive.h"
#include "platform/runtime/Registry.h"
#include "tests/platform/native/PrintPaperFixture.h"

using namespace corefoundation;
using native::NSPrintInfo;
using printtest::LetterPaper;

namespace {

// Starts empty and belongs to the caller, who ends it with CFRelease. The type callbacks make it
// retain its values, so setOwned can drop the creation reference straight after storing.
CFMutableDictionaryRef newDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// alloc + initWithDictionary: through the registry; the answer is owned.
NSPrintInfo* made(CFDictionaryRef attributes) {
  native::Object* fresh = native::allocateInstance(native::classNamed("NSPrintInfo"));
  // Refused attributes come back as null here, so callers check the answer before they use or
  // release it.
  return native::sendMessage(fresh, "initWithDictionary:", {attributes}).objectAs<NSPrintInfo>();
}

// Exact comparison is enough: the expected sides are small whole numbers of points, which a float
// holds without rounding.
void expectRect(const native::NSRect32& r, float x, float y, float w, float h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

}  // namespace

TEST(NSPrintInfoStandIn, SharedPrintInfoIsOnePortraitUncentredSheetWhoseAttributesArchive) {
  // No LetterPaper lives in this test, so it registers the class itself before looking it up by
  // name.
  native::registerPrintInfoClass();
  native::Value first = native::sendMessage(native::classNamed("NSPrintInfo"), "sharedPrintInfo");
  native::Value second = native::sendMessage(native::classNamed("NSPrintInfo"), "sharedPrintInfo");
  ASSERT_NE(first.object(), nullptr);
  EXPECT_EQ(first.object(), second.object());
  NSPrintInfo* shared = NSPrintInfo::shared();
  EXPECT_EQ(first.object(), shared);
  EXPECT_EQ(shared->orientation(), 0);
  EXPECT_FALSE(shared->horizontallyCentered());
  EXPECT_FALSE(shared->verticallyCentered());
  // The sheet depends on the machine here, so only its shape is checked: a positive width no
  // greater than the height.
  native::NSSize32 paper = shared->paperSize();
  EXPECT_GT(paper.width, 0);
  EXPECT_LE(paper.width, paper.height);
  EXPECT_NE(CFDictionaryGetValue(shared->dictionary(), CFStringMakeConstant(native::kNSPaperNameKey)), nullptr);
  CFDataRef archive = keyedArchiveCreateData(shared->dictionary());
  ASSERT_NE(archive, nullptr);
  CFRelease(archive);
}

TEST(NSPrintInfoStandIn, ImageableAreaIsThePaperLessTheMarginsTurningWithTheSheet) {
  LetterPaper paper;
  NSPrintInfo* shared = NSPrintInfo::shared();
  EXPECT_EQ(shared->paperSize().width, 612);
  EXPECT_EQ(shared->paperSize().height, 792);
  // 612 less 18 left and 24 right is 570, and 792 less 36 bottom and 36 top is 720. The origin is
  // the left and bottom margin.
  expectRect(shared->imageablePageBounds(), 18, 36, 570, 720);

  // The same margins turn with the sheet: 792 - 36 - 36 = 720 wide and 612 - 18 - 24 = 570 high.
  // The change lands on the shared print info, and the fixture's destructor undoes it.
  shared->setOrientation(1);
  EXPECT_EQ(shared->paperSize().width, 792);
  EXPECT_EQ(shared->paperSize().height, 612);
  // landscape left, bottom, right, top = portrait top, left, bottom, right
  expectRect(shared->imageablePageBounds(), 36, 18, 720, 570);
}

TEST(NSPrintInfoStandIn, PaperStoredWithItsLandscapeSidesReadsAsPortraitSides) {
  LetterPaper paper;
  CFMutableDictionaryRef attributes = newDictionary();
  // No orientation is stored, so it comes from the shared print info, which is portrait. The sides
  // 792 by 612 must then be answered with the shorter one as the width.
  printtest::setOwned(attributes, native::kNSPaperSizeKey, archivetest::sizeValue(792, 612));
  NSPrintInfo* info = made(attributes);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->paperSize().width, 612);
  EXPECT_EQ(info->paperSize().height, 792);
  info->release();
  CFRelease(attributes);
}

TEST(NSPrintInfoStandIn, MarginsBeyondThePaperLeaveNoNegativeArea) {
  LetterPaper paper;
  // Left and right take 800 of 612 points, bottom and top 1000 of 792. Plain subtraction would
  // give -188 by -208, so each side has to stop at zero.
  native::PrinterMarginSource previous = native::setPrinterMarginSource([](native::NSSize32) {
    return native::PrinterMargins{400, 500, 400, 500};
  });
  native::NSRect32 bounds = NSPrintInfo::shared()->imageablePageBounds();
  EXPECT_EQ(bounds.width, 0);
  EXPECT_EQ(bounds.height, 0);
  // Puts the fixture's own source back first; LetterPaper's destructor then restores the one that
  // was in force before the test.
  native::setPrinterMarginSource(previous);
}

TEST(NSPrintInfoStandIn, WithoutAPrinterTheMarginsAreEighteenPoints) {
  // The fallback margins can be expected only where no default printer could supply its own.
  if (!QPrinterInfo::defaultPrinterName().isEmpty()) GTEST_SKIP() << "this machine has a default printer";
  LetterPaper paper;
  native::PrinterMarginSource previous = native::setPrinterMarginSource({});
  // 612 - 2 × 18 = 576 and 792 - 2 × 18 = 756.
  expectRect(NSPrintInfo::shared()->imageablePageBounds(), 18, 18, 576, 756);
  native::setPrinterMarginSource(previous);
}

TEST(NSPrintInfoStandIn, InitWithDictionaryCopiesWhatArchivesAndFillsPaperAndOrientationFromTheSharedOne) {
  LetterPaper paper;
  CFMutableDictionaryRef attributes = newDictionary();
  printtest::setOwned(attributes, "NSPrinterName", CFStringCreateWithUTF8("Den"));
  // a value the keyed archiver refuses is left out
  CFDictionarySetValue(attributes, CFStringMakeConstant("NSSelf"), NSPrintInfo::shared());
  NSPrintInfo* info = made(attributes);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->dictionary(), attributes);
  // Neither paper nor orientation was given, so the 612 by 792 portrait sheet can only come from
  // the shared print info the fixture set up.
  EXPECT_EQ(info->paperSize().width, 612);
  EXPECT_EQ(info->orientation(), 0);
  EXPECT_NE(CFDictionaryGetValue(info->dictionary(), CFStringMakeConstant("NSPrinterName")), nullptr);
  EXPECT_EQ(CFDictionaryGetValue(info->dictionary(), CFStringMakeConstant("NSSelf")), nullptr);
  // a later change to the given dictionary does not reach the copy
  printtest::setInteger(attributes, native::kNSOrientationKey, 1);
  EXPECT_EQ(info->orientation(), 0);
  // nor does a change to the copy reach the shared print info
  info->setHorizontallyCentered(true);
  EXPECT_FALSE(NSPrintInfo::shared()->horizontallyCentered());
  info->release();
  CFRelease(attributes);
}

TEST(NSPrintInfoStandIn, InitWithDictionaryRefusesPapersAndOrientationsNoPrinterHas) {
  LetterPaper paper;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    // Each case owns one reference to its objects, and setOwned gives it up in the loop, so a case
    // can be run only once.
    native::Object* paper;        // nil: none stored
    native::Object* orientation;  // nil: none stored
    bool accepted;
  };
  // The value is read through its address during the call, so pointing at the lambda's own
  // parameter is enough.
  auto number = [](double value) { return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value); };
  auto integer = [](int32_t value) { return CFNumberCreate(nullptr, kCFNumberSInt32Type, &value); };
  // The cases sit on both sides of each limit: a side of 14400 points (200 inches of 72) passes
  // and 14401 does not. A real 1 counts as an orientation because it is whole, while 0.5, text and
  // a Boolean do not.
  const Case cases[] = {
      {"letter portrait", archivetest::sizeValue(612, 792), integer(0), true},
      {"letter landscape", archivetest::sizeValue(612, 792), integer(1), true},
      {"largest side", archivetest::sizeValue(612, 14400), nullptr, true},
      {"orientation as a real 1", nullptr, number(1), true},
      {"negative side", archivetest::sizeValue(-1, 792), nullptr, false},
      {"zero side", archivetest::sizeValue(612, 0), nullptr, false},
      {"side past 200 inches", archivetest::sizeValue(612, 14401), nullptr, false},
      {"infinite side", archivetest::sizeValue(inf, 792), nullptr, false},
      {"side not a number", archivetest::sizeValue(nan, 792), nullptr, false},
      {"paper as text", CFStringCreateWithUTF8("{612, 792}"), nullptr, false},
      {"orientation 2", nullptr, integer(2), false},
      {"orientation 0.5", nullptr, number(0.5), false},
      {"orientation as text", nullptr, CFStringCreateWithUTF8("1"), false},
      {"orientation as a Boolean", nullptr, CFRetain(kCFBooleanTrue()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFMutableDictionaryRef attributes = newDictionary();
    // A nil entry stores no key at all, which leaves that attribute to be filled in instead of
    // refused.
    if (c.paper) printtest::setOwned(attributes, native::kNSPaperSizeKey, c.paper);
    if (c.orientation) printtest::setOwned(attributes, native::kNSOrientationKey, c.orientation);
    NSPrintInfo* info = made(attributes);
    EXPECT_EQ(info != nullptr, c.accepted);
    if (info) info->release();
    CFRelease(attributes);
  }
}

TEST(NSPrintInfoStandIn, InitWithSomethingOtherThanADictionaryRaises) {
  native::registerPrintInfoClass();
  native::Object* fresh = native::allocateInstance(native::classNamed("NSPrintInfo"));
  CFStringRef text = CFStringCreateWithUTF8("paper");
  // A wrong argument type raises, whereas a dictionary with impossible values answers null.
  EXPECT_THROW(native::sendMessage(fresh, "initWithDictionary:", {text}), native::NativeException);
  CFRelease(text);
  // After the exception the allocated object is still the test's to release.
  fresh->release();
}
