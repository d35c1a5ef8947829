// "NSDate", "NSURL", "NSData"/"NSMutableData", "NSTimeZone", "NSLocale" over
// their Core Foundation objects, the single "NSNull" and the plain
// "__NSCFType" class of the other Core Foundation objects.
#include <algorithm>
#include <cstring>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFLocale.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/framework/String.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/FoundationClasses.h"

namespace native {

using namespace corefoundation;

namespace {

// Reading past the end of the list gives nil, so a short message takes the same path as an
// explicit nil argument.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// One receiver check for the value classes in this file. It raises for an object of another type,
// and the method bodies rely on that by dereferencing the result directly.
template <class T>
T* receiverAs(const Value& self, SEL cmd) {
  auto* object = self.objectAs<T>();
  if (!object) detail::raiseWrongReceiver(cmd, self);
  return object;
}

// Date objects store seconds from the Core Foundation reference date, the start of 2001 in GMT.
// The methods that count from 1970 convert on the way in and out, and the others pass the number
// through.
void registerDate() {
  ClassRecord* cls =
      defineClass("NSDate", "NSObject", [] { return CFDateCreate(nullptr, CFAbsoluteTimeGetCurrent()); });
  addClassMethod(cls, "date",
                 "@#:", [](ClassRecord*) { return autorelease(CFDateCreate(nullptr, CFAbsoluteTimeGetCurrent())); });
  addClassMethod(cls, "dateWithTimeIntervalSince1970:", "@#:d", [](ClassRecord*, double interval) {
    // The offset between the two epochs is 978307200 seconds, so that interval since 1970 is
    // stored as 0. timeIntervalSince1970 adds the same constant back.
    return autorelease(CFDateCreate(nullptr, interval - kCFAbsoluteTimeIntervalSince1970));
  });
  addClassMethod(cls, "dateWithTimeIntervalSinceReferenceDate:", "@#:d",
                 [](ClassRecord*, double interval) { return autorelease(CFDateCreate(nullptr, interval)); });
  addInstanceMethod(cls, "timeIntervalSince1970", "d@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return receiverAs<DateObject>(self, cmd)->absoluteTime() + kCFAbsoluteTimeIntervalSince1970;
  });
  addInstanceMethod(cls, "timeIntervalSinceReferenceDate",
                    "d@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
                      return receiverAs<DateObject>(self, cmd)->absoluteTime();
                    });
  registerClass(dateClass(), "NSDate");
}

void registerURL() {
  // The Core Foundation URL is the public class itself.
  ClassRecord* cls = registerClass(urlClass(), "NSObject");
  addClassMethod(cls, "fileURLWithPath:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    // Null when the argument is missing, nil or no string; all three raise below.
    auto* path = argument(args, 0).objectAs<StringObject>();
    if (!path)
      raiseNativeException(kNSInvalidArgumentException, "*** +[NSURL " + selectorName(cmd) + "]: nil string parameter");
    // The final false states that the path is no directory. It is a constant, so the disk is not
    // consulted here.
    return autorelease(CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false));
  });
  addClassMethod(cls, "URLWithString:", "@#:@", [](const Value&, SEL, const Arguments& args) -> Value {
    auto* text = argument(args, 0).objectAs<StringObject>();
    // Lenient where fileURLWithPath: is strict: without a string the answer is nil, and so it is
    // for text that does not parse as a URL.
    if (!text) return Value();
    CFURLRef url = CFURLCreateWithString(nullptr, text, nullptr);
    return url ? Value(autorelease(url)) : Value();
  });
  addInstanceMethod(cls, "absoluteString", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return makeString(receiverAs<URLObject>(self, cmd)->absoluteText());
  });
  addInstanceMethod(cls, "path", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // A Copy function hands over ownership, so the path is autoreleased; when there is no path,
    // the method answers nil.
    CFStringRef path = CFURLCopyFileSystemPath(receiverAs<URLObject>(self, cmd), kCFURLPOSIXPathStyle);
    return path ? Value(autorelease(path)) : Value();
  });
  addInstanceMethod(cls, "isFileURL", "c@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    CFStringRef scheme = CFURLCopyScheme(receiverAs<URLObject>(self, cmd));
    bool file = scheme && framework::equalsIgnoringASCIICase(CFStringGetUTF8(scheme), "file");
    // Released only after the comparison has read its text, and only if there was a scheme, as
    // CFRelease must not be given null.
    if (scheme) CFRelease(scheme);
    return file;
  });
}

// The class factories build mutable data objects even when sent to NSData. The mutating methods
// are added to NSMutableData only, with both Core Foundation data classes placed beneath their
// public counterparts.
void registerData() {
  ClassRecord* cls = defineClass("NSData", "NSObject", [] { return CFDataCreate(nullptr, nullptr, 0); });
  addClassMethod(cls, "data", "@#:", [](ClassRecord*) { return autorelease(CFDataCreateMutable(nullptr, 0)); });
  addClassMethod(cls, "dataWithBytes:length:", "@#:r^vQ", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    const void* bytes = argument(args, 0).pointerValue();
    int64_t length = argument(args, 1).int64Value();
    // A null pointer is accepted with length 0 and gives empty data. A negative length must stop
    // here, before it is passed on as a size.
    if (length < 0 || (!bytes && length > 0))
      raiseNativeException(kNSInvalidArgumentException, "*** +[NSData " + selectorName(cmd) + "]: bad byte range");
    CFMutableDataRef data = CFDataCreateMutable(nullptr, CFIndex(length));
    CFDataAppendBytes(data, static_cast<const uint8_t*>(bytes), CFIndex(length));
    return autorelease(data);
  });
  addInstanceMethod(cls, "length", "Q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return Value::int64(int64_t(receiverAs<DataObject>(self, cmd)->bytes().size()));
  });
  addInstanceMethod(cls, "bytes", "r^v@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Points into the object's own storage without a copy. It is valid only while the object lives
    // and, for mutable data, until its bytes are next changed.
    return Value::pointer(receiverAs<DataObject>(self, cmd)->bytes().data());
  });
  // Copies at most `length` bytes (all of them when the data is shorter).
  addInstanceMethod(cls, "getBytes:length:", "v@:^vQ", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    const std::vector<uint8_t>& bytes = receiverAs<DataObject>(self, cmd)->bytes();
    void* buffer = argument(args, 0).pointerValue();
    int64_t length = argument(args, 1).int64Value();
    // The length is raised to at least 0 before the cast, since -1 as size_t would be huge and
    // copy everything. With 10 bytes stored, length 4 copies 4, length 20 copies 10 and length -1
    // copies none.
    size_t n = std::min(bytes.size(), size_t(std::max<int64_t>(length, 0)));
    // A null buffer is an error only when there is something to copy. The second test keeps memcpy
    // from being called with null pointers for an empty copy.
    if (n && !buffer) raiseNativeException(kNSInvalidArgumentException, "*** -[NSData getBytes:length:]: NULL buffer");
    if (n) std::memcpy(buffer, bytes.data(), n);
    return Value();
  });
  ClassRecord* mutableData = defineClass("NSMutableData", "NSData", [] { return CFDataCreateMutable(nullptr, 0); });
  addInstanceMethod(
      mutableData, "appendBytes:length:", "v@:r^vQ", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        const void* bytes = argument(args, 0).pointerValue();
        int64_t length = argument(args, 1).int64Value();
        // Same rule as dataWithBytes:length:, and it runs before the append, so a refused call
        // leaves the data unchanged.
        if (length < 0 || (!bytes && length > 0))
          raiseNativeException(kNSInvalidArgumentException, "*** -[NSMutableData appendBytes:length:]: bad byte range");
        CFDataAppendBytes(receiverAs<DataObject>(self, cmd), static_cast<const uint8_t*>(bytes), CFIndex(length));
        return Value();
      });
  addInstanceMethod(mutableData, "mutableBytes", "^v@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Writes through this pointer change the object directly. Appending may move the storage, so
    // the pointer must be fetched again afterwards.
    return Value::pointer(receiverAs<DataObject>(self, cmd)->mutableBytes().data());
  });
  registerClass(immutableDataClass(), "NSData");
  registerClass(mutableDataClass(), "NSMutableData");
}

// A function-local static is built on first use, so the record does not depend on the order in
// which globals are initialised. theNull and registerNull must use this same record for the object
// to find its methods.
ClassRecord& nullRecord() {
  static ClassRecord record{"NSNull"};
  return record;
}

// Created once, on the first call, so a pointer comparison is enough to recognise it. It is made
// permanent before anyone sees it, because it is handed out again and again without a retain or
// autorelease.
Object* theNull() {
  static Object* null = [] {
    auto* object = new Object(&nullRecord());
    object->makePermanent();
    return object;
  }();
  return null;
}

void registerNull() {
  // The creator returns the shared object too, so making an NSNull through the class does not
  // produce a second one.
  ClassRecord* cls = registerClass(nullRecord(), "NSObject", [] { return theNull(); });
  addClassMethod(cls, "null", "@#:", [](ClassRecord*) { return theNull(); });
  addInstanceMethod(cls, "description",
                    "@@:", [](const Value&, SEL, const Arguments&) -> Value { return makeString("<null>"); });
}

// +systemTimeZone and -name (the IANA identifier).
void registerTimeZone() {
  ClassRecord* cls = defineClass("NSTimeZone", "NSObject");
  // The Copy function returns an owned time zone, hence the autorelease.
  addClassMethod(cls, "systemTimeZone", "@#:", [](ClassRecord*) { return autorelease(CFTimeZoneCopySystem()); });
  addInstanceMethod(cls, "name", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // A Get function: the name still belongs to the time zone, so it is neither released nor
    // autoreleased here.
    return CFTimeZoneGetName(receiverAs<TimeZoneObject>(self, cmd));
  });
  registerClass(timeZoneClass(), "NSTimeZone");
}

// +currentLocale, +localeWithLocaleIdentifier:, -localeIdentifier and
// -displayNameForKey:value: (nil where the locale has no name for it).
void registerLocale() {
  ClassRecord* cls = defineClass("NSLocale", "NSObject");
  addClassMethod(cls, "currentLocale", "@#:", [](ClassRecord*) { return autorelease(CFLocaleCopyCurrent()); });
  addClassMethod(cls, "localeWithLocaleIdentifier:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    auto* identifier = argument(args, 0).objectAs<StringObject>();
    // A missing, nil or non-string identifier raises, so CFLocaleCreate receives a real string.
    if (!identifier)
      raiseNativeException(kNSInvalidArgumentException, "*** +[NSLocale " + selectorName(cmd) + "]: nil identifier");
    return autorelease(CFLocaleCreate(nullptr, identifier));
  });
  addInstanceMethod(cls, "localeIdentifier", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // The identifier is owned by the locale and is returned as it is, following the Get naming
    // rule.
    return CFLocaleGetIdentifier(receiverAs<LocaleObject>(self, cmd));
  });
  addInstanceMethod(cls, "displayNameForKey:value:", "@@:@@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* locale = receiverAs<LocaleObject>(self, cmd);
                      auto* key = argument(args, 0).objectAs<StringObject>();
                      auto* value = argument(args, 1).objectAs<StringObject>();
                      CFStringRef name = CFLocaleCopyDisplayNameForPropertyValue(locale, key, value);
                      // The name is tested before the autorelease, as a locale without a matching
                      // name yields null; any other result is owned and goes to the pool.
                      return name ? Value(autorelease(name)) : Value();
                    });
  registerClass(localeClass(), "NSLocale");
}

}  // namespace

// Each helper covers one public class or family and defines the parents it needs itself, apart
// from NSObject.
void registerValueClasses() {
  registerDate();
  registerURL();
  registerData();
  registerNull();
  registerTimeZone();
  registerLocale();
  // This class gets no methods of its own here; its objects have only what NSObject offers.
  registerClass(cfTypeClass(), "NSObject");
}

}  // namespace native
