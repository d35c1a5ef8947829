// The Foundation stand-ins over the Core Foundation objects, and key-value
// coding.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/corefoundation/CFNumber.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace {

using native::Value;

Value send(const Value& receiver, const std::string& selector, const native::Arguments& args = {}) {
  return native::sendMessage(receiver, selector, args);
}
Value sendTo(const char* className, const std::string& selector, const native::Arguments& args = {}) {
  return native::sendMessage(native::classNamed(className), selector, args);
}
// Runs the body and returns the name of the native exception it throws. A body that returns
// normally gives a result that matches none of the names expected here, and exceptions of other
// types pass through and fail the test.
std::string exceptionName(const std::function<void()>& body) {
  try {
    body();
  } catch (const native::NativeException& e) {
    return e.name();
  }
  return "";
}

class Foundation : public ::testing::Test {
 protected:
  // Opened before each test body and drained after it, so the objects the tests get from factory
  // methods need no release.
  native::AutoreleasePool pool;
};

TEST_F(Foundation, StringsAreStrictUTF8) {
  const char valid[] = "\xC3\xA9t\xC3\xA9";
  Value s = sendTo("NSString", "stringWithUTF8String:", {Value::pointer(valid)});
  EXPECT_EQ(native::stringText(s.object()), "été");
  EXPECT_EQ(std::strcmp(static_cast<const char*>(send(s, "UTF8String").pointerValue()), valid), 0);
  // Each entry breaks a different UTF-8 rule: a lead byte without its continuation, an overlong
  // form of the slash, the surrogate U+D800, a value above U+10FFFF, and a byte that cannot occur
  // at all. Each must give nil, with no replacement characters.
  const char* invalid[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"};
  for (const char* bytes : invalid)
    EXPECT_TRUE(sendTo("NSString", "stringWithUTF8String:", {Value::pointer(bytes)}).isNil()) << bytes;
  // A null pointer is a caller's error and throws, unlike bad bytes, which only give nil.
  EXPECT_EQ(exceptionName([] { sendTo("NSString", "stringWithUTF8String:", {Value::pointer(nullptr)}); }),
            "NSInvalidArgumentException");
  Value copy = sendTo("NSString", "stringWithString:", {s});
  // The copy must be another object with equal text, so identity cannot stand in for equality.
  EXPECT_NE(copy.object(), s.object());
  EXPECT_TRUE(send(copy, "isEqualToString:", {s}).boolValue());
}

TEST_F(Foundation, NumbersKeepTheirCoreFoundationType) {
  struct Row {
    const char* selector;
    Value argument;
    int type;  // 0: the Core Foundation Boolean
  };
  // The numbers are Core Foundation's own type codes: 3 and 4 for 32-bit and 64-bit integers, 5
  // and 6 for 32-bit and 64-bit floating point. 1 << 40 does not fit in 32 bits, so a narrowed
  // value would show.
  const Row rows[] = {{"numberWithInt:", Value(-7), 3},
                      {"numberWithFloat:", Value(0.1f), 5},
                      {"numberWithDouble:", Value(0.1), 6},
                      {"numberWithLongLong:", Value::int64(1LL << 40), 4},
                      {"numberWithBool:", Value(true), 0}};
  for (const Row& row : rows) {
    native::Object* n = sendTo("NSNumber", row.selector, {row.argument}).object();
    ASSERT_NE(n, nullptr) << row.selector;
    if (row.type == 0) {
      // Booleans are shared constants, so the pointer itself is compared and no number type is
      // asked for.
      EXPECT_EQ(n, corefoundation::kCFBooleanTrue()) << row.selector;
    } else {
      EXPECT_EQ(corefoundation::CFNumberGetType(static_cast<corefoundation::CFNumberRef>(n)), row.type) << row.selector;
      // Both sides are widened to double, so the float 0.1 is compared with its own rounded value
      // and not with the double 0.1.
      EXPECT_EQ(send(n, "doubleValue").doubleValue(), row.argument.doubleValue()) << row.selector;
    }
  }
  Value f = sendTo("NSNumber", "numberWithDouble:", {2.75});
  // Conversion to an integer cuts off the fraction: 2.75 gives 2, not 3.
  EXPECT_EQ(send(f, "intValue").int32Value(), 2);
  EXPECT_EQ(send(f, "floatValue").floatValue(), 2.75f);
  EXPECT_TRUE(send(f, "boolValue").boolValue());
  EXPECT_EQ(native::stringText(send(sendTo("NSNumber", "numberWithBool:", {false}), "className").object()),
            "__NSCFBoolean");
}

// Property lists from others hold integers up to 2^64 - 1.
TEST_F(Foundation, UnsignedNumbersReadAsUnsigned) {
  // With all 64 bits set, a signed reading would give -1. As a double the value rounds to 2^64, so
  // only the string form shows that every digit is kept.
  const uint64_t max = UINT64_MAX;
  native::Object* n = corefoundation::CFNumberCreate(nullptr, corefoundation::kCFNumberLongLongType, &max);
  EXPECT_EQ(send(n, "doubleValue").doubleValue(), 18446744073709551615.0);
  EXPECT_EQ(native::stringText(send(n, "stringValue").object()), "18446744073709551615");
  // The number came from a create call and is not in the pool.
  corefoundation::CFRelease(n);
}

TEST_F(Foundation, MutableArraysRefuseNilAndRangeErrors) {
  Value array = sendTo("NSMutableArray", "arrayWithCapacity:", {2});
  send(array, "addObject:", {native::makeString("a")});
  send(array, "addObject:", {native::makeString("b")});
  EXPECT_EQ(send(array, "count").int64Value(), 2);
  EXPECT_EQ(native::stringText(send(array, "objectAtIndex:", {1}).object()), "b");
  // Nil cannot be stored, and the failed call must leave the array as it was; the count at the end
  // confirms that it still holds two.
  EXPECT_EQ(exceptionName([&] { send(array, "addObject:", {Value()}); }), "NSInvalidArgumentException");
  EXPECT_EQ(exceptionName([&] { send(array, "objectAtIndex:", {2}); }), "NSRangeException");
  // A negative index has to be caught as a range error too, not turned into a huge unsigned one.
  EXPECT_EQ(exceptionName([&] { send(array, "objectAtIndex:", {-1}); }), "NSRangeException");
  EXPECT_EQ(send(array, "count").int64Value(), 2);
}

TEST_F(Foundation, DictionariesSetAndRemoveByKey) {
  Value dictionary = sendTo("NSMutableDictionary", "dictionaryWithCapacity:", {4});
  Value a = native::makeString("a");
  Value b = native::makeString("b");
  send(dictionary, "setValue:forKey:", {sendTo("NSNumber", "numberWithInt:", {1}), a});
  send(dictionary, "setValue:forKey:", {native::makeString("two"), b});
  EXPECT_EQ(send(dictionary, "count").int64Value(), 2);
  EXPECT_EQ(send(send(dictionary, "valueForKey:", {a}), "intValue").int32Value(), 1);
  Value keys = send(dictionary, "allKeys");
  // The key that was set first is expected first.
  EXPECT_EQ(native::stringText(send(keys, "objectAtIndex:", {0}).object()), "a");
  send(dictionary, "setValue:forKey:", {Value(), a});  // nil removes
  EXPECT_EQ(send(dictionary, "count").int64Value(), 1);
  EXPECT_TRUE(send(dictionary, "objectForKey:", {a}).isNil());
  EXPECT_EQ(native::stringText(send(dictionary, "objectForKey:", {b}).object()), "two");
}

TEST_F(Foundation, DatesURLsDataNullAndTheApplication) {
  // A time before 1970 with a fraction: two hours and half a second before the epoch. Both the
  // sign and the half second must survive.
  Value date = sendTo("NSDate", "dateWithTimeIntervalSince1970:", {-7200.5});
  EXPECT_EQ(send(date, "timeIntervalSince1970").doubleValue(), -7200.5);

  Value url = sendTo("NSURL", "fileURLWithPath:", {native::makeString("/tmp/a b.txt")});
  // The space is escaped in the URL's text, while path gives back the plain form.
  EXPECT_EQ(native::stringText(send(url, "absoluteString").object()), "file:///tmp/a%20b.txt");
  EXPECT_EQ(native::stringText(send(url, "path").object()), "/tmp/a b.txt");

  const uint8_t bytes[] = {1, 2, 3, 4};
  Value data = sendTo("NSData", "dataWithBytes:length:", {Value::pointer(bytes), 4});
  // Six bytes are asked for but the data holds four. The buffer is filled with 9 beforehand, so
  // out[4] still being 9 shows that the copy stopped at the end of the data.
  uint8_t out[6] = {9, 9, 9, 9, 9, 9};
  send(data, "getBytes:length:", {Value::pointer(out), 6});
  EXPECT_EQ(send(data, "length").int64Value(), 4);
  EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
  EXPECT_EQ(out[4], 9);

  // Both are shared objects, so repeated calls must return the same pointer and callers may
  // compare by identity.
  EXPECT_EQ(sendTo("NSNull", "null").object(), sendTo("NSNull", "null").object());
  EXPECT_EQ(sendTo("NSApplication", "sharedApplication").object(),
            sendTo("NSApplication", "sharedApplication").object());
  EXPECT_NE(sendTo("NSApplication", "sharedApplication").object(), nullptr);
}

TEST_F(Foundation, KeyValueCodingUsesAccessorsAndBoxesScalars) {
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed("NSObject"), "FoundationTestSettings");
  ASSERT_NE(cls, nullptr);
  // The accessors below are lambdas without captures, so the property's value lives in a static
  // variable and not in the object.
  static int32_t copies = 0;
  // The type strings tell key-value coding how to box and unbox: the getter returns an int and the
  // setter takes one. Both methods are added before the class is registered.
  native::addMethod(cls, "copies", "i@:", native::implementation([](native::Object*) { return copies; }));
  native::addMethod(cls, "setCopies:", "v@:i", native::implementation([](native::Object*, int32_t n) { copies = n; }));
  native::registerClassPair(cls);
  Value settings = native::autorelease(send(cls, "new").object());
  Value key = native::makeString("copies");

  // The number holds a double, but the setter takes an int, so the value is converted to the
  // setter's type on the way in.
  send(settings, "setValue:forKey:", {sendTo("NSNumber", "numberWithDouble:", {3.0}), key});
  EXPECT_EQ(copies, 3);
  // On the way out the int is wrapped in a number object again.
  Value boxed = send(settings, "valueForKey:", {key});
  EXPECT_EQ(native::stringText(send(boxed, "className").object()), "__NSCFNumber");
  EXPECT_EQ(send(boxed, "intValue").int32Value(), 3);
  EXPECT_EQ(exceptionName([&] { send(settings, "valueForKey:", {native::makeString("pages")}); }),
            "NSUnknownKeyException");
  // Nil has no integer value, so setting it on a scalar property throws. The setter must not have
  // run, which the unchanged 3 below confirms.
  EXPECT_EQ(exceptionName([&] { send(settings, "setValue:forKey:", {Value(), key}); }), "NSInvalidArgumentException");
  EXPECT_EQ(copies, 3);
}

}  // namespace
