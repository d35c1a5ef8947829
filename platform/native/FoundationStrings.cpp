// "NSString" over the Core Foundation string ("__NSCFString").
#include <cstring>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/FoundationClasses.h"

namespace native {

using namespace corefoundation;

// Falls back to an empty string where the conversion fails, so callers need no nil check for bad
// bytes. They also cannot tell bad input from empty text.
Object* makeString(const std::string& utf8) {
  CFStringRef string = CFStringCreateWithUTF8(utf8);
  if (!string) string = CFStringCreateWithCharacters(nullptr, nullptr, 0);  // invalid bytes: empty text
  return autorelease(string);
}

// dynamic_cast of a null pointer yields null, so nil answers false without a separate test.
bool isString(const Object* object) { return dynamic_cast<const StringObject*>(object) != nullptr; }

std::string stringText(const Object* string) {
  auto* s = dynamic_cast<const StringObject*>(string);
  return s ? s->utf8() : std::string();
}

std::string stringArgument(const Value& value, SEL cmd) {
  if (value.isNil()) return {};
  // The nil case has returned already, so this raises only for a value that is present but is no
  // string. Without it, stringText would silently turn such an argument into "".
  if (!isString(value.object()))
    raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": the argument is no string");
  return stringText(value.object());
}

namespace {

// Typed receiver for the readers below; they dereference it at once and depend on the raise for
// anything that is no string.
StringObject* stringOf(const Value& self, SEL cmd) {
  auto* string = self.objectAs<StringObject>();
  if (!string) detail::raiseWrongReceiver(cmd, self);
  return string;
}

void addFactories(ClassRecord* cls) {
  addClassMethod(cls, "stringWithUTF8String:", "@#:r*", [](const Value&, SEL, const Arguments& args) -> Value {
    const char* bytes = args.empty() ? nullptr : static_cast<const char*>(args[0].pointerValue());
    if (!bytes)
      raiseNativeException(kNSInvalidArgumentException, "*** +[NSString stringWithUTF8String:]: NULL cString");
    // The length comes from strlen, so the bytes must end in a NUL and the text stops at the first
    // one. The final false says that the bytes carry no byte order mark.
    CFStringRef string = CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(bytes),
                                                 CFIndex(std::strlen(bytes)), kCFStringEncodingUTF8, false);
    // Invalid UTF-8 gives nil here, whereas makeString turns it into an empty string.
    return string ? Value(autorelease(string)) : Value();  // not UTF-8: nil
  });
  addClassMethod(cls, "stringWithString:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    auto* source = args.empty() ? nullptr : args[0].objectAs<StringObject>();
    // objectAs gives null for nil and for an object of another type, so both raise the same
    // exception.
    if (!source)
      raiseNativeException(kNSInvalidArgumentException, "*** " + selectorName(cmd) + ": nil or no string argument");
    return autorelease(CFStringCreateCopy(nullptr, source));
  });
  addClassMethod(cls, "string", "@#:", [](const Value&, SEL, const Arguments&) -> Value {
    return autorelease(CFStringCreateWithCharacters(nullptr, nullptr, 0));
  });
}

void addReaders(ClassRecord* cls) {
  // The bytes live in an autoreleased buffer, as long as the current pool.
  addInstanceMethod(cls, "UTF8String", "r*@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    std::string utf8 = stringOf(self, cmd)->utf8();
    // The std::string dies when this lambda returns, so its bytes are copied into a data object.
    // The + 1 includes the terminating NUL: "abc" takes 4 bytes.
    CFDataRef buffer = CFDataCreate(nullptr, reinterpret_cast<const uint8_t*>(utf8.c_str()), CFIndex(utf8.size() + 1));
    autorelease(buffer);
    return Value::pointer(CFDataGetBytePtr(buffer));
  });
  addInstanceMethod(cls, "length", "Q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Counts the string's units, not its UTF-8 bytes: "é" is 2 bytes in UTF-8 but has length 1.
    return Value::int64(int64_t(stringOf(self, cmd)->units().size()));
  });
  addInstanceMethod(cls, "isEqualToString:", "B@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* other = args.empty() ? nullptr : args[0].objectAs<StringObject>();
    // An argument that is nil or no string is unequal, not an error.
    return other != nullptr && stringOf(self, cmd)->isEqual(*other);
  });
  addInstanceMethod(cls, "description", "@@:", [](const Value& self, SEL, const Arguments&) -> Value { return self; });
  addInstanceMethod(cls, "copy", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // The copy is returned owned, without autorelease, as the name "copy" promises its caller;
    // stringWithString: makes the same copy but autoreleases it.
    return CFStringCreateCopy(nullptr, stringOf(self, cmd));
  });
}

}  // namespace

// Methods go on the public NSString, and the Core Foundation string class is placed beneath it, so
// strings from either API respond to them.
void registerStringClasses() {
  ClassRecord* cls =
      defineClass("NSString", "NSObject", [] { return CFStringCreateWithCharacters(nullptr, nullptr, 0); });
  addFactories(cls);
  addReaders(cls);
  registerClass(stringClass(), "NSString");
}

}  // namespace native
