#include "bridge/cocoa/NSPrintInfo.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/runtime/Registry.h"

using Mervane2015::TQRect32;
using Mervane2015::TQRect64;
using Mervane2015::TQSize32;
using Mervane2015::TQSize64;

namespace {

constexpr const char* kPrintInfoClass = "NSPrintInfo";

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
  native::Object* shared = Mervane2015::objectOf(sendToClass("sharedPrintInfo"));
  return shared ? std::make_shared<NSPrintInfo>(shared, true) : nullptr;
}

NSPrintInfoPtr NSPrintInfo::initWithDictionary(native::Object* dictionary) {
  native::registerPrintInfoClass();
  native::Object* fresh = Mervane2015::alloc(native::classNamed(kPrintInfoClass));
  if (!fresh) return nullptr;
  native::Object* made = nullptr;
  try {
    made = Mervane2015::objectOf(native::guardedSend(fresh, "initWithDictionary:", {dictionary}));
  } catch (...) {
    fresh->release();  // raised before it took or gave up the object
    throw;
  }
  return made ? std::make_shared<NSPrintInfo>(made, false) : nullptr;
}

native::Object* NSPrintInfo::dictionary() const { return Mervane2015::objectOf(send(*this, "dictionary")); }

TQRect64 NSPrintInfo::imageablePageBounds() const {
  TQRect32 r = structureOf<TQRect32>(send(*this, "imageablePageBounds"));
  return Mervane2015::NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

TQSize64 NSPrintInfo::paperSize() const {
  TQSize32 s = structureOf<TQSize32>(send(*this, "paperSize"));
  return Mervane2015::NSMakeSize(s.width, s.height);
}

NSPrintInfo::NSPrintingOrientation NSPrintInfo::orientation() const {
  return NSPrintingOrientation(send(*this, "orientation").int32Value());
}

bool NSPrintInfo::landscape() const { return orientation() == NSLandscapeOrientation; }

bool NSPrintInfo::horizontallyCentered() const { return send(*this, "horizontallyCentered").int32Value() & 1; }

void NSPrintInfo::horizontallyCentered(bool centered) { send(*this, "setHorizontallyCentered:", {centered}); }

bool NSPrintInfo::verticallyCentered() const { return send(*this, "verticallyCentered").int32Value() & 1; }

void NSPrintInfo::verticallyCentered(bool centered) { send(*this, "setVerticallyCentered:", {centered}); }
