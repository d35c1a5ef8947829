/*
 * Works out how large one page of a card is from the print settings, the card type, the
 * orientation and the margin option, and saves and loads these choices. calcPages takes paper and
 * imageable area from the print info, settles margin and print size, and passes the sheet to
 * computePageSize, which divides it by the fold and then turns it. These results are stale after
 * an input changes until calcPages runs again; setSettings does not run it, so its callers must.
 * The print info travels inside the settings as an archive, and when archiving or unarchiving it
 * fails, that is logged and the other settings carry on.
 */
#include "model/cardSetup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/runtime/Registry.h"

namespace {

constexpr const char* kCardOrientation = "cardOrientation";
constexpr const char* kCardType = "cardType";
constexpr const char* kDifferentCardSize = "differentCardSize";
constexpr const char* kDifferentCardSizeIsPaperSize = "differentCardSizeIsPaperSize";
constexpr const char* kDifferentCardSizeToFitEnvelope = "differentCardSizeToFitEnvelope";
constexpr const char* kDifferentCustomCardSize = "differentCustomCardSize";
constexpr const char* kUseDifferentCardSize = "useDifferentCardSize";
constexpr const char* kPageSetup = "NSPageSetup";
constexpr const char* kMarginOption = "marginOption";

constexpr float kDifferentCardWidth = 5.5f;
constexpr float kDifferentCardHeight = 8.5f;

int32_t integerSetting(const CFDictionaryPtr& d, const char* key, int32_t current) {
  return CoreFoundation::Value(d, key, framework::Variant(current)).int32Value();
}

// A saved number read as an enumeration; any number is kept.
template <class Option>
Option optionSetting(const CFDictionaryPtr& d, const char* key, Option current) {
  // computePageSize and printablePageCount meet a number outside the known options in their
  // default branches.
  return static_cast<Option>(integerSetting(d, key, static_cast<int32_t>(current)));
}

template <class Option>
framework::Variant savedNumber(Option option) {
  return framework::Variant(static_cast<int32_t>(option));
}

bool booleanSetting(const CFDictionaryPtr& d, const char* key, bool current) {
  return CoreFoundation::Value(d, key, framework::Variant(current)).booleanValue();
}

// Why the stored print settings cannot be used, "" when they can: `root`
// receives the unarchived attribute dictionary.
std::string unarchivePageSetup(native::Object* data, native::Object*& root) {
  // Cleared first, so an early return leaves no stale pointer with the caller.
  root = nullptr;
  if (!data || !native::isKindOfClassNamed(data, "NSData")) return "the value is no data";
  try {
    root = Mervane2015::NSUnarchiveObjectWithData(data);
  } catch (const framework::ObjCException& e) {
    return std::string("the archive is damaged: ") + e.what();
  }
  if (!root) return "the archive holds nothing that can be read";
  // A readable archive may hold any kind of object, and the print info is to be built from a
  // dictionary.
  if (!native::isKindOfClassNamed(root, "NSDictionary")) return "the archive holds no dictionary";
  return "";
}

}  // namespace

cardSetup::cardSetup() : serializableObject(noIdentifier) {
  NSPageSetup = NSPrintInfo::sharedPrintInfo();
  cardType = cardTypeOption::halfFold;
  differentCardSize = CoreGraphics::makeSize(kDifferentCardWidth, kDifferentCardHeight);
  differentCustomCardSize = CoreGraphics::makeSize(kDifferentCardWidth, kDifferentCardHeight);
  // Last, because it reads the print info and card type set above.
  calcPages();
}

NSPrintInfo& cardSetup::printInfo() const {
  if (!NSPageSetup) throw framework::NilObjectException("cardSetup has no print info");
  return *NSPageSetup;
}

void cardSetup::calcPages() {
  NSPrintInfo& info = printInfo();
  const Mervane2015::TQRect64 bounds = info.imageablePageBounds();
  const Mervane2015::TQSize64 paper = info.paperSize();
  // The origin is the sheet's lower left corner, so right and top are what the area leaves over.
  // Paper of 612 by 792 with an area of 576 by 738 at (18, 36) has margins of 18 left, 36 bottom,
  // 18 right and 18 top. The thickest, 36, gives a print size of 540 by 720; the thinnest, 18,
  // gives 576 by 756.
  const double left = bounds.origin.x;
  const double bottom = bounds.origin.y;
  const double right = paper.width - (bounds.origin.x + bounds.size.width);
  const double top = paper.height - (bounds.origin.y + bounds.size.height);
  if (marginOption == thickestPrinterMargin)
    margin = std::max({left, bottom, right, top});
  else if (marginOption == thinnestPrinterMargin)
    margin = std::min({left, bottom, right, top});

  const bool centred = marginOption != imageableArea;
  if (centred) {
    printSize = Mervane2015::NSMakeSize(paper.width - 2 * margin, paper.height - 2 * margin);
  } else {
    // The printer's own margins may be uneven, so the area is taken as it lies and centring is
    // switched off. With margin 0 the fold formulas leave no gap between the panels.
    printSize = bounds.size;
    margin = 0;
  }
  // Written into the print info itself, so other holders of the same object see the change.
  info.verticallyCentered(centred);
  info.horizontallyCentered(centred);

  // computePageSize expects the upright sheet: a landscape print size of 720 by 540 is passed as
  // 540 by 720 and gives the same page as portrait paper.
  if (info.landscape())
    computePageSize(printSize.height, printSize.width);
  else
    computePageSize(printSize.width, printSize.height);
}

void cardSetup::computePageSize(double sheetWidth, double sheetHeight) {
  const double m = margin;
  // The sheet comes without its outer margins, so the formulas only take off those at the folds.
  // With 540 by 720 and m = 36, a half fold gives 324 by 540, a quarter fold 234 by 324 and a
  // tri-fold (720 - 144) / 3 = 192 by 540. Check for the half fold: half of the 792 paper is 396,
  // less 36 on both sides is 324.
  switch (cardType) {
    case cardTypeOption::fullSheet: pageSize = Mervane2015::NSMakeSize(sheetWidth, sheetHeight); break;
    case cardTypeOption::halfFold: pageSize = Mervane2015::NSMakeSize(sheetHeight * 0.5 - m, sheetWidth); break;
    case cardTypeOption::quarterFold:
      pageSize = Mervane2015::NSMakeSize(sheetWidth * 0.5 - m, sheetHeight * 0.5 - m);
      break;
    case cardTypeOption::triFold: pageSize = Mervane2015::NSMakeSize((sheetHeight - 4 * m) / 3, sheetWidth); break;
    default: break;  // keeps the previous page size
  }
  // Applied to the folded page: 324 by 540 becomes 324 by 324 when square and 540 by 324 in
  // landscape. Landscape swaps without asking which side is longer.
  if (cardOrientation == orientationOption::square) {
    const double side = std::min(pageSize.width, pageSize.height);
    pageSize = Mervane2015::NSMakeSize(side, side);
  } else if (cardOrientation == orientationOption::landscape) {
    std::swap(pageSize.width, pageSize.height);
  }
}

// A card type outside the four gives 0, so callers cannot count on at least one page.
int32_t cardSetup::printablePageCount() const {
  switch (cardType) {
    case cardTypeOption::fullSheet:
    case cardTypeOption::halfFold: return 2;
    case cardTypeOption::quarterFold:
    case cardTypeOption::triFold: return 1;
    default: return 0;
  }
}

CFDictionaryPtr cardSetup::styleData() const {
  auto d = std::make_shared<CFDictionary>();
  // Only type and orientation travel with a style; margin option and print settings stay those of
  // the receiving setup, so the same style can give another page size there.
  CoreFoundation::Value(d, kCardType) = savedNumber(cardType);
  CoreFoundation::Value(d, kCardOrientation) = savedNumber(cardOrientation);
  return d;
}

void cardSetup::styleData(const CFDictionaryPtr& style) {
  if (!style) throw framework::NilObjectException("cardSetup.styleData the style data is nil");
  // A missing key keeps the present value, so a style may carry just one of the two.
  cardType = optionSetting(style, kCardType, cardType);
  cardOrientation = optionSetting(style, kCardOrientation, cardOrientation);
  calcPages();
}

CFDictionaryPtr cardSetup::getSettings() {
  // Called for its check alone: a setup without print info raises before anything is gathered.
  printInfo();
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, kCardOrientation) = savedNumber(cardOrientation);
  CoreFoundation::Value(d, kCardType) = savedNumber(cardType);
  CoreFoundation::Value(d, kDifferentCardSize) = framework::Variant(CoreGraphics::asCFArray(differentCardSize));
  CoreFoundation::Value(d, kDifferentCardSizeIsPaperSize) = framework::Variant(differentCardSizeIsPaperSize);
  CoreFoundation::Value(d, kDifferentCardSizeToFitEnvelope) = framework::Variant(differentCardSizeToFitEnvelope);
  CoreFoundation::Value(d, kDifferentCustomCardSize) =
      framework::Variant(CoreGraphics::asCFArray(differentCustomCardSize));
  CoreFoundation::Value(d, kUseDifferentCardSize) = framework::Variant(useDifferentCardSize);
  storePageSetup(d);
  CoreFoundation::Value(d, kMarginOption) = framework::Variant(marginOption);
  return d;
}

void cardSetup::storePageSetup(const CFDictionaryPtr& d) const {
  native::Object* data = nullptr;
  // Whether and where a print is written to a file is no part of the card.
  auto* stored = dynamic_cast<corefoundation::DictionaryObject*>(printInfo().dictionary());
  // The owner releases the attributes on each way out, the early returns included.
  native::Owned<native::Object> attributes(stored ? native::printInfoAttributesForArchiving(stored) : nullptr);
  try {
    data = Mervane2015::NSArchiveDataWithRootObject(attributes.get());
  } catch (const framework::ObjCException& e) {
    framework::SystemLog::log("cardSetup.getSettings pageSetup storing failed");
    framework::SystemLog::log(std::string("cardSetup.getSettings the archiver refused the print settings: ") +
                              e.what());
    // The settings are then saved without this key, and setSettings skips the restore when it is
    // absent.
    return;
  }
  if (!data) {
    framework::SystemLog::log("cardSetup.getSettings pageSetup storing failed");
    return;
  }
  Mervane2015::setValueForKey(d->Handle(), framework::Variant(static_cast<void*>(data)), kPageSetup);
  framework::SystemLog::log("cardSetup.getSettings pagesetup stored");
}

void cardSetup::setSettings(const CFDictionaryPtr& d) {
  cardOrientation = optionSetting(d, kCardOrientation, cardOrientation);
  cardType = optionSetting(d, kCardType, cardType);
  // The two sizes have no present value to fall back on, unlike the flags and the numbers for type
  // and orientation.
  differentCardSize = CoreGraphics::sizeSetting(d, kDifferentCardSize);
  differentCardSizeIsPaperSize = booleanSetting(d, kDifferentCardSizeIsPaperSize, differentCardSizeIsPaperSize);
  differentCardSizeToFitEnvelope = booleanSetting(d, kDifferentCardSizeToFitEnvelope, differentCardSizeToFitEnvelope);
  differentCustomCardSize = CoreGraphics::sizeSetting(d, kDifferentCustomCardSize);
  useDifferentCardSize = booleanSetting(d, kUseDifferentCardSize, useDifferentCardSize);
  if (d->HasKey(kPageSetup)) restorePageSetup(d);
  // Must follow the restore, which can leave no print info behind.
  if (!NSPageSetup) NSPageSetup = NSPrintInfo::sharedPrintInfo();
  // A missing key reads as the thinnest margin, not as the present option.
  marginOption = integerSetting(d, kMarginOption, thinnestPrinterMargin);
}

void cardSetup::restorePageSetup(const CFDictionaryPtr& d) {
  native::Object* attributes = nullptr;
  const std::string reason = unarchivePageSetup(Mervane2015::valueForKey(d->Handle(), kPageSetup), attributes);
  if (!reason.empty()) {
    framework::SystemLog::log("cardSetup.setSettings pageSetup not restored");
    framework::SystemLog::log("cardSetup.setSettings the stored print settings are unusable: " + reason);
    // The print info in use before the load stays.
    return;
  }
  // nil when no print info takes the dictionary: the shared one follows.
  NSPageSetup = NSPrintInfo::initWithDictionary(attributes);
}

framework::Variant cardSetup::makeClone() {
  auto copy = std::make_shared<cardSetup>();
  // Copying by way of the settings gives the clone a print info built from the archive. If that
  // could not be stored, it keeps the shared one its constructor took.
  copy->settings(settings());
  // The geometry is not part of the settings, so the clone computes its own.
  copy->calcPages();
  return framework::Variant(copy);
}
