// The card setup: page geometry from the paper, the card type, the
// orientation and the margin option; its saved settings, with the print
// settings kept as a keyed archive that outside files may have damaged.
#include "model/cardSetup.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/NSPrintInfo.h"
#include "tests/platform/native/HandMadeArchive.h"
#include "tests/platform/native/PrintPaperFixture.h"

using printtest::LetterPaper;
using Type = cardSetup::cardTypeOption;
using Orientation = cardSetup::orientationOption;

namespace {

// The native objects are compared and not the wrappers, since two wrappers may stand for the same
// print info.
bool isShared(const cardSetup& setup) { return setup.NSPageSetup->ID() == native::NSPrintInfo::shared(); }

void expectSize(const Mervane2015::TQSize64& size, double width, double height) {
  EXPECT_EQ(size.width, width);
  EXPECT_EQ(size.height, height);
}

// A print info of its own for the setup, made from attributes.
NSPrintInfoPtr printInfoWith(int32_t orientation, bool centred) {
  // The attributes are a copy of the shared ones, so the paper set by LetterPaper carries over
  // while changes made here stay out of the shared print info. The fixture must therefore exist
  // before this is called.
  auto attributes = archivetest::own(
      corefoundation::CFDictionaryCreateMutableCopy(nullptr, 0, native::NSPrintInfo::shared()->dictionary()));
  // The orientation has to be in the dictionary before the print info is made from it. 0 is
  // portrait and 1 is landscape, which turns the 612 × 792 sheet into 792 × 612.
  printtest::setInteger(attributes.get(), native::kNSOrientationKey, orientation);
  NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(attributes.get());
  info->horizontallyCentered(centred);
  info->verticallyCentered(centred);
  return info;
}

// An AppKit-style archive of print settings: an optional printer, the paper
// as its text and the orientation.
corefoundation::CFDataRef appKitArchive(const char* paperText, int64_t orientation, bool withPrinter) {
  using namespace archivetest;
  // uid(n) refers to the nth object in the list below, counted from 1. Keys and values are matched
  // by position: object 2, the paper size name, goes with object 5, whose text is object 6.
  // Inserting an object means renumbering every reference after it.
  std::vector<CFTypeRef> keys = {uid(2), uid(3)}, values = {uid(5), uid(8)};
  if (withPrinter) {
    keys.push_back(uid(4));
    values.push_back(uid(9));
  }
  // The printer's objects 9 to 11 stay in the list even when nothing refers to them, so the
  // numbers are the same with and without a printer.
  return handMadeArchive(
      {
          /* 1 */ dict({{"NS.keys", array(keys)}, {"NS.objects", array(values)}, {"$class", uid(12)}}),
          /* 2 */ str("NSPaperSize"),
          /* 3 */ str("NSOrientation"),
          /* 4 */ str("NSPrinter"),
          /* 5 */
          dict({{"NS.special", num(kCFNumberSInt64Type, int64_t(2))}, {"NS.sizeval", uid(6)}, {"$class", uid(7)}}),
          /* 6 */ str(paperText),
          /* 7 */ classRecord("NSValue", {str("NSValue"), str("NSObject")}),
          /* 8 */ num(kCFNumberSInt64Type, orientation),
          /* 9 */ dict({{"NS.name", uid(10)}, {"$class", uid(11)}}),
          /* 10 */ str("Office Printer"),
          /* 11 */ classRecord("NSPrinter", {str("NSPrinter"), str("NSObject")}),
          /* 12 */
          classRecord("NSMutableDictionary", {str("NSMutableDictionary"), str("NSDictionary"), str("NSObject")}),
      },
      uid(1));
}

// The setup's settings with "NSPageSetup" replaced by the value (taken
// over).
CFDictionaryPtr settingsWithPageSetup(cardSetup& setup, corefoundation::CFTypeRef value) {
  CFDictionaryPtr d = setup.settings();
  // The dictionary holds its own reference to the value, so the caller's is released straight
  // after. A value can be passed in once and must not be used by the caller again.
  d->setValue(std::make_shared<CFString>("NSPageSetup"), value);
  corefoundation::CFRelease(value);
  return d;
}

}  // namespace

TEST(CardSetupGeometry, PageSizesFollowTheMarginOptionAndTheCardType) {
  // With options 0 and 1 the sheet is divided first and each part then loses two margins: a
  // tri-fold at margin 18 is 792 / 3 - 36 = 228 wide. With option 2 the print size itself is
  // divided, as in 720 / 3 = 240, and the sheet is not centred.
  struct Row {
    int32_t option;
    double margin, printWidth, printHeight;
    double pages[4][2];
    bool centred;
  } rows[] = {
      {0, 18, 576, 756, {{576, 756}, {360, 576}, {270, 360}, {228, 576}}, true},
      {1, 36, 540, 720, {{540, 720}, {324, 540}, {234, 324}, {192, 540}}, true},
      {2, 0, 570, 720, {{570, 720}, {360, 570}, {285, 360}, {240, 570}}, false},
  };
  LetterPaper paper;
  for (int32_t orientation : {0, 1}) {
    for (const Row& row : rows) {
      // The types run from 0 to 3: full sheet, half fold, quarter fold and tri-fold, in the order
      // of the page sizes in each row.
      for (int32_t type = 0; type < 4; ++type) {
        SCOPED_TRACE("print orientation " + std::to_string(orientation) + ", option " + std::to_string(row.option) +
                     ", type " + std::to_string(type));
        cardSetup setup;
        // Centring starts as the opposite of what the row expects, so the check passes only if
        // calcPages really sets it.
        setup.NSPageSetup = printInfoWith(orientation, !row.centred);
        setup.marginOption = row.option;
        setup.cardType = Type(type);
        setup.calcPages();
        EXPECT_EQ(setup.margin, row.margin);
        // Turning the paper exchanges the sides of the print size but not those of the card's
        // page, which is checked against the same figures for both orientations.
        if (orientation == 0) expectSize(setup.printSize, row.printWidth, row.printHeight);
        if (orientation == 1) expectSize(setup.printSize, row.printHeight, row.printWidth);
        expectSize(setup.pageSize, row.pages[type][0], row.pages[type][1]);
        EXPECT_EQ(setup.NSPageSetup->horizontallyCentered(), row.centred);
        EXPECT_EQ(setup.NSPageSetup->verticallyCentered(), row.centred);
      }
    }
  }
}

TEST(CardSetupGeometry, SquareAndLandscapeCardsTurnOrCutThePage) {
  LetterPaper paper;
  cardSetup setup;
  setup.cardOrientation = Orientation::square;
  setup.calcPages();
  // A square card is the 360 × 576 half fold cut to its shorter side.
  expectSize(setup.pageSize, 360, 360);
  EXPECT_TRUE(setup.needsCropMarks());
  setup.cardOrientation = Orientation::landscape;
  // The page is computed afresh from the paper, so the cut to a square does not last: landscape
  // gives 576 × 360 by exchanging the sides of the full half fold.
  setup.calcPages();
  expectSize(setup.pageSize, 576, 360);
  EXPECT_TRUE(setup.landscape());
}

TEST(CardSetupGeometry, AnUnknownTypeKeepsThePageSizeAndAnUnknownOptionTheMargin) {
  LetterPaper paper;
  cardSetup setup;           // type 1: 360 × 576
  // No case sets a page size for this type, so the 360 × 576 from the constructor stays and the
  // landscape exchange works on whatever is there. That is why the result alternates from call to
  // call.
  setup.cardType = Type(4);  // a number outside the list, as a saved card may carry
  setup.cardOrientation = Orientation::landscape;
  setup.calcPages();
  expectSize(setup.pageSize, 576, 360);
  setup.calcPages();  // exchanged again at each call
  expectSize(setup.pageSize, 360, 576);

  setup.marginOption = 1;
  setup.calcPages();
  // Option 1 has just set the margin to 36, and an unknown option leaves it there. Centring is
  // still switched on, which is why it is turned off before the call.
  setup.marginOption = 5;
  setup.NSPageSetup->horizontallyCentered(false);
  setup.calcPages();
  EXPECT_EQ(setup.margin, 36);
  EXPECT_TRUE(setup.NSPageSetup->horizontallyCentered());
}

TEST(CardSetupGeometry, PrintablePagesAndSidesByCardType) {
  // Indexed by card type; the last entry is for a number outside the list, which prints no pages
  // and is not double-sided.
  const int32_t pages[] = {2, 2, 1, 1, 0};
  for (int32_t type = 0; type <= 4; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    LetterPaper paper;
    cardSetup setup;
    setup.cardType = Type(type);
    EXPECT_EQ(setup.printablePageCount(), pages[type]);
    EXPECT_EQ(setup.doubleSided(), type <= 1);
  }
}

TEST(CardSetup, ANewSetupIsAHalfFoldPortraitCardOnTheSharedPrintInfo) {
  LetterPaper paper;
  cardSetup setup;
  EXPECT_EQ(setup.cardType, Type::halfFold);
  EXPECT_EQ(setup.cardOrientation, Orientation::portrait);
  EXPECT_EQ(setup.marginOption, 0);
  EXPECT_EQ(setup.objectID, 0);
  EXPECT_TRUE(isShared(setup));
  // Margin and page size are right without a call to calcPages, so the constructor has already run
  // the calculation.
  EXPECT_EQ(setup.margin, 18);
  expectSize(setup.pageSize, 360, 576);
  EXPECT_EQ(setup.differentCardSize->width, 5.5f);
  EXPECT_EQ(setup.differentCustomCardSize->height, 8.5f);
  // its page calculation centres the shared print info itself
  EXPECT_TRUE(native::NSPrintInfo::shared()->horizontallyCentered());
}

TEST(CardSetup, SettingsRoundTripKeepsEveryKey) {
  LetterPaper paper;
  cardSetup original;
  // These values differ from the defaults of a new setup, so a key that was not loaded would show
  // up below. The sizes have exact float forms and can be compared directly.
  original.objectID = 4242;
  original.cardType = Type::triFold;
  original.cardOrientation = Orientation::landscape;
  original.marginOption = 1;
  original.useDifferentCardSize = true;
  original.differentCardSizeToFitEnvelope = true;
  original.differentCardSizeIsPaperSize = true;
  original.differentCardSize = CoreGraphics::makeSize(4.25f, 6.5f);
  original.differentCustomCardSize = CoreGraphics::makeSize(7, 5);
  framework::SystemLog::Capture log;
  CFDictionaryPtr d = original.settings();
  EXPECT_EQ(log.count("cardSetup.getSettings pagesetup stored"), 1);
  for (const char* key : {"cardOrientation", "cardType", "differentCardSize", "differentCardSizeIsPaperSize",
                          "differentCardSizeToFitEnvelope", "differentCustomCardSize", "useDifferentCardSize",
                          "NSPageSetup", "marginOption", "_objectID"})
    EXPECT_TRUE(d->HasKey(key)) << key;
  // The exact count also catches a key that is added to the save without being listed above.
  EXPECT_EQ(d->Count(), 10);
  // The fallback of -1 belongs to no card type, so a missing key cannot pass for a stored one.
  EXPECT_EQ(CoreFoundation::Value(d, "cardType", -1).int32Value(), 3);
  EXPECT_EQ(CoreFoundation::Value(d, "cardOrientation", -1).int32Value(), 2);

  cardSetup loaded;
  loaded.settings(d);
  EXPECT_EQ(loaded.objectID, 4242);
  EXPECT_EQ(loaded.cardType, Type::triFold);
  EXPECT_EQ(loaded.cardOrientation, Orientation::landscape);
  EXPECT_EQ(loaded.marginOption, 1);
  EXPECT_TRUE(loaded.useDifferentCardSize);
  EXPECT_TRUE(loaded.differentCardSizeToFitEnvelope);
  EXPECT_TRUE(loaded.differentCardSizeIsPaperSize);
  EXPECT_EQ(loaded.differentCardSize->width, 4.25f);
  EXPECT_EQ(loaded.differentCustomCardSize->width, 7.0f);
  // A new setup starts on the shared print info; loading the archive must replace it with one of
  // its own, or later changes would reach every setup that shares it.
  EXPECT_FALSE(isShared(loaded));
  EXPECT_EQ(loaded.NSPageSetup->paperSize().height, 792);
}

TEST(CardSetup, AbsentKeysKeepTheFieldsExceptTheMarginOption) {
  LetterPaper paper;
  cardSetup setup;
  CFDictionaryPtr d = setup.settings();
  d->Remove("marginOption");
  d->Remove("cardType");
  // The fields change after the save, so what they hold after loading tells the two cases apart:
  // the type keeps its value when its key is absent, while the margin option falls back to 0.
  setup.marginOption = 1;
  setup.cardType = Type::quarterFold;
  setup.settings(d);
  EXPECT_EQ(setup.marginOption, 0);
  EXPECT_EQ(setup.cardType, Type::quarterFold);
}

TEST(CardSetup, AMissingOrMalformedCardSizeStopsTheLoadAfterOrientationAndType) {
  LetterPaper paper;
  cardSetup source;
  source.cardType = Type::fullSheet;
  source.cardOrientation = Orientation::landscape;
  CFDictionaryPtr missing = source.settings();
  missing->Remove("differentCardSize");
  cardSetup setup;
  EXPECT_THROW(setup.settings(missing), framework::NilObjectException);
  // Orientation and type are read before the card size, so they already hold the loaded values
  // when the error comes. The setup is left partly loaded.
  EXPECT_EQ(setup.cardType, Type::fullSheet);
  EXPECT_EQ(setup.cardOrientation, Orientation::landscape);

  CFDictionaryPtr text = source.settings();
  CoreFoundation::Value(text, "differentCardSize") = framework::Variant("5.5 x 8.5");
  // A value of the wrong kind raises a different error from a missing one, so callers can tell the
  // two apart.
  EXPECT_THROW(cardSetup().settings(text), framework::TypeMismatchException);
}

TEST(CardSetup, CloneKeepsTheIdentifierAndOwnsItsPrintInfo) {
  LetterPaper paper;
  cardSetup original;
  original.objectID = 99;
  // The original starts uncentred, so the calculation made by the copy is visible. If both used
  // one print info, centring the copy would centre the original as well.
  original.NSPageSetup = printInfoWith(0, false);
  auto copy = original.Clone().objectAs<cardSetup>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->objectID, 99);
  EXPECT_NE(copy->NSPageSetup->ID(), original.NSPageSetup->ID());
  EXPECT_TRUE(copy->NSPageSetup->horizontallyCentered());  // the copy computed its geometry
  EXPECT_FALSE(original.NSPageSetup->horizontallyCentered());
  expectSize(copy->pageSize, 360, 576);
}

TEST(CardSetup, StyleDataCarriesTypeAndOrientation) {
  LetterPaper paper;
  cardSetup setup;
  setup.cardType = Type::quarterFold;
  setup.cardOrientation = Orientation::square;
  CFDictionaryPtr style = setup.styleData();
  EXPECT_EQ(style->Count(), 2);
  cardSetup other;
  other.styleData(style);
  EXPECT_EQ(other.cardType, Type::quarterFold);
  EXPECT_EQ(other.cardOrientation, Orientation::square);
  // Applying a style computes the geometry at once: the quarter fold of 270 × 360 is cut to 270 ×
  // 270.
  expectSize(other.pageSize, 270, 270);
  EXPECT_THROW(other.styleData(nullptr), framework::NilObjectException);
}

TEST(CardSetupPrintSettings, ALandscapeCentredPrintInfoSurvivesIntoANewSetup) {
  LetterPaper paper;
  cardSetup original;
  original.NSPageSetup = printInfoWith(1, true);
  cardSetup loaded;
  loaded.settings(original.settings());
  EXPECT_FALSE(isShared(loaded));
  EXPECT_TRUE(loaded.NSPageSetup->landscape());
  EXPECT_TRUE(loaded.NSPageSetup->horizontallyCentered());
  EXPECT_TRUE(loaded.NSPageSetup->verticallyCentered());
  // The sides come back exchanged because the orientation is stored with the paper: 612 × 792
  // turned to landscape is 792 × 612.
  expectSize(loaded.NSPageSetup->paperSize(), 792, 612);
}

TEST(CardSetupPrintSettings, AnAppKitArchiveGivesItsPaperWithoutThePrinter) {
  LetterPaper paper;
  cardSetup setup;
  CFDictionaryPtr d = settingsWithPageSetup(setup, appKitArchive("{612, 792}", 0, true));
  cardSetup loaded;
  loaded.settings(d);
  // This has to hold before the size is looked at, since the shared print info has the same 612 ×
  // 792 paper and would pass the next check too.
  ASSERT_FALSE(isShared(loaded));
  expectSize(loaded.NSPageSetup->paperSize(), 612, 792);
  // CFDictionaryGetValue returns null for an absent key, so this shows that the printer named in
  // the archive was not taken over.
  EXPECT_EQ(corefoundation::CFDictionaryGetValue(
                static_cast<corefoundation::CFDictionaryRef>(loaded.NSPageSetup->dictionary()),
                corefoundation::CFStringMakeConstant("NSPrinter")),
            nullptr);
}

TEST(CardSetupPrintSettings, StoredSettingsThatDoNotUnarchiveKeepThePrintInfo) {
  using namespace archivetest;
  // The rows fail at different depths: no data at all, bytes that are no archive, a root of a
  // class that is not accepted, an array that contains itself, and a paper size that is not a
  // number. Each value is released in the loop, so a row serves once.
  struct Row {
    const char* name;
    CFTypeRef value;
  } rows[] = {
      {"a string", str("NSPrintInfo")},
      {"random bytes", bytesOf("\x8f\x01 not an archive \xff")},
      {"an unknown root class",
       handMadeArchive({dict({{"$class", uid(2)}}), classRecord("NSPrinter", {str("NSPrinter"), str("NSObject")})},
                       uid(1))},
      {"cyclic references", handMadeArchive({dict({{"NS.objects", array({uid(1)})}, {"$class", uid(2)}}),
                                             classRecord("NSArray", {str("NSArray"), str("NSObject")})},
                                            uid(1))},
      {"a paper the decoder refuses", appKitArchive("{nan, 0}", 0, false)},
  };
  LetterPaper paper;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cardSetup setup;
    NSPrintInfoPtr own = printInfoWith(1, false);
    setup.NSPageSetup = own;
    CFDictionaryPtr d = settingsWithPageSetup(setup, row.value);
    // The capture starts after the settings were saved, so it counts messages from loading.
    framework::SystemLog::Capture log;
    setup.settings(d);
    // A failed load must leave the very same object in place, not an equal copy and not the shared
    // one.
    EXPECT_EQ(setup.NSPageSetup, own);
    EXPECT_EQ(log.count("cardSetup.setSettings pageSetup not restored"), 1);
  }
}

TEST(CardSetupPrintSettings, ADictionaryNoPrintInfoTakesGivesTheSharedOne) {
  LetterPaper paper;
  cardSetup setup;
  setup.NSPageSetup = printInfoWith(1, false);
  // Unlike the paper in the test above, this archive can be decoded; it is the print info that
  // refuses a negative width. The setup then gives up its own print info for the shared one and
  // does not keep it.
  CFDictionaryPtr d = settingsWithPageSetup(setup, appKitArchive("{-1, 792}", 0, false));
  setup.settings(d);
  EXPECT_TRUE(isShared(setup));
}

TEST(CardSetupPrintSettings, WithoutStoredSettingsThePrintInfoStays) {
  LetterPaper paper;
  cardSetup setup;
  NSPrintInfoPtr own = printInfoWith(0, false);
  setup.NSPageSetup = own;
  CFDictionaryPtr d = setup.settings();
  d->Remove("NSPageSetup");
  setup.settings(d);
  // An absent key is no failure: the setup keeps its own print info and does not go back to the
  // shared one.
  EXPECT_EQ(setup.NSPageSetup, own);
}

TEST(CardSetupPrintSettings, APrintInfoThatDoesNotArchiveIsLeftOutOfTheSave) {
  LetterPaper paper;
  cardSetup setup;
  setup.NSPageSetup = printInfoWith(0, false);
  // a value the keyed archiver refuses: a print info inside the attributes
  corefoundation::CFDictionarySetValue(
      static_cast<corefoundation::CFMutableDictionaryRef>(setup.NSPageSetup->dictionary()),
      corefoundation::CFStringMakeConstant("NSSelf"), native::NSPrintInfo::shared());
  framework::SystemLog::Capture log;
  CFDictionaryPtr d = setup.settings();
  // One part that cannot be archived does not stop the save. Its key is left out and logged, and
  // the other settings are still written. Loading such a dictionary keeps the print info the setup
  // has.
  EXPECT_FALSE(d->HasKey("NSPageSetup"));
  EXPECT_TRUE(d->HasKey("marginOption"));
  EXPECT_EQ(log.count("cardSetup.getSettings pageSetup storing failed"), 1);
  EXPECT_EQ(log.count("cardSetup.getSettings pagesetup stored"), 0);
}

TEST(CardSetupPrintSettings, NoPrintInfoRaisesOnSaveAndCalculation) {
  LetterPaper paper;
  cardSetup setup;
  setup.NSPageSetup = nullptr;
  // A missing print info is treated more strictly than one that cannot be archived: the whole save
  // raises an error and does not just leave the key out.
  EXPECT_THROW(setup.settings(), framework::NilObjectException);
  EXPECT_THROW(setup.calcPages(), framework::NilObjectException);
}
