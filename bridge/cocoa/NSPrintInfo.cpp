/*
 * Turns typed C++ calls into Objective-C messages to a print info and converts the answers back.
 * Messages to the object go through send, messages to the class through sendToClass, which
 * registers the class first. Margins, orientation, centring and pagination have selectors of their
 * own, while collation and the page range are entries of the attribute dictionary, reached by key
 * through dictionaryInteger. Getter and setter share one name and are told apart by their
 * arguments. landscape, printableBounds and borderless are worked out here from fresh reads of the
 * other properties, so they follow a change of orientation or paper without being refreshed.
 */
#include "bridge/cocoa/NSPrintInfo.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Registry.h"

using Mervane2015::TQRect32;
using Mervane2015::TQRect64;
using Mervane2015::TQSize32;
using Mervane2015::TQSize64;

namespace {

constexpr const char* kPrintInfoClass = "NSPrintInfo";

// Registration comes before the send because the class is looked up by name; it is repeated at
// each call, so no caller depends on an earlier one having done it.
native::Value sendToClass(const char* selector, const native::Arguments& args = {}) {
  native::registerPrintInfoClass();
  return native::guardedSendToClass(kPrintInfoClass, selector, args);
}

native::Value send(const NSPrintInfo& info, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(info.ID(), selector, args);
}

// A structure answer read into a cleared buffer: an answer of another size
// (a message to nil) leaves it zero.
template <class T>
T structureOf(const native::Value& answer) {
  T value{};
  answer.structure().read(value);
  return value;
}

}  // namespace

NSPrintInfoPtr NSPrintInfo::sharedPrintInfo() {
  // The answer is borrowed from AppKit, so the wrapper takes a reference of its own (true).
  // Compare initWithDictionary, which already owns one and passes false.
  native::Object* shared = Mervane2015::objectOf(sendToClass("sharedPrintInfo"));
  return shared ? std::make_shared<NSPrintInfo>(shared, true) : nullptr;
}

void NSPrintInfo::sharedPrintInfo(const NSPrintInfoPtr& info) {
  if (!info) throw framework::NilObjectException("NSPrintInfo.sharedPrintInfo no print info");
  sendToClass("setSharedPrintInfo:", {info->ID()});
}

NSPrintInfoPtr NSPrintInfo::initWithDictionary(native::Object* dictionary) {
  native::registerPrintInfoClass();
  native::Object* fresh = Mervane2015::alloc(native::classNamed(kPrintInfoClass));
  if (!fresh) return nullptr;
  // Given back only when the initialiser raises before it took or gave up
  // the object.
  native::Owned<native::Object> untilInitialised(fresh);
  // The initialiser may answer another object than the one allocated, or nil, and takes over the
  // allocated reference in either case. From here on only the answer may be used, and the guard
  // must let go without releasing, or the object would be released twice.
  native::Object* made = Mervane2015::objectOf(native::guardedSend(fresh, "initWithDictionary:", {dictionary}));
  (void)untilInitialised.release();
  return made ? std::make_shared<NSPrintInfo>(made, false) : nullptr;
}

native::Object* NSPrintInfo::dictionary() const { return Mervane2015::objectOf(send(*this, "dictionary")); }

TQRect64 NSPrintInfo::imageablePageBounds() const {
  // The answer has to be read into the 32-bit layout AppKit uses here; reading straight into the
  // 64-bit rectangle would not match its size. The widening to double follows and loses nothing.
  TQRect32 r = structureOf<TQRect32>(send(*this, "imageablePageBounds"));
  return Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

TQSize64 NSPrintInfo::paperSize() const {
  TQSize32 s = structureOf<TQSize32>(send(*this, "paperSize"));
  return Mervane2015::NSMakeSize(s.width, s.height);
}

NSPrintInfo::NSPrintingOrientation NSPrintInfo::orientation() const {
  // The number is cast without a range check, so a value outside the enumeration comes through
  // unchanged and landscape, which compares with 1, answers false for it.
  return NSPrintingOrientation(send(*this, "orientation").int32Value());
}

bool NSPrintInfo::landscape() const { return orientation() == NSLandscapeOrientation; }

// Only the lowest bit counts as the truth value: 1 reads true, 0 reads false, and higher bits are
// ignored.
bool NSPrintInfo::horizontallyCentered() const { return send(*this, "horizontallyCentered").int32Value() & 1; }

void NSPrintInfo::horizontallyCentered(bool centered) { send(*this, "setHorizontallyCentered:", {centered}); }

bool NSPrintInfo::verticallyCentered() const { return send(*this, "verticallyCentered").int32Value() & 1; }

void NSPrintInfo::verticallyCentered(bool centered) { send(*this, "setVerticallyCentered:", {centered}); }

double NSPrintInfo::floatProperty(const char* getter) const { return send(*this, getter).floatValue(); }

// Narrowing to float happens before the message, so a scaling factor of 0.1 is stored as about
// 0.100000001 and reads back that way. Compare values read back with a tolerance, not with ==.
void NSPrintInfo::floatProperty(const char* setter, double value) { send(*this, setter, {float(value)}); }

double NSPrintInfo::bottomMargin() const { return floatProperty("bottomMargin"); }
void NSPrintInfo::bottomMargin(double value) { floatProperty("setBottomMargin:", value); }
double NSPrintInfo::leftMargin() const { return floatProperty("leftMargin"); }
void NSPrintInfo::leftMargin(double value) { floatProperty("setLeftMargin:", value); }
double NSPrintInfo::rightMargin() const { return floatProperty("rightMargin"); }
void NSPrintInfo::rightMargin(double value) { floatProperty("setRightMargin:", value); }
double NSPrintInfo::topMargin() const { return floatProperty("topMargin"); }
void NSPrintInfo::topMargin(double value) { floatProperty("setTopMargin:", value); }
double NSPrintInfo::scalingFactor() const { return floatProperty("scalingFactor"); }
void NSPrintInfo::scalingFactor(double factor) { floatProperty("setScalingFactor:", factor); }

void NSPrintInfo::orientation(NSPrintingOrientation orientation) {
  send(*this, "setOrientation:", {int32_t(orientation)});
}

std::string NSPrintInfo::localizedPaperName() const {
  return Mervane2015::textOf(Mervane2015::objectOf(send(*this, "localizedPaperName"))).toUTF8();
}

NSPrintInfo::NSPrintingPaginationMode NSPrintInfo::verticalPagination() const {
  return NSPrintingPaginationMode(send(*this, "verticalPagination").int32Value());
}

void NSPrintInfo::verticalPagination(NSPrintingPaginationMode mode) {
  send(*this, "setVerticalPagination:", {int32_t(mode)});
}

NSPrintInfo::NSPrintingPaginationMode NSPrintInfo::horizontalPagination() const {
  return NSPrintingPaginationMode(send(*this, "horizontalPagination").int32Value());
}

void NSPrintInfo::horizontalPagination(NSPrintingPaginationMode mode) {
  send(*this, "setHorizontalPagination:", {int32_t(mode)});
}

NSPrinterPtr NSPrintInfo::printer() const {
  native::Object* printer = Mervane2015::objectOf(send(*this, "printer"));
  return printer ? std::make_shared<NSPrinter>(printer, true) : nullptr;
}

// Flips y from the lower left origin to the top of the paper, leaving x and the size alone. With
// paper 792 high and an imageable area starting at y 18 and 734 high, the top edge lies at 752, so
// y becomes 792 - 752 = 40. The paper size must belong to the same orientation as the bounds,
// which is why both are read here together.
TQRect64 NSPrintInfo::printableBounds() const {
  TQRect64 bounds = imageablePageBounds();
  const TQSize64 paper = paperSize();
  bounds.origin.y = paper.height - (bounds.origin.y + bounds.size.height);
  return bounds;
}

native::Object* NSPrintInfo::printSettings() const { return Mervane2015::objectOf(send(*this, "printSettings")); }

int32_t NSPrintInfo::dictionaryInteger(const char* key) const {
  // An absent key has to be caught before the conversion; it reads as 0, the same as a stored 0,
  // so callers cannot tell the two apart.
  native::Object* value = Mervane2015::valueForKey(dictionary(), key);
  if (!value) return 0;
  return Mervane2015::VelaValue(value).int32Value();
}

void NSPrintInfo::dictionaryInteger(const char* key, int32_t value) {
  // The write goes into the print info's own mutable dictionary, so it takes effect without
  // handing the dictionary back.
  native::Object* attributes = dictionary();
  Mervane2015::setValueForKey(attributes, framework::Variant(value), key);
}

// Exactly 1 means true. An absent key reads 0 and so gives false, and a stored 2 would give false
// as well; printAllPages follows the same rule.
bool NSPrintInfo::mustCollate() const { return dictionaryInteger(native::kNSMustCollateKey) == 1; }
void NSPrintInfo::mustCollate(bool collate) { dictionaryInteger(native::kNSMustCollateKey, collate ? 1 : 0); }
bool NSPrintInfo::printAllPages() const { return dictionaryInteger(native::kNSPrintAllPagesKey) == 1; }
void NSPrintInfo::printAllPages(bool all) { dictionaryInteger(native::kNSPrintAllPagesKey, all ? 1 : 0); }
int32_t NSPrintInfo::firstPage() const { return dictionaryInteger(native::kNSFirstPageKey); }
void NSPrintInfo::firstPage(int32_t page) { dictionaryInteger(native::kNSFirstPageKey, page); }
int32_t NSPrintInfo::lastPage() const { return dictionaryInteger(native::kNSLastPageKey); }
void NSPrintInfo::lastPage(int32_t page) { dictionaryInteger(native::kNSLastPageKey, page); }

std::string NSPrintInfo::jobDisposition() const {
  return Mervane2015::textOf(Mervane2015::objectOf(send(*this, "jobDisposition"))).toUTF8();
}

void NSPrintInfo::jobDisposition(const std::string& disposition) {
  // The temporary native string has to outlive the message, so it is a named local and not part of
  // the argument list.
  Mervane2015::TemporaryString text{framework::String(disposition)};
  send(*this, "setJobDisposition:", {text.get()});
}

bool NSPrintInfo::borderless() const {
  // Only the sizes are compared, not the origin. On 612 by 792 paper an imageable area of 612 by
  // 792 is borderless, while one of 576 by 792 fails on the width and returns before the height is
  // asked for.
  if (imageablePageBounds().size.width < paperSize().width) return false;
  return !(imageablePageBounds().size.height < paperSize().height);
}
