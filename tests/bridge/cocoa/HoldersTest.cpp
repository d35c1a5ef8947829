// The holders and the messaging helpers of the bridge module.
#include <gtest/gtest.h>

#include <regex>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/NS.h"
#include "bridge/cocoa/NSObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Slider.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace {

using framework::SystemLog::Capture;

// The pool is declared before the array so that it already exists when the array is created. The
// array comes from a class method rather than alloc, so the fixture owns no reference to it, and
// each test must balance the retains it adds.
class Holders : public ::testing::Test {
 protected:
  native::AutoreleasePool pool;
  native::Object* array = native::guardedSendToClass("NSMutableArray", "array").object();
};

// CocoaObject, retain and release each log one line for null. NSObject logs none, and neither
// holder's destructor adds a line, so the expected list has exactly three entries.
TEST_F(Holders, NilObjectsAreLoggedOnceAndNothingIsRaised) {
  Capture log;
  {
    CocoaObject holder(nullptr, true);
    EXPECT_EQ(holder.ID(), nullptr);
  }
  Mervane2015::retain(nullptr);
  Mervane2015::release(nullptr);
  {
    NSObject holder(nullptr, true);
    EXPECT_EQ(holder.Handle, nullptr);
  }
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"CocoaObject.Constructor NIL OBJECT PASSED IN.",
                                      "Mervane2015.retain NIL Reference", "Mervane2015.release reference is NIL"}));
}

TEST_F(Holders, EachHolderReleasesExactlyOnce) {
  // Counts are compared with this starting value rather than a fixed number, since other
  // references may already exist.
  const int64_t found = array->retainCount();
  {
    // With true the holder takes its own reference and gives it back at the end of the block:
    // found, found + 1, found.
    CocoaObject borrowed(array, true);
    EXPECT_EQ(array->retainCount(), found + 1);
  }
  EXPECT_EQ(array->retainCount(), found);
  { NSObject borrowed(array, true); }
  EXPECT_EQ(array->retainCount(), found);
  // This is the reference the next holder adopts. With false it adds none of its own, so the count
  // stays at found + 1 inside the block, and its destructor releases this one.
  array->retain();
  {
    NSObject adopted(array, false);
    EXPECT_EQ(array->retainCount(), found + 1);
  }
  EXPECT_EQ(array->retainCount(), found);
  array->retain();
  { CocoaObject adopted(array, false); }
  EXPECT_EQ(array->retainCount(), found);
}

TEST_F(Holders, AllocInitRespondsAndClassLookUp) {
  EXPECT_EQ(Mervane2015::alloc(nullptr), nullptr);
  EXPECT_EQ(Mervane2015::init(nullptr), nullptr);
  // alloc followed by init leaves the caller with the only reference, hence the count of 1 and the
  // matching release.
  native::Object* owned = Mervane2015::init(Mervane2015::alloc(native::classNamed("NSMutableArray")));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->retainCount(), 1);
  Mervane2015::release(owned);

  EXPECT_FALSE(Mervane2015::respondsToSelector(nullptr, "count"));
  EXPECT_TRUE(Mervane2015::respondsToSelector(array, "count"));
  EXPECT_FALSE(Mervane2015::respondsToSelector(array, "noSuchMessage"));
  EXPECT_TRUE(Mervane2015::NSClassAvailable("NSMutableArray"));
  EXPECT_FALSE(Mervane2015::NSClassAvailable("NSNoSuchClass"));
  EXPECT_EQ(Mervane2015::sharedApplication(), Mervane2015::sharedApplication());

  // The caller owns the description, so it is released once its text has been read.
  native::Object* text = Mervane2015::description(native::makeString("shown"));
  EXPECT_EQ(Mervane2015::textOf(text), framework::String("shown"));
  Mervane2015::release(text);
  EXPECT_EQ(Mervane2015::description(nullptr), nullptr);
}

TEST_F(Holders, ArraysAndKeyValueHelpers) {
  native::Object* list = Mervane2015::NSArrayWithCapacity(2);
  Mervane2015::NSMutableArrayAddObject(list, native::makeString("x"));
  EXPECT_EQ(native::guardedSend(list, "count").int64Value(), 1);

  native::Object* dictionary = native::guardedSendToClass("NSMutableDictionary", "dictionary").object();
  // The plain integer is boxed on the way in, which is why the stored value can be asked for its
  // intValue.
  Mervane2015::setValueForKey(dictionary, framework::Variant(int32_t(4)), "pages");
  EXPECT_EQ(native::guardedSend(Mervane2015::valueForKey(dictionary, "pages"), "intValue").int32Value(), 4);
  Capture log;
  // An empty value cannot be converted. The call logs that and leaves the stored 4 in place; it
  // doesn't remove the key.
  Mervane2015::setValueForKey(dictionary, framework::Variant(), "pages");
  EXPECT_EQ(log.count("Mervane2015.setValueForKey failed to convert the object to a NSObjectRef"), 1);
  EXPECT_EQ(native::guardedSend(Mervane2015::valueForKey(dictionary, "pages"), "intValue").int32Value(), 4);
}

TEST_F(Holders, NativeIntegerWritesAndUUIDs) {
  EXPECT_EQ(Mervane2015::NSIntSize(), 4);
  auto block = std::make_shared<framework::MemoryBlock>(std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0});
  // Writes four bytes at offset 4, low byte first: 0x01020304 becomes 4, 3, 2, 1. The first four
  // bytes of the block must stay as they were.
  Mervane2015::NSUInteger(block, 4, 0x01020304u);
  EXPECT_EQ(block->bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 4, 3, 2, 1}));
  EXPECT_THROW(Mervane2015::NSUInteger(nullptr, 0, 1), framework::NilObjectException);
  // Offset 5 plus four bytes would end at 9, past the block's 8, so the write is refused.
  EXPECT_THROW(Mervane2015::NSUInteger(block, 5, 1), framework::OutOfBoundsException);

  std::string uuid = Mervane2015::CFUUIDCreate().toUTF8();
  EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << uuid;
  EXPECT_NE(Mervane2015::CFUUIDCreate().toUTF8(), uuid);
}

// The flag asks for an extra retain, which the caller then owes; without it the count doesn't
// change. The result is compared at pointer width, so an address cut to 32 bits would fail
// wherever its upper half matters.
TEST_F(Holders, PtrToIntKeepsTheWholeAddress) {
  const int64_t found = array->retainCount();
  EXPECT_EQ(NS::PtrToInt(nullptr, true), 0);
  EXPECT_EQ(NS::PtrToInt(array, false), reinterpret_cast<intptr_t>(array));
  EXPECT_EQ(array->retainCount(), found);
  EXPECT_EQ(NS::PtrToInt(array, true), reinterpret_cast<intptr_t>(array));
  EXPECT_EQ(array->retainCount(), found + 1);  // the caller's retain
  array->release();
}

TEST_F(Holders, IntValueDrivesTheSlidersNativeControl) {
  framework::ui::Slider slider;
  // Set first, so that 42 cannot exceed the slider's maximum. The value is then written to the
  // native control and read back through the framework's slider, which shows that the two stay in
  // step.
  slider.setMaximumValue(100);
  NS::IntValue(&slider, 42);
  EXPECT_EQ(slider.value(), 42);
  EXPECT_THROW(NS::IntValue(nullptr, 1), framework::NilObjectException);
}

}  // namespace
