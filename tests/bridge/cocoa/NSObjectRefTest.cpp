// Framework values to Cocoa objects.
#include <gtest/gtest.h>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::Variant;
using framework::SystemLog::Capture;
using Mervane2015::NSObjectRef;

// Sends through the guarded route, so a native failure inside a test surfaces as an ObjCException.
native::Value send(native::Object* o, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(o, selector, args);
}
std::string classOf(native::Object* o) { return native::stringText(send(o, "className").object()); }
std::string text(native::Object* o) { return native::stringText(o); }
// Works because NSNumber and CFNumber are bridged and share one object. The codes used below are
// CFNumber's: 3 is a 32-bit integer, 5 a 32-bit float and 6 a 64-bit float.
int numberType(native::Object* o) {
  return int(corefoundation::CFNumberGetType(static_cast<corefoundation::CFNumberRef>(o)));
}
native::Object* at(native::Object* array, int64_t i) {
  return send(array, "objectAtIndex:", {native::Value::int64(i)}).object();
}
int64_t count(native::Object* o) { return send(o, "count").int64Value(); }

Variant arrayOf(int32_t kind, std::vector<Variant> items) { return Variant::array(kind, std::move(items)); }

// Runs the conversion expecting the unsupported-format exception with an
// empty message; answers the lines logged.
std::vector<std::string> unsupported(const std::function<void()>& body) {
  // Starts capturing just before the body runs. Callers compare the complete list of lines, so an
  // extra log entry fails as surely as a missing one.
  Capture log;
  try {
    body();
    // FAIL would return from the function without a value, which doesn't compile here; ADD_FAILURE
    // records the failure and carries on.
    ADD_FAILURE() << "no exception";
  } catch (const framework::UnsupportedFormatException& e) {
    EXPECT_EQ(e.message(), "");
  }
  return log.lines();
}

class ToCocoa : public ::testing::Test {
 protected:
  // Objects autoreleased during a test stay alive until the fixture is destroyed, so the tests can
  // use them without retaining them.
  native::AutoreleasePool pool;
};

TEST_F(ToCocoa, ScalarsBecomeNumbersOfTheirWidth) {
  // Booleans become the two shared constants, so comparing addresses is enough and also tells them
  // apart from the numbers 1 and 0.
  EXPECT_EQ(NSObjectRef(Variant(true)), corefoundation::kCFBooleanTrue());
  EXPECT_EQ(NSObjectRef(Variant(false)), corefoundation::kCFBooleanFalse());
  struct Row {
    Variant value;
    int type;
    double readBack;
  };
  // The float row expects double(0.1f), which differs from 0.1: the value must be stored as a
  // 32-bit float and widened only when read.
  const Row rows[] = {{Variant(0.1), 6, 0.1}, {Variant(0.1f), 5, double(0.1f)}, {Variant(int32_t(-3)), 3, -3}};
  for (const Row& row : rows) {
    native::Object* n = NSObjectRef(row.value);
    EXPECT_EQ(numberType(n), row.type);
    EXPECT_EQ(send(n, "doubleValue").doubleValue(), row.readBack);
  }
  // The general conversion refuses a 64-bit integer and logs its type code, while NSNumberRef
  // accepts the same value and makes a 32-bit number of it. A caller with such a value has to
  // choose the second.
  EXPECT_EQ(unsupported([] { NSObjectRef(Variant(int64_t(5))); }),
            std::vector<std::string>{"Mervane2015.NSObjectRef unsupported data type 3"});
  native::Object* five = Mervane2015::NSNumberRef(Variant(int64_t(5)));
  EXPECT_EQ(numberType(five), 3);
  EXPECT_EQ(send(five, "intValue").int32Value(), 5);
  // A text is not parsed as a number, even when it holds a digit.
  EXPECT_EQ(unsupported([] { Mervane2015::NSNumberRef(Variant("1")); }),
            std::vector<std::string>{"Mervane2015.NSNumberRef unknown data type 8"});
}

// Nil is a valid input that gives null and logs nothing. A kind with no Cocoa counterpart raises
// instead, and the log line carries its type code.
TEST_F(ToCocoa, NilAndUnsupportedKinds) {
  Capture log;
  EXPECT_EQ(NSObjectRef(Variant()), nullptr);
  EXPECT_TRUE(log.lines().empty());
  auto block = std::make_shared<framework::MemoryBlock>(4);
  EXPECT_EQ(unsupported([&] { NSObjectRef(Variant(block)); }),
            std::vector<std::string>{"Mervane2015.NSObjectRef unsupported data type 9"});
  EXPECT_EQ(unsupported([] {
              NSObjectRef(framework::StructureValue{"x", {}});
            }),
            std::vector<std::string>{"Mervane2015.NSObjectRef unsupported data type 36"});
}

TEST_F(ToCocoa, StringsInAnyEncoding) {
  native::Object* empty = NSObjectRef(Variant(""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(text(empty), "");
  // The bytes E9 74 E9 are "été" in Latin-1 and are converted by the declared encoding. Declared
  // as UTF-8 further down, the same bytes are malformed and the answer is null, without an
  // exception.
  EXPECT_EQ(text(NSObjectRef(Variant(framework::String::fromBytes("\xE9t\xE9", framework::TextEncoding::Latin1)))),
            "été");
  EXPECT_EQ(text(NSObjectRef(Variant::text("caf\xC3\xA9"))), "café");
  EXPECT_EQ(NSObjectRef(Variant(framework::String::fromBytes("\xE9t\xE9", framework::TextEncoding::UTF8))), nullptr);
  // No declared encoding: the bytes pass unchanged.
  EXPECT_EQ(text(NSObjectRef(Variant(framework::String::fromBytes("\xC3\xA9", framework::TextEncoding::None)))), "é");
  // The explicit length keeps the zero byte and what follows it inside the framework string. The
  // native text stops at the zero, so "cd" is lost.
  EXPECT_EQ(text(Mervane2015::NSStringRef(framework::String(std::string("ab\0cd", 5)))), "ab");
}

// The last argument is the offset from UTC in hours. Midnight at +2 is 22:00 UTC on the day
// before, so the interval is -2 * 3600 = -7200 seconds.
TEST_F(ToCocoa, DatesCountFromTheEpochInUTC) {
  auto date = std::make_shared<framework::Date>(1970, 1, 1, 0, 0, 0, 2.0);
  EXPECT_EQ(send(NSObjectRef(Variant(date)), "timeIntervalSince1970").doubleValue(), -7200);
  EXPECT_THROW(Mervane2015::NSDateRef(nullptr), framework::NilObjectException);
}

TEST_F(ToCocoa, ArraysUnwrapOneNestedArray) {
  using Mervane2015::NSArrayRef;
  auto array = [](int32_t kind, std::vector<Variant> items) { return arrayOf(kind, std::move(items)).arrayValue(); };
  // Each element is converted by its own type, so one array can mix numbers and texts.
  native::Object* mixed = NSArrayRef(array(12, {Variant(int32_t(1)), Variant("a"), Variant(2.5)}));
  ASSERT_EQ(count(mixed), 3);
  EXPECT_EQ(classOf(at(mixed, 0)), "__NSCFNumber");
  EXPECT_EQ(classOf(at(mixed, 1)), "__NSCFString");
  EXPECT_EQ(send(at(mixed, 2), "doubleValue").doubleValue(), 2.5);

  // An outer array whose single element is itself an array yields the inner elements: the count is
  // 2, not 1.
  native::Object* strings = NSArrayRef(array(12, {arrayOf(framework::TypeString, {Variant("s1"), Variant("s2")})}));
  ASSERT_EQ(count(strings), 2);
  EXPECT_EQ(text(at(strings, 1)), "s2");
  native::Object* empty = NSArrayRef(array(12, {}));
  EXPECT_EQ(count(empty), 0);
  EXPECT_EQ(classOf(empty), "__NSArrayM");

  // The inner array's element kind decides what is supported. Booleans convert singly but not as a
  // typed array, and the log names the inner kind.
  EXPECT_EQ(unsupported([&] {
              NSArrayRef(array(12, {arrayOf(framework::TypeBoolean, {Variant(true), Variant(false)})}));
            }),
            std::vector<std::string>{"Mervane2015.NSArrayRef unsupported array data type 11"});

  // Pointers are taken as native objects and stored as they are, so the same addresses come back
  // out.
  native::Object* p1 = native::makeString("p1");
  native::Object* p2 = native::guardedSendToClass("NSNull", "null").object();
  native::Object* pointers = NSArrayRef(
      array(12, {arrayOf(framework::TypePtr, {Variant(static_cast<void*>(p1)), Variant(static_cast<void*>(p2))})}));
  EXPECT_EQ(at(pointers, 0), p1);
  EXPECT_EQ(at(pointers, 1), p2);

  // A nil element converts to null, which the native array refuses, so the whole conversion
  // raises. Dictionaries differ: they leave a nil value out.
  EXPECT_THROW(NSArrayRef(array(12, {Variant(int32_t(1)), Variant()})), framework::ObjCException);
  EXPECT_THROW(NSArrayRef(nullptr), framework::NilObjectException);

  // A typed array handed to the dispatcher converts as the inner array.
  native::Object* doubles = NSObjectRef(arrayOf(framework::TypeDouble, {Variant(0.5), Variant(1.5)}));
  ASSERT_EQ(count(doubles), 2);
  EXPECT_EQ(numberType(at(doubles, 1)), 6);
}

// Of three entries, the one with a nil value is logged and skipped, which leaves two. The integer
// key 7 has to be looked up as the text "7".
TEST_F(ToCocoa, DictionariesLeaveNilValuesOutAndKeysBecomeTexts) {
  auto dictionary = framework::Dictionary::create();
  dictionary->setValue("a", int32_t(1));
  dictionary->setValue("b", Variant());
  dictionary->setValue(int32_t(7), "seven");
  Capture log;
  native::Object* d = NSObjectRef(Variant(dictionary));
  EXPECT_EQ(log.count("Mervane2015.setValueForKey failed to convert the object to a NSObjectRef"), 1);
  EXPECT_EQ(count(d), 2);
  EXPECT_EQ(send(send(d, "objectForKey:", {native::makeString("a")}).object(), "intValue").int32Value(), 1);
  EXPECT_EQ(text(send(d, "objectForKey:", {native::makeString("7")}).object()), "seven");

  // A null dictionary gives an empty native one, unlike a null date, array or memory block, which
  // raise.
  native::Object* empty = Mervane2015::NSDictionaryRef(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(count(empty), 0);
  EXPECT_EQ(classOf(empty), "__NSDictionaryM");

  // Only nil values are skipped. A value of an unsupported kind raises out of the whole dictionary
  // conversion.
  dictionary->setValue("block", Variant(std::make_shared<framework::MemoryBlock>(1)));
  unsupported([&] { NSObjectRef(Variant(dictionary)); });
}

TEST_F(ToCocoa, ColoursFilesAndHolders) {
  struct Row {
    uint32_t color;
    double r, g, b, a;
  };
  // Alpha is one minus the top byte over 255: 0x00 gives 1, 0xFF gives 0, and 0x7F gives 1 -
  // 127/255. Green 0x80 gives 128/255. The comparisons below are exact, so the components must be
  // kept in double precision.
  const Row rows[] = {
      {0x00FF8000, 1, 128 / 255.0, 0, 1}, {0xFF000000, 0, 0, 0, 0}, {0x7F0000FF, 0, 0, 1, 1 - 127 / 255.0}};
  for (const Row& row : rows) {
    native::Object* color = NSObjectRef(Variant(framework::Color(row.color)));
    // Filled with -1, which no component can be, so an output the call failed to write shows up.
    double c[4] = {-1, -1, -1, -1};
    send(color, "getRed:green:blue:alpha:",
         {native::Value::pointer(&c[0]), native::Value::pointer(&c[1]), native::Value::pointer(&c[2]),
          native::Value::pointer(&c[3])});
    EXPECT_EQ(c[0], row.r);
    EXPECT_EQ(c[1], row.g);
    EXPECT_EQ(c[2], row.b);
    EXPECT_EQ(c[3], row.a);
  }

  testing_support::TempDir dir;
  native::Object* url = NSObjectRef(Variant(framework::FolderItem::create(dir.file("a card.txt"))));
  // The path comes back with its space unescaped, exactly as it went in.
  EXPECT_EQ(text(send(url, "path").object()), dir.file("a card.txt"));
  // rfind with position 0 can only match at the start, so this checks the prefix.
  EXPECT_EQ(text(send(url, "absoluteString").object()).rfind("file:///", 0), 0u);
  EXPECT_EQ(Mervane2015::NSURLRef(nullptr), nullptr);

  native::Object* held = native::makeString("held");
  // Counts are compared with this starting value. Converting the holder must return its object
  // without leaving an extra reference, and resetting the holder must bring the count back here.
  const int64_t found = held->retainCount();
  auto holder = std::make_shared<CocoaObject>(held, true);
  EXPECT_EQ(NSObjectRef(Variant(holder)), held);
  EXPECT_EQ(held->retainCount(), found + 1);  // the holder's share only
  holder.reset();
  EXPECT_EQ(held->retainCount(), found);

  const uint8_t bytes[] = {1, 2, 3};
  native::Object* data = Mervane2015::NSDataRef(std::make_shared<framework::MemoryBlock>(bytes, 3));
  EXPECT_EQ(send(data, "length").int64Value(), 3);
  EXPECT_THROW(Mervane2015::NSDataRef(nullptr), framework::NilObjectException);
}

}  // namespace
