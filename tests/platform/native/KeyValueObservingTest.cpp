// Key-value observing through the registry: an observed setter tells its
// observers after it has run, a value stored without the message tells
// nobody, and registrations end by key path; the set of one object.
#include "platform/native/KeyValueObserving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/Foundation.h"
#include "platform/runtime/NativeException.h"

namespace {

// One record per call of the observer. Keeping both numbers lets the test tell a call made after
// the setter stored its value from one made before: then valueThen would still be the old number
// while fresh is the new one.
struct Told {
  std::string keyPath;
  int32_t valueThen;  // the object's value when the observer was told
  int32_t fresh;      // "new" of the change
};

// An object of a run-time class with a value and its accessors.
struct Observed {
  int32_t value = 0;
};
// The list lives for the whole process and nothing here empties it, so sizes are running totals. A
// further test using newObserver has to count from the size it finds.
std::vector<Told>& told() {
  static std::vector<Told> list;
  return list;
}

// The class is made on the first call and kept in a static, so later calls do not register the
// same name again.
native::ClassRecord* observedClass() {
  static native::ClassRecord* cls = nullptr;
  if (cls) return cls;
  cls = native::allocateClassPair(native::classNamed("NSObject"), "KVOTestObserved");
  native::registerClassPair(cls);
  // The type string reads: returns void, takes self, the selector and one int. That int arrives as
  // args[0], since self and the selector are passed separately.
  native::addMethod(
      cls, "setLevel:", "v@:i", [](const native::Value& self, native::SEL, const native::Arguments& args) {
        static_cast<Observed*>(native::sendMessage(self, "store").pointerValue())->value = args[0].int32Value();
        return native::Value();
      });
  native::addMethod(cls, "level", "i@:", [](const native::Value& self, native::SEL, const native::Arguments&) {
    return native::Value(static_cast<Observed*>(native::sendMessage(self, "store").pointerValue())->value);
  });
  // All instances share this one static Observed, so a value set through one object is seen
  // through another. Handing out its address also lets the test change the value without sending
  // setLevel:.
  native::addMethod(cls, "store", "^v@:", [](const native::Value&, native::SEL, const native::Arguments&) {
    static Observed store;
    return native::Value::pointer(&store);
  });
  return cls;
}

// The result comes from alloc and init, so the caller owns it and releases it.
native::Object* newObserver() {
  static native::ClassRecord* cls = nullptr;
  if (!cls) {
    cls = native::allocateClassPair(native::classNamed("NSObject"), "KVOTestObserver");
    native::registerClassPair(cls);
    native::addMethod(
        cls, "observeValueForKeyPath:ofObject:change:context:", "v@:@@@^v",
        [](const native::Value&, native::SEL, const native::Arguments& args) {
          // The arguments follow the selector's order: key path, observed object, change
          // dictionary, context.
          native::Value fresh = native::sendMessage(args[2], "objectForKey:", {native::makeString("new")});
          // The level is asked of the object during the call, not taken from the change, so it
          // shows what the setter has stored by then.
          told().push_back({native::stringText(args[0].object()), native::sendMessage(args[1], "level").int32Value(),
                            native::sendMessage(fresh, "intValue").int32Value()});
          return native::Value();
        });
  }
  return native::sendMessage(native::sendMessage(native::Value(cls), "alloc"), "init").object();
}

}  // namespace

TEST(KeyValueObservingTest, AnObservedSetterTellsAfterItRanAndOnlyWhileObserved) {
  native::Object* object =
      native::sendMessage(native::sendMessage(native::Value(observedClass()), "alloc"), "init").object();
  native::Object* observer = newObserver();
  // Option 1 asks for the new value in the change dictionary, which the observer looks up under
  // "new".
  native::sendMessage(object, "addObserver:forKeyPath:options:context:",
                      {observer, native::makeString("level"), int64_t(1), native::Value::pointer(nullptr)});
  native::sendMessage(object, "setLevel:", {7});
  // This must stop the test on failure, because the next lines index the first record.
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0].keyPath, "level");
  EXPECT_EQ(told()[0].valueThen, 7);
  EXPECT_EQ(told()[0].fresh, 7);

  // Writing 9 straight into the store passes by setLevel:, and reading level afterwards must not
  // tell anyone either, so the count stays at 1.
  static_cast<Observed*>(native::sendMessage(object, "store").pointerValue())->value = 9;  // no message
  native::sendMessage(object, "level");
  EXPECT_EQ(told().size(), 1u);

  native::sendMessage(object, "removeObserver:forKeyPath:", {observer, native::makeString("level")});
  native::sendMessage(object, "setLevel:", {8});
  EXPECT_EQ(told().size(), 1u);
  // The first removal ended the registration, so a second one for the same pair has nothing to
  // remove and raises.
  EXPECT_THROW(native::sendMessage(object, "removeObserver:forKeyPath:", {observer, native::makeString("level")}),
               native::NativeException);
  observer->release();
  object->release();
}

TEST(KeyValueObservingTest, ASetOfOneObjectHoldsItOnce) {
  native::Object* set = native::sendMessage(native::Value(native::classNamed("NSSet")),
                                            "setWithObject:", {native::makeString("updatePreview")})
                            .object();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(native::sendMessage(set, "count").int64Value(), 1);
  // The argument comes from its own makeString call, so membership is asked with a separately made
  // string of the same text.
  EXPECT_TRUE(native::sendMessage(set, "containsObject:", {native::makeString("updatePreview")}).boolValue());
  EXPECT_FALSE(native::sendMessage(set, "containsObject:", {native::makeString("other")}).boolValue());
  native::Object* all = native::sendMessage(set, "allObjects").object();
  EXPECT_EQ(native::sendMessage(all, "count").int64Value(), 1);
}
