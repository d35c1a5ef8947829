// The completed print info binding and its printer: single-precision
// margins, the derived getters, the page range and collation under their
// dictionary keys, the shared print info's replacement, the printer the
// print info names, and what a card file may not decide (the save job).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/NSPrinter.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrinter.h"
#include "tests/platform/native/PrintPaperFixture.h"

using namespace corefoundation;
using printtest::LetterPaper;

namespace {

// Every print info's printer leaves these margins (left, bottom, right,
// top) while it lives.
class Margins {
 public:
  // The lambda holds its own copy of the margins and ignores the paper size it is given, so any
  // paper gets the same four numbers. Installing a source returns the one it replaces, which is
  // kept for the destructor.
  explicit Margins(native::PrinterMargins margins)
      : previous_(native::setPrinterMarginSource([margins](native::NSSize32) { return margins; })) {}
  // Puts back the source found at construction, so nested instances must end in the reverse order
  // of their making, as scoped locals do.
  ~Margins() { native::setPrinterMarginSource(previous_); }

 private:
  native::PrinterMarginSource previous_;
};

// The printing system knows these printers while it lives.
class Printers {
 public:
  // The list is copied into the source, so the caller's vector may go away; an empty list stands
  // for a system without printers.
  explicit Printers(std::vector<native::PrinterDescription> printers)
      : previous_(native::setPrinterSource([printers] { return printers; })) {}
  ~Printers() { native::setPrinterSource(previous_); }

 private:
  native::PrinterSource previous_;
};

// Gives a test a print info it can change without touching the shared one. The check is an EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
NSPrintInfoPtr freshPrintInfo() {
  NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);  // a copy of the shared one
  EXPECT_NE(info, nullptr);
  return info;
}

}  // namespace

TEST(PrintInfoBinding, EdgeCasesOfTheProperties) {
  LetterPaper paper;
  struct Case {
    const char* name;
    std::function<void()> check;
  };
  // Each case is a lambda, so a failing ASSERT inside one returns from that lambda alone and the
  // loop goes on to the next case.
  const Case cases[] = {
      {"a wrapper of nothing answers zeros, false and nil, and its setters change nothing",
       [] {
         NSPrintInfo empty(nullptr, false);
         // The setters run before the getters, so the zeros and false below also show that nothing
         // was stored anywhere.
         empty.leftMargin(10);
         empty.mustCollate(true);
         empty.firstPage(3);
         EXPECT_EQ(empty.leftMargin(), 0);
         EXPECT_EQ(empty.bottomMargin(), 0);
         EXPECT_EQ(empty.scalingFactor(), 0);
         EXPECT_EQ(empty.printableBounds().origin.y, 0);
         EXPECT_EQ(empty.printableBounds().size.width, 0);
         EXPECT_FALSE(empty.mustCollate());
         EXPECT_FALSE(empty.printAllPages());
         EXPECT_EQ(empty.firstPage(), 0);
         EXPECT_EQ(empty.lastPage(), 0);
         EXPECT_TRUE(empty.borderless());  // 0 is not less than 0
         EXPECT_EQ(empty.printer(), nullptr);
         EXPECT_EQ(empty.jobDisposition(), "");
         EXPECT_EQ(empty.localizedPaperName(), "");
       }},
      {"a margin written as 10.1 reads back as the nearest 32-bit float",
       [] {
         NSPrintInfoPtr info = freshPrintInfo();
         // A double narrowed to 32 bits and widened again: 10.1 becomes 10.100000381469727. The
         // checks compare exactly, so they fail if the value is ever kept in double precision.
         info->leftMargin(10.1);
         info->topMargin(10.1);
         info->scalingFactor(10.1);
         EXPECT_EQ(info->leftMargin(), 10.100000381469727);
         EXPECT_EQ(info->topMargin(), 10.100000381469727);
         EXPECT_EQ(info->scalingFactor(), 10.100000381469727);
       }},
      {"landscape only for orientation 1",
       [] {
         NSPrintInfoPtr info = freshPrintInfo();
         EXPECT_FALSE(info->landscape());
         info->orientation(NSPrintInfo::NSLandscapeOrientation);
         EXPECT_TRUE(info->landscape());
         // The value 2 shows that landscape is a comparison with 1, not a test for anything other
         // than zero.
         info->orientation(NSPrintInfo::NSPrintingOrientation(2));
         EXPECT_FALSE(info->landscape());
       }},
      {"printable bounds measure y from the top; a margin makes the paper not borderless",
       [] {
         // Bottom and top differ on purpose. On paper of 612 by 792 points the width is 612 - 18 -
         // 18 = 576 and the height 792 - 40 - 42 = 710, while y is the top margin 42; measured
         // from the bottom it would be 40.
         Margins margins({18, 40, 18, 42});
         NSPrintInfoPtr info = freshPrintInfo();
         Mervane2015::TQRect64 b = info->printableBounds();
         EXPECT_EQ(b.origin.x, 18);
         EXPECT_EQ(b.origin.y, 42);
         EXPECT_EQ(b.size.width, 576);
         EXPECT_EQ(b.size.height, 710);
         EXPECT_FALSE(info->borderless());
       }},
      {"an imageable area of the whole paper is borderless",
       [] {
         Margins margins({0, 0, 0, 0});
         EXPECT_TRUE(freshPrintInfo()->borderless());
       }},
      {"an imageable area 12 points short of the paper's height is not borderless",
       [] {
         // A top margin alone: the imageable height is 792 - 12 = 780 with the width still whole,
         // so one short dimension is enough.
         Margins margins({0, 0, 0, 12});
         EXPECT_FALSE(freshPrintInfo()->borderless());
       }},
      {"collation stores the integer 1, a stored 2 reads false, an absent first page reads 0",
       [] {
         NSPrintInfoPtr info = freshPrintInfo();
         EXPECT_EQ(info->firstPage(), 0);
         info->mustCollate(true);
         native::Object* stored = Mervane2015::valueForKey(info->dictionary(), "NSMustCollate");
         // Looks at the stored object itself, since the getter would answer true for other
         // representations too if it converted them.
         auto* number = cf_cast<NumberObject>(stored);
         ASSERT_NE(number, nullptr);
         EXPECT_FALSE(number->isFloat());
         EXPECT_EQ(number->integerValue(), 1);
         EXPECT_TRUE(info->mustCollate());
         // Goes around the setter to store a 2. The getter takes exactly 1 as true, so this reads
         // false although it is not zero.
         Mervane2015::setValueForKey(info->dictionary(), framework::Variant(int32_t(2)), "NSMustCollate");
         EXPECT_FALSE(info->mustCollate());
         info->printAllPages(false);
         // First and last page are both inclusive, so the pair 2 and 2 selects a single page.
         info->firstPage(2);
         info->lastPage(2);
         EXPECT_FALSE(info->printAllPages());
         EXPECT_EQ(info->firstPage(), 2);
         EXPECT_EQ(info->lastPage(), 2);
       }},
      {"pagination passes unchanged",
       [] {
         NSPrintInfoPtr info = freshPrintInfo();
         info->horizontalPagination(NSPrintInfo::NSClipPagination);
         info->verticalPagination(NSPrintInfo::NSFitPagination);
         EXPECT_EQ(info->horizontalPagination(), NSPrintInfo::NSClipPagination);
         EXPECT_EQ(info->verticalPagination(), NSPrintInfo::NSFitPagination);
       }},
      {"the paper's name is the printing system's",
       [] { EXPECT_NE(freshPrintInfo()->localizedPaperName().find("Letter"), std::string::npos); }},
      {"no print info raises on a shared write and changes nothing",
       [] {
         // Kept as a plain pointer to compare identity: the exception has to be raised before the
         // shared print info is replaced.
         native::Object* before = NSPrintInfo::sharedPrintInfo()->ID();
         EXPECT_THROW(NSPrintInfo::sharedPrintInfo(nullptr), framework::NilObjectException);
         EXPECT_EQ(NSPrintInfo::sharedPrintInfo()->ID(), before);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(PrintInfoBinding, AnotherPrintInfoBecomesTheSharedOneWhileEarlierWrappersKeepTheirs) {
  LetterPaper paper;
  NSPrintInfoPtr before = NSPrintInfo::sharedPrintInfo();
  NSPrintInfoPtr other = freshPrintInfo();
  NSPrintInfo::sharedPrintInfo(other);
  EXPECT_EQ(NSPrintInfo::sharedPrintInfo()->ID(), other->ID());
  // The wrapper made earlier holds on to its own native object and does not follow the
  // replacement; it still answers the Letter height of 792 points.
  EXPECT_EQ(before->paperSize().height, 792);  // still usable
  // Restores the first print info, as the shared one is state of the whole process and would
  // otherwise carry over into later tests.
  NSPrintInfo::sharedPrintInfo(before);
  EXPECT_EQ(NSPrintInfo::sharedPrintInfo()->ID(), before->ID());
}

TEST(PrintInfoBinding, ThePrinterIsTheNamedOneElseTheDefaultAndNoneWhenNoneIsKnown) {
  LetterPaper paper;
  // Made before any printer list is installed. The answers below still change with the list, so
  // the printer is looked up on each call and not fixed when the print info is made.
  NSPrintInfoPtr info = freshPrintInfo();
  {
    // The inner block ends this list before the next is installed, which keeps the restoring of
    // sources in order.
    Printers none({});
    EXPECT_EQ(info->printer(), nullptr);
  }
  // The flag set on "Den" marks the default printer. It is second in the list, so taking simply
  // the first entry would give "Office" and fail.
  Printers two({{"Office", "Acme LaserPro 9", false, {}}, {"Den", "Acme InkJet 2", true, {}}});
  NSPrinterPtr printer = info->printer();
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->name(), "Den");
  EXPECT_EQ(printer->type(), "Acme InkJet 2");
  EXPECT_NE(printer->deviceDescription(), nullptr);
  // The binding has no part in choosing the printer here; the name is set on the native object
  // beneath the wrapper.
  native::NSPrintInfo* native = dynamic_cast<native::NSPrintInfo*>(info->ID());
  ASSERT_NE(native, nullptr);
  native->setPrinterName("Office");
  EXPECT_EQ(info->printer()->type(), "Acme LaserPro 9");
  // A name that matches no known printer gives nil and does not fall back to the default "Den".
  native->setPrinterName("Gone");
  EXPECT_EQ(info->printer(), nullptr);
}

TEST(PrintInfoBinding, ASaveJobIsHonouredOnlyWhenAskedForInThisProcessAndNeverSaved) {
  LetterPaper paper;
  NSPrintInfoPtr info = freshPrintInfo();
  auto* native = dynamic_cast<native::NSPrintInfo*>(info->ID());
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(info->jobDisposition(), "NSPrintSpoolJob");
  // The destination is in place from here on, so the empty path checked below is due to the
  // disposition and not to a lacking URL.
  Mervane2015::setValueForKey(info->dictionary(), framework::Variant(framework::FolderItem::create("/tmp/out.pdf")),
                              "NSPrintJobSavingURL");
  // a disposition written into the dictionary directly is not honoured
  Mervane2015::setValueForKey(info->dictionary(), framework::Variant(framework::String("NSPrintSaveJob")),
                              "NSJobDisposition");
  // The getter reports what the dictionary says, while the path the printing code would honour
  // stays empty. Reading "NSPrintSaveJob" back is therefore no proof that a file will be written.
  EXPECT_EQ(info->jobDisposition(), "NSPrintSaveJob");
  EXPECT_EQ(native->honouredSavePath(), "");
  // The same string as before, but through the setter, which is what makes the native print info
  // honour the path already in the dictionary.
  info->jobDisposition("NSPrintSaveJob");
  EXPECT_EQ(native->honouredSavePath(), "/tmp/out.pdf");

  // a print info made from that dictionary (as a card file's is) spools
  NSPrintInfoPtr loaded = NSPrintInfo::initWithDictionary(info->dictionary());
  ASSERT_NE(loaded, nullptr);
  // Copying a dictionary does not carry the permission to save along: the disposition is back to
  // spooling and the destination is gone, even though the source print info honours both at this
  // point.
  EXPECT_EQ(loaded->jobDisposition(), "NSPrintSpoolJob");
  EXPECT_EQ(Mervane2015::valueForKey(loaded->dictionary(), "NSPrintJobSavingURL"), nullptr);
  // and what a card saves carries neither key
  CFMutableDictionaryRef archived =
      native::printInfoAttributesForArchiving(dynamic_cast<DictionaryObject*>(info->dictionary()));
  EXPECT_FALSE(CFDictionaryContainsKey(archived, CFStringMakeConstant("NSJobDisposition")));
  EXPECT_FALSE(CFDictionaryContainsKey(archived, CFStringMakeConstant("NSPrintJobSavingURL")));
  // The archiving call hands back a dictionary the caller owns.
  CFRelease(archived);
}
