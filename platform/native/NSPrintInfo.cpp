/*
 * Keeps the settings of a print job in a Core Foundation dictionary and answers questions about
 * paper, margins, pagination and destination from it. Getters read the dictionary anew at each
 * call and setters replace entries in it, so a change made directly in the dictionary shows up
 * too. The shared object is made on first use from the default printer's paper, and new objects
 * start as copies of it. Page bounds combine the stored paper and orientation with printer
 * margins, which are cached because asking the print system is slow. Saving to a file needs an
 * explicit request through setJobDisposition().
 */
#include "platform/native/NSPrintInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/CurrentLocale.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/KeyedArchive.h"
#include "platform/native/NSPrinter.h"
#include "platform/native/NSValue.h"

namespace native {

using namespace corefoundation;

namespace {

// The result is a constant string, so callers pass it straight on and do not release it.
CFStringRef key(const char* name) { return CFStringMakeConstant(name); }

// The type callbacks make the dictionary retain its keys and values. The caller owns the new
// dictionary and has to release it or hand it over.
CFMutableDictionaryRef newAttributes() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// Stores an object made for the call and lets go of the call's reference.
void setOwned(CFMutableDictionaryRef attributes, const char* name, Object* value) {
  // The dictionary takes its own reference here, so after the release below it is the value's only
  // owner. Pass only objects the caller owns; a borrowed or constant one would lose a reference
  // that isn't its own.
  CFDictionarySetValue(attributes, key(name), value);
  value->release();
}

void setPaperSize(CFMutableDictionaryRef attributes, NSSize32 size) {
  setOwned(attributes, kNSPaperSizeKey, new NSValue(Structure::of(kNSSizeType, size)));
}

void setInteger(CFMutableDictionaryRef attributes, const char* name, int32_t value) {
  setOwned(attributes, name, CFNumberCreate(nullptr, kCFNumberSInt32Type, &value));
}

void setFloat(CFMutableDictionaryRef attributes, const char* name, float value) {
  setOwned(attributes, name, CFNumberCreate(nullptr, kCFNumberFloat32Type, &value));
}

// The keys that say whether and where a print is written to a file.
constexpr const char* kJobKeys[] = {kNSJobDispositionKey, kNSPrintJobSavingURLKey};

void removeJobKeys(CFMutableDictionaryRef attributes) {
  for (const char* name : kJobKeys) CFDictionaryRemoveValue(attributes, key(name));
}

// ----------------------------------------------------------- the margins

double toPoints(double value, QPageLayout::Unit unit) {
  // An inch is 72 points or 25.4 mm, so a margin of 4.2 mm comes to about 11.9 points. Didot and
  // cicero go through millimetres, at 0.375 mm and 4.5 mm each.
  switch (unit) {
    case QPageLayout::Millimeter: return value * 72.0 / 25.4;
    case QPageLayout::Inch: return value * 72.0;
    case QPageLayout::Pica: return value * 12.0;
    case QPageLayout::Didot: return value * 72.0 / 25.4 * 0.375;
    case QPageLayout::Cicero: return value * 72.0 / 25.4 * 4.5;
    case QPageLayout::Point:
    default: return value;
  }
}

// Also false when there is no application object at all, since the cast of null gives null. The
// printer queries below are made only when this holds.
bool guiApplicationRuns() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The print system's default printer, asked again once the last answer is
// a second old: asking opens a connection to the print service, which every
// new card's page bounds would otherwise pay.
QString defaultPrinterName() {
  using Clock = std::chrono::steady_clock;
  static QString name;
  static Clock::time_point askedAt;
  // A flag of its own is needed because an empty name is a valid answer (no default printer) and
  // is kept for the second like any other.
  static bool asked = false;
  // The steady clock does not jump when the system time is changed, so the age of the answer can
  // be relied on.
  const Clock::time_point now = Clock::now();
  if (!asked || now - askedAt >= std::chrono::seconds(1)) {
    name = QPrinterInfo::defaultPrinterName();
    askedAt = now;
    asked = true;
  }
  return name;
}

// Expects the paper in portrait form; the margins it gives belong to the upright sheet, and
// imageablePageBounds() turns them for landscape. Without a GUI application or a default printer
// it gives default-constructed margins and caches nothing.
PrinterMargins defaultPrinterMargins(NSSize32 paper) {
  if (!guiApplicationRuns()) return PrinterMargins();
  QString printerName = defaultPrinterName();
  if (printerName.isEmpty()) return PrinterMargins();
  // Asking the print system is slow: one answer per printer and paper.
  using CacheKey = std::pair<std::string, std::pair<float, float>>;
  static std::map<CacheKey, PrinterMargins> cache;
  // The printer's name is part of the key, so a change of default printer leads to a new question
  // instead of the old printer's margins.
  CacheKey cacheKey{printerName.toStdString(), {paper.width, paper.height}};
  auto found = cache.find(cacheKey);
  if (found != cache.end()) return found->second;
  PrinterMargins margins;
  QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (!info.isNull()) {
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    // The size is given in points to match the paper's unit; the layout may answer in another
    // unit, which is why each margin goes through toPoints().
    printer.setPageSize(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point));
    QPageLayout layout = printer.pageLayout();
    QMarginsF minimum = layout.minimumMargins();
    // The order is left, bottom, right, top, not Qt's left, top, right, bottom. The rotation in
    // imageablePageBounds() counts on it.
    margins = {toPoints(minimum.left(), layout.units()), toPoints(minimum.bottom(), layout.units()),
               toPoints(minimum.right(), layout.units()), toPoints(minimum.top(), layout.units())};
  }
  // Entries stay for the life of the process. A printer whose details could not be found is
  // remembered too, with default-constructed margins.
  cache.emplace(cacheKey, margins);
  return margins;
}

// Holds the replacement for the print system's margins. While it is empty, marginsFor() asks the
// default printer.
PrinterMarginSource& marginSource() {
  static PrinterMarginSource source;
  return source;
}

PrinterMargins marginsFor(NSSize32 portraitPaper) {
  const PrinterMarginSource& source = marginSource();
  return source ? source(portraitPaper) : defaultPrinterMargins(portraitPaper);
}

// ---------------------------------------------------- the shared paper

struct Paper {
  NSSize32 size;
  std::string name;
};

Paper paperOf(const QPageSize& pageSize) {
  // sizePoints() rounds to whole points, so A4 becomes 595 x 842 and Letter 612 x 792. Only these
  // two get the names written here; other sizes carry Qt's own key.
  QSize points = pageSize.sizePoints();
  std::string name = pageSize.id() == QPageSize::Letter ? "na-letter"
                     : pageSize.id() == QPageSize::A4   ? "iso-a4"
                                                        : pageSize.key().toStdString();
  return {NSSize32{float(points.width()), float(points.height())}, name};
}

// Takes the default printer's paper if it has a usable one. Otherwise the locale decides: A4 where
// measures are metric, Letter elsewhere.
Paper defaultPaper() {
  if (guiApplicationRuns()) {
    QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
      QPageSize pageSize = printer.defaultPageSize();
      if (pageSize.isValid() && !pageSize.sizePoints().isEmpty()) return paperOf(pageSize);
    }
  }
  return paperOf(QPageSize(framework::usesMetricMeasures() ? QPageSize::A4 : QPageSize::Letter));
}

CFMutableDictionaryRef sharedAttributes() {
  Paper paper = defaultPaper();
  CFMutableDictionaryRef attributes = newAttributes();
  setPaperSize(attributes, paper.size);
  setInteger(attributes, kNSOrientationKey, 0);
  // The boolean constants are not made for this call, so they are stored directly; setOwned()
  // would release a reference nobody here holds.
  CFDictionarySetValue(attributes, key(kNSHorizontallyCenteredKey), kCFBooleanFalse());
  CFDictionarySetValue(attributes, key(kNSVerticallyCenteredKey), kCFBooleanFalse());
  setOwned(attributes, kNSPaperNameKey, CFStringCreateWithUTF8(paper.name));
  return attributes;
}

// ------------------------------------------------------------ checking

bool readSize(CFTypeRef value, NSSize32& size) {
  // The type name is compared before reading because an NSValue can box other structures. A null
  // value fails the cast and gives false.
  auto* box = dynamic_cast<const NSValue*>(value);
  return box && box->structure().typeName == kNSSizeType && box->structure().read(size);
}

bool acceptablePaper(CFTypeRef value) {
  NSSize32 size;
  if (!readSize(value, size)) return false;
  auto acceptable = [](float side) {
    // Infinity and NaN are turned away by isfinite(), and a side of 0 is no paper. The upper limit
    // itself is still allowed.
    return std::isfinite(side) && side > 0 && double(side) <= kNSPrintInfoMaximumPaperSide;
  };
  return acceptable(size.width) && acceptable(size.height);
}

bool acceptableOrientation(CFTypeRef value) {
  auto* number = cf_cast<NumberObject>(value);
  if (!number) return false;
  // A number may be stored as a float, so 1.0 is as good as 1. A value such as 0.5 is refused
  // here, before orientation() could cut it to 0.
  if (number->isFloat()) return number->realValue() == 0 || number->realValue() == 1;
  return number->integerValue() == 0 || number->integerValue() == 1;
}

// The keyed archiver takes the value (the print settings must always save).
bool archivable(CFTypeRef value) {
  try {
    CFRelease(keyedArchiveCreateData(value));
    return true;
  } catch (const NativeException&) {
    return false;
  }
}

// A mutable copy of the entries whose values the keyed archiver takes.
CFMutableDictionaryRef archivableCopy(CFDictionaryRef dictionary) {
  CFMutableDictionaryRef copy = newAttributes();
  // Entries that can't be archived are left out silently. If the paper size or orientation is
  // among them, initWithDictionary() fills it in from the shared object.
  dictionary->forEach([copy](CFTypeRef k, CFTypeRef value) {
    if (archivable(value)) CFDictionarySetValue(copy, k, value);
  });
  return copy;
}

// A missing argument becomes an empty Value, so the message handlers need not check the argument
// count.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

}  // namespace

// Returns the source that was in place, so a caller can put it back afterwards. An empty source
// brings back the default printer's margins.
PrinterMarginSource setPrinterMarginSource(PrinterMarginSource source) {
  return std::exchange(marginSource(), std::move(source));
}

// Takes over the caller's reference without retaining; the destructor gives it up. Callers
// therefore pass a dictionary they have just created or copied.
NSPrintInfo::NSPrintInfo(CFMutableDictionaryRef attributes) : Object(&classRecord()), attributes_(attributes) {}

NSPrintInfo::~NSPrintInfo() {
  if (attributes_) CFRelease(attributes_);
  if (printSettings_) CFRelease(printSettings_);
}

ClassRecord& NSPrintInfo::classRecord() {
  static ClassRecord record{"NSPrintInfo"};
  return record;
}

namespace {

NSPrintInfo*& sharedSlot() {
  static NSPrintInfo* shared = nullptr;  // one reference, given up only when another takes its place
  return shared;
}

}  // namespace

// The caller gets a borrowed reference and must retain the object to keep it beyond a later
// setShared().
NSPrintInfo* NSPrintInfo::shared() {
  NSPrintInfo*& shared = sharedSlot();
  if (!shared) shared = new NSPrintInfo(sharedAttributes());
  return shared;
}

void NSPrintInfo::setShared(NSPrintInfo* info) {
  if (!info) return;
  NSPrintInfo*& shared = sharedSlot();
  // Retain comes before release, so setting the object that is already shared does not destroy it.
  info->retain();
  if (shared) shared->release();
  shared = info;
}

// All work is done on a copy and attributes_ is swapped only at the end, so a failure leaves the
// object as it was. Nil means a copy of the shared settings.
bool NSPrintInfo::initWithDictionary(CFDictionaryRef dictionary) {
  CFMutableDictionaryRef source = shared()->dictionary();
  CFMutableDictionaryRef copy =
      dictionary ? archivableCopy(dictionary) : CFDictionaryCreateMutableCopy(nullptr, 0, source);
  // The checks below need both entries, so a partial dictionary is completed. One with only
  // orientation 1, over a shared A4 sheet of 595 x 842, gets that size, and paperSize() then
  // answers 842 x 595.
  for (const char* name : {kNSPaperSizeKey, kNSOrientationKey}) {
    if (!CFDictionaryContainsKey(copy, key(name)) && CFDictionaryContainsKey(source, key(name)))
      CFDictionarySetValue(copy, key(name), CFDictionaryGetValue(source, key(name)));
  }
  // A dictionary, given or shared, can't bring a file destination along: after this
  // jobDisposition() falls back to spooling until one is set.
  removeJobKeys(copy);
  if (!acceptablePaper(CFDictionaryGetValue(copy, key(kNSPaperSizeKey))) ||
      !acceptableOrientation(CFDictionaryGetValue(copy, key(kNSOrientationKey)))) {
    CFRelease(copy);
    return false;
  }
  CFRelease(attributes_);
  attributes_ = copy;
  // Cleared together with the job keys; an earlier request to save belonged to the attributes just
  // replaced.
  saveJobAsked_ = false;
  return true;
}

int32_t NSPrintInfo::orientation() const {
  auto* number = cf_cast<NumberObject>(CFDictionaryGetValue(attributes_, key(kNSOrientationKey)));
  if (!number) return 0;
  // The dictionary may hold anything by now, as neither the setter nor a direct change checks the
  // value. A fraction is cut towards zero.
  return number->isFloat() ? int32_t(number->realValue()) : int32_t(number->integerValue());
}

void NSPrintInfo::setOrientation(int32_t orientation) { setInteger(attributes_, kNSOrientationKey, orientation); }

NSSize32 NSPrintInfo::portraitPaper() const {
  NSSize32 size;
  if (!readSize(CFDictionaryGetValue(attributes_, key(kNSPaperSizeKey)), size)) return NSSize32{};
  // The shorter side is taken as the width, whichever way round the size was stored. 842 x 595 and
  // 595 x 842 both give 595 x 842, so the orientation entry alone decides how the sheet lies.
  return NSSize32{std::min(size.width, size.height), std::max(size.width, size.height)};
}

NSSize32 NSPrintInfo::paperSize() const {
  NSSize32 portrait = portraitPaper();
  return orientation() == 1 ? NSSize32{portrait.height, portrait.width} : portrait;
}

NSRect32 NSPrintInfo::imageablePageBounds() const {
  NSSize32 portrait = portraitPaper();
  // Written as a negated test so that NaN ends here too, along with a missing or zero paper size.
  if (!(portrait.width > 0 && portrait.height > 0)) return NSRect32{};
  PrinterMargins m = marginsFor(portrait);
  // The sheet is turned a quarter to the left: top becomes left, left becomes bottom, bottom
  // becomes right, right becomes top. Portrait margins of left 10, bottom 40, right 12 and top 20
  // become left 20, bottom 10, right 40 and top 12. On 842 x 595 that leaves a rectangle at (20,
  // 10) of 782 x 573.
  if (orientation() == 1) m = PrinterMargins{m.top, m.left, m.bottom, m.right};
  NSSize32 paper = paperSize();
  // Margins wider than the paper give an empty side, not a negative one.
  double width = std::max(0.0, double(paper.width) - m.left - m.right);
  double height = std::max(0.0, double(paper.height) - m.bottom - m.top);
  return NSRect32{float(m.left), float(m.bottom), float(width), float(height)};
}

// Takes numbers as well as booleans, with any nonzero number as true. A missing entry or another
// type is false.
bool NSPrintInfo::flag(const char* name) const {
  CFTypeRef value = CFDictionaryGetValue(attributes_, key(name));
  if (auto* number = cf_cast<NumberObject>(value))
    return number->isFloat() ? number->realValue() != 0 : number->integerValue() != 0;
  auto* boolean = cf_cast<BooleanObject>(value);
  return boolean && boolean->value();
}

void NSPrintInfo::setFlag(const char* name, bool on) {
  CFDictionarySetValue(attributes_, key(name), on ? kCFBooleanTrue() : kCFBooleanFalse());
}

bool NSPrintInfo::horizontallyCentered() const { return flag(kNSHorizontallyCenteredKey); }
void NSPrintInfo::setHorizontallyCentered(bool centered) { setFlag(kNSHorizontallyCenteredKey, centered); }
bool NSPrintInfo::verticallyCentered() const { return flag(kNSVerticallyCenteredKey); }
void NSPrintInfo::setVerticallyCentered(bool centered) { setFlag(kNSVerticallyCenteredKey, centered); }

float NSPrintInfo::margin(const char* name) const {
  auto* number = cf_cast<NumberObject>(CFDictionaryGetValue(attributes_, key(name)));
  if (number) return number->isFloat() ? float(number->realValue()) : float(number->integerValue());
  // Turned into std::string so that the text is compared, not the pointers. The defaults apply
  // only when no number is stored, so a margin of 0 stays 0.
  const bool sides = std::string(name) == kNSLeftMarginKey || std::string(name) == kNSRightMarginKey;
  return sides ? 72.0f : 90.0f;
}

void NSPrintInfo::setMargin(const char* name, float value) { setFloat(attributes_, name, value); }

// Here `absent` stands for a missing entry and for one that is neither number nor boolean. A
// stored true reads as 1.
int32_t NSPrintInfo::integer(const char* name, int32_t absent) const {
  auto* number = cf_cast<NumberObject>(CFDictionaryGetValue(attributes_, key(name)));
  if (!number) {
    auto* boolean = cf_cast<BooleanObject>(CFDictionaryGetValue(attributes_, key(name)));
    return boolean ? int32_t(boolean->value()) : absent;
  }
  return number->isFloat() ? int32_t(number->realValue()) : int32_t(number->integerValue());
}

int32_t NSPrintInfo::pagination(const char* name) const {
  // Without an entry, pages are clipped across but broken automatically down the sheet.
  return integer(name, std::string(name) == kNSHorizontalPaginationKey ? NSClipPagination : NSAutoPagination);
}

void NSPrintInfo::setPagination(const char* name, int32_t mode) { setInteger(attributes_, name, mode); }

float NSPrintInfo::scalingFactor() const {
  auto* number = cf_cast<NumberObject>(CFDictionaryGetValue(attributes_, key(kNSScalingFactorKey)));
  // No entry means natural size. The factor is not checked on the way in or out, so callers have
  // to expect 0 or negative values.
  if (!number) return 1.0f;
  return number->isFloat() ? float(number->realValue()) : float(number->integerValue());
}

void NSPrintInfo::setScalingFactor(float factor) { setFloat(attributes_, kNSScalingFactorKey, factor); }

std::string NSPrintInfo::localizedPaperName() const {
  NSSize32 portrait = portraitPaper();
  if (!(portrait.width > 0 && portrait.height > 0)) return "";
  // The fuzzy match lets a size that is slightly off, for example through rounding to whole
  // points, still find its standard name. Portrait sides are used, so turning the page does not
  // change the name.
  QPageSize size(QSizeF(portrait.width, portrait.height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  return size.name().toStdString();
}

namespace {

// A missing entry and one that is no string both give an empty result, which the callers take as
// "not set".
std::string stringUnder(CFDictionaryRef attributes, const char* name) {
  auto* string = cf_cast<StringObject>(CFDictionaryGetValue(attributes, key(name)));
  return string ? string->utf8() : std::string();
}

}  // namespace

std::string NSPrintInfo::printerName() const { return stringUnder(attributes_, kNSPrinterNameKey); }

void NSPrintInfo::setPrinterName(const std::string& name) {
  // An empty name removes the entry, so printerName() is empty again, the same as if none had been
  // set.
  if (name.empty())
    CFDictionaryRemoveValue(attributes_, key(kNSPrinterNameKey));
  else
    setOwned(attributes_, kNSPrinterNameKey, CFStringCreateWithUTF8(name));
}

std::string NSPrintInfo::jobDisposition() const {
  std::string disposition = stringUnder(attributes_, kNSJobDispositionKey);
  return disposition.empty() ? kNSPrintSpoolJob : disposition;
}

void NSPrintInfo::setJobDisposition(const std::string& disposition) {
  setOwned(attributes_, kNSJobDispositionKey, CFStringCreateWithUTF8(disposition));
  // Recorded apart from the dictionary, so honouredSavePath() can tell a request made through this
  // method from an entry that merely stands in the dictionary. Any other disposition withdraws the
  // request.
  saveJobAsked_ = disposition == kNSPrintSaveJob;
}

std::string NSPrintInfo::honouredSavePath() const {
  // Both must agree. Writing the save disposition straight into the dictionary is not enough, and
  // changing it there to something else after a request stops the saving as well.
  if (!saveJobAsked_ || jobDisposition() != kNSPrintSaveJob) return "";
  auto* url =
      const_cast<Object*>(static_cast<const Object*>(CFDictionaryGetValue(attributes_, key(kNSPrintJobSavingURLKey))));
  return filePathOfURL(Value(url));
}

CFMutableDictionaryRef NSPrintInfo::printSettings() {
  // Made at first use, so callers never see null. The reference stays with this object, and
  // changes to the dictionary are changes to its settings.
  if (!printSettings_) printSettings_ = newAttributes();
  return printSettings_;
}

namespace {

constexpr const char* kSidesKey = "sides";
const struct {
  TwoSided setting;
  const char* name;
} kSides[] = {{TwoSided::Off, "one-sided"},
              {TwoSided::LongEdge, "two-sided-long-edge"},
              {TwoSided::ShortEdge, "two-sided-short-edge"}};

}  // namespace

TwoSided NSPrintInfo::twoSided() {
  const std::string name = stringUnder(printSettings(), kSidesKey);
  // An unknown or missing name counts as one-sided. Reading may create the settings dictionary,
  // which is why this method is not const.
  for (const auto& sides : kSides)
    if (name == sides.name) return sides.setting;
  return TwoSided::Off;
}

void NSPrintInfo::setTwoSided(TwoSided setting) {
  // Stores the name from the table, the same text twoSided() looks up. A setting that is not in
  // the table writes nothing.
  for (const auto& sides : kSides)
    if (sides.setting == setting) setOwned(printSettings(), kSidesKey, CFStringCreateWithUTF8(sides.name));
}

// The job keys are dropped from the copy only, so the live object keeps its destination while the
// archive has none. The caller owns the copy.
CFMutableDictionaryRef printInfoAttributesForArchiving(CFDictionaryRef attributes) {
  CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, attributes);
  removeJobKeys(copy);
  return copy;
}

void registerPrintInfoClass() {
  static bool registered = false;
  if (registered) return;
  // Set before the registrations below, so a call that comes back here meanwhile returns at once.
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerPrinterClass();
  ClassRecord* cls = registerClass(NSPrintInfo::classRecord(), "NSObject", [] {
    // A new object gets its own copy of the shared entries and is usable without
    // initWithDictionary:. Setters replace entries in that copy and leave the shared object alone.
    return new NSPrintInfo(CFDictionaryCreateMutableCopy(nullptr, 0, NSPrintInfo::shared()->dictionary()));
  });
  addClassMethod(cls, "sharedPrintInfo", "@#:", [](ClassRecord*) { return NSPrintInfo::shared(); });
  addInstanceMethod(cls, "initWithDictionary:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* printInfo = self.objectAs<NSPrintInfo>();
    if (!printInfo) detail::raiseWrongReceiver(cmd, self);
    Value given = argument(args, 0);
    // The dictionary may arrive as a plain pointer or as an object; both lead to the same type
    // check below. Nil passes and means the shared settings.
    CFTypeRef object = given.tag() == Value::Tag::Pointer ? static_cast<Object*>(given.pointerValue()) : given.object();
    auto* dictionary = cf_cast<DictionaryObject>(object);
    if (object && !dictionary)
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSPrintInfo " + selectorName(cmd) + "]: the argument is no dictionary");
    if (printInfo->initWithDictionary(dictionary)) return printInfo;
    printInfo->release();  // an initialiser that fails gives up the object it was sent to
    return Value();
  });
  // Hands out the live dictionary, not a copy. Changes made through it skip the checks of
  // initWithDictionary:, so the getters cope with missing or mistyped entries themselves.
  addInstanceMethod(cls, "dictionary", "@@:", [](NSPrintInfo* self) -> Object* { return self->dictionary(); });
  addInstanceMethod(cls, "paperSize",
                    "{NSSize=ff}@:", [](NSPrintInfo* self) { return Structure::of(kNSSizeType, self->paperSize()); });
  addInstanceMethod(cls, "imageablePageBounds", "{NSRect=ffff}@:", [](NSPrintInfo* self) {
    return Structure::of(kNSRectType, self->imageablePageBounds());
  });
  addInstanceMethod(cls, "orientation", "i@:", [](NSPrintInfo* self) { return self->orientation(); });
  addInstanceMethod(cls, "setOrientation:", "v@:i",
                    [](NSPrintInfo* self, int32_t orientation) { self->setOrientation(orientation); });
  addInstanceMethod(cls, "horizontallyCentered", "c@:", [](NSPrintInfo* self) { return self->horizontallyCentered(); });
  addInstanceMethod(cls, "setHorizontallyCentered:", "v@:c",
                    [](NSPrintInfo* self, bool centered) { self->setHorizontallyCentered(centered); });
  addInstanceMethod(cls, "verticallyCentered", "c@:", [](NSPrintInfo* self) { return self->verticallyCentered(); });
  addInstanceMethod(cls, "setVerticallyCentered:", "v@:c",
                    [](NSPrintInfo* self, bool centered) { self->setVerticallyCentered(centered); });
  addClassMethod(cls, "setSharedPrintInfo:", "v#:@", [](ClassRecord*, NSPrintInfo* info) {
    // Raised here because setShared() ignores nil without a word.
    if (!info) raiseNativeException(kNSInvalidArgumentException, "+[NSPrintInfo setSharedPrintInfo:]: nil print info");
    NSPrintInfo::setShared(info);
  });
  struct MarginMessages {
    const char* getter;
    const char* setter;
    const char* key;
  };
  for (MarginMessages m : {MarginMessages{"leftMargin", "setLeftMargin:", kNSLeftMarginKey},
                           MarginMessages{"rightMargin", "setRightMargin:", kNSRightMarginKey},
                           MarginMessages{"topMargin", "setTopMargin:", kNSTopMarginKey},
                           MarginMessages{"bottomMargin", "setBottomMargin:", kNSBottomMarginKey}}) {
    // Copied out of the loop variable because the lambdas outlive the loop; the pointer stays
    // valid as the key is a constant.
    const char* marginKey = m.key;
    addInstanceMethod(cls, m.getter, "f@:", [marginKey](NSPrintInfo* self) { return self->margin(marginKey); });
    addInstanceMethod(cls, m.setter, "v@:f",
                      [marginKey](NSPrintInfo* self, float value) { self->setMargin(marginKey, value); });
  }
  for (const char* paginationKey : {kNSHorizontalPaginationKey, kNSVerticalPaginationKey}) {
    // One flag picks the getter's and the setter's name, so both are tied to the same key as they
    // are registered.
    const bool across = std::string(paginationKey) == kNSHorizontalPaginationKey;
    addInstanceMethod(cls, across ? "horizontalPagination" : "verticalPagination",
                      "i@:", [paginationKey](NSPrintInfo* self) { return self->pagination(paginationKey); });
    addInstanceMethod(cls, across ? "setHorizontalPagination:" : "setVerticalPagination:", "v@:i",
                      [paginationKey](NSPrintInfo* self, int32_t mode) { self->setPagination(paginationKey, mode); });
  }
  addInstanceMethod(cls, "scalingFactor", "f@:", [](NSPrintInfo* self) { return self->scalingFactor(); });
  addInstanceMethod(cls, "setScalingFactor:", "v@:f",
                    [](NSPrintInfo* self, float factor) { self->setScalingFactor(factor); });
  addInstanceMethod(cls, "localizedPaperName", "@@:", [](NSPrintInfo* self) -> Object* {
    // The string is created with a reference of its own; autoreleasing hands it to the caller
    // without a duty to release it.
    return autoreleased(CFStringCreateWithUTF8(self->localizedPaperName()));
  });
  addInstanceMethod(cls, "printer",
                    "@@:", [](NSPrintInfo* self) -> Object* { return NSPrinter::named(self->printerName()); });
  addInstanceMethod(cls, "printSettings", "@@:", [](NSPrintInfo* self) -> Object* { return self->printSettings(); });
  addInstanceMethod(cls, "jobDisposition", "@@:", [](NSPrintInfo* self) -> Object* {
    return autoreleased(CFStringCreateWithUTF8(self->jobDisposition()));
  });
  addInstanceMethod(cls, "setJobDisposition:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* printInfo = self.objectAs<NSPrintInfo>();
    if (!printInfo) detail::raiseWrongReceiver(cmd, self);
    auto* string = cf_cast<StringObject>(argument(args, 0).object());
    // Nil ends here too, as the cast gives null for it; the handler never stores an entry without
    // a string.
    if (!string) raiseNativeException(kNSInvalidArgumentException, "-[NSPrintInfo setJobDisposition:]: no string");
    printInfo->setJobDisposition(string->utf8());
    return Value();
  });
}

}  // namespace native
