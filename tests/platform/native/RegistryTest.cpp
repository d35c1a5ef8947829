// The native registry: classes and selectors by name, sends along the
// superclass chain, run-time classes, method replacement, autorelease pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Thread.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace {

using native::Value;

// Sends without a guard, so a failure arrives as the NativeException itself.
Value send(const Value& receiver, const std::string& selector, const native::Arguments& args = {}) {
  return native::sendMessage(receiver, selector, args);
}

// Returns an empty string when the body raises nothing; exceptions of other types pass through to
// the test.
std::string nativeExceptionName(const std::function<void()>& body) {
  try {
    body();
  } catch (const native::NativeException& e) {
    return e.name();
  }
  return "";
}

// A run-time subclass of NSObject with a unique name per test.
native::ClassRecord* runtimeClass(const std::string& name, const char* superclass = "NSObject") {
  // The class is only allocated here. The caller adds its methods and then registers it, and until
  // then it cannot be found by name. A name already taken gives null, hence the unique names.
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed(superclass), name);
  EXPECT_NE(cls, nullptr);
  return cls;
}

TEST(Registry, FoundationClassesAreLinkedOverTheCoreFoundationRecords) {
  struct Row {
    const char* name;
    const char* superclass;
  };
  const Row rows[] = {
      {"__NSCFString", "NSString"},
      {"__NSCFNumber", "NSNumber"},
      {"__NSCFBoolean", "NSNumber"},
      {"__NSArrayM", "NSMutableArray"},
      {"__NSArrayI", "NSArray"},
      {"NSMutableArray", "NSArray"},
      {"__NSDictionaryM", "NSMutableDictionary"},
      {"NSMutableDictionary", "NSDictionary"},
      {"NSConcreteMutableData", "NSMutableData"},
      {"__NSCFData", "NSData"},
      {"__NSDate", "NSDate"},
      {"NSURL", "NSObject"},
      {"NSNull", "NSObject"},
      {"NSColor", "NSObject"},
      {"NSException", "NSObject"},
      {"NSApplication", "NSObject"},
      {"NSGraphicsContext", "NSObject"},
  };
  for (const Row& row : rows) {
    native::ClassRecord* cls = native::classNamed(row.name);
    // Asserted, not expected, because the following lines dereference the record and its
    // superclass.
    ASSERT_NE(cls, nullptr) << row.name;
    ASSERT_NE(cls->superclass, nullptr) << row.name;
    EXPECT_EQ(cls->superclass->name, row.superclass) << row.name;
  }
  EXPECT_EQ(native::classNamed("NSObject")->superclass, nullptr);
  EXPECT_EQ(native::classNamed("NSNoSuchClass"), nullptr);
  EXPECT_EQ(native::classNamed("nsstring"), nullptr);  // exact names only

  // Toll-free: an array made through Core Foundation answers Foundation's messages.
  native::AutoreleasePool pool;
  // Owned by the test through the Create call, so it needs the CFRelease at the end; the pool does
  // not cover it.
  corefoundation::CFMutableArrayRef array =
      corefoundation::CFArrayCreateMutable(nullptr, 0, &corefoundation::kCFTypeArrayCallBacks);
  send(array, "addObject:", {native::makeString("a")});
  EXPECT_EQ(send(array, "count").int64Value(), 1);
  EXPECT_TRUE(send(array, "isKindOfClass:", {native::classNamed("NSArray")}).boolValue());
  EXPECT_FALSE(send(array, "isKindOfClass:", {native::classNamed("NSDictionary")}).boolValue());
  EXPECT_EQ(native::stringText(send(array, "className").object()), "__NSArrayM");
  corefoundation::CFRelease(array);
}

TEST(Registry, SelectorsAreInternedByName) {
  EXPECT_EQ(native::selectorNamed("setValue:forKey:"), native::selectorNamed("setValue:forKey:"));
  // Selector names are case sensitive, as class names are.
  EXPECT_NE(native::selectorNamed("count"), native::selectorNamed("Count"));
  EXPECT_EQ(native::selectorName(native::selectorNamed("count")), "count");
}

TEST(Registry, NilReceiverAnswersZeroAndUnknownSelectorRaises) {
  Value nil = send(Value(), "count");
  EXPECT_TRUE(nil.isNil());
  EXPECT_EQ(nil.int64Value(), 0);
  EXPECT_FALSE(nil.boolValue());
  // A null object pointer counts as nil just as an empty Value does, so even an unknown selector
  // answers nil instead of raising.
  EXPECT_TRUE(send(Value(static_cast<native::Object*>(nullptr)), "noSuchMessage").isNil());

  native::AutoreleasePool pool;
  Value string = native::makeString("x");
  EXPECT_EQ(nativeExceptionName([&] { send(string, "noSuchMessage"); }), "NSInvalidArgumentException");
  EXPECT_EQ(nativeExceptionName([&] { send(native::classNamed("NSString"), "noSuchMessage"); }),
            "NSInvalidArgumentException");
  // A class answers the instance methods of the root class.
  EXPECT_TRUE(send(native::classNamed("NSColor"),
                   "respondsToSelector:", {native::selectorNamed("colorWithCalibratedWhite:alpha:")})
                  .boolValue());
  EXPECT_FALSE(native::respondsToSelector(string, native::selectorNamed("noSuchMessage")));
}

TEST(Registry, GuardedSendTurnsNativeExceptionsIntoObjCExceptions) {
  native::AutoreleasePool pool;
  Value array = native::guardedSendToClass("NSMutableArray", "array");
  // Stays false only if the send really leaves the block by an exception; with no exception at
  // all, the check after the handler fails.
  bool after = false;
  try {
    // The array is empty, so index 5 is out of range.
    native::guardedSend(array, "objectAtIndex:", {5});
    after = true;
  } catch (const framework::ObjCException& e) {
    // The handle carries the native exception object, so its name can be read both directly and by
    // message.
    auto* exception = static_cast<native::NSException*>(e.handle());
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->name(), "NSRangeException");
    EXPECT_EQ(native::stringText(native::sendMessage(exception, "name").object()), "NSRangeException");
  }
  EXPECT_FALSE(after);
  // No class of that name: nothing runs, the zero value comes back.
  EXPECT_TRUE(native::guardedSendToClass("NSNoSuchClass", "alloc").isNil());
}

TEST(Registry, TypedMethodsReadTheirArgumentsByTheTypeEncoding) {
  native::ClassRecord* cls = runtimeClass("RegistryTestTyped");
  // The encoding gives the result first, then receiver, selector and arguments: f for a float
  // result, @ and : for the first two, d for a double. The lambda returns a double, yet the f
  // makes the answer a Float.
  native::addInstanceMethod(cls, "half:", "f@:d", [](native::Object*, double d) { return d / 2; });
  native::addInstanceMethod(cls, "sum:and:", "q@:qq", [](native::Object*, int64_t a, int64_t b) { return a + b; });
  // The # marks a class as the receiver, so the lambda gets the class record and not an instance.
  native::addClassMethod(cls, "named", "@#:", [](native::ClassRecord* c) { return native::makeString(c->name); });
  native::registerClassPair(cls);

  native::AutoreleasePool pool;
  // The answer to new is owned, so it is handed to the pool to be released at the end of the test.
  Value object = native::autorelease(send(cls, "new").object());
  Value half = send(object, "half:", {3});  // an int where a double is taken
  EXPECT_EQ(half.tag(), Value::Tag::Float);
  EXPECT_EQ(half.floatValue(), 1.5f);
  // 2 to the power of 40 does not fit in 32 bits, so an argument or result cut to an int would
  // show.
  EXPECT_EQ(send(object, "sum:and:", {int64_t(1) << 40, 2}).int64Value(), (int64_t(1) << 40) + 2);
  EXPECT_EQ(native::stringText(send(cls, "named").object()), "RegistryTestTyped");
  // A typed receiver of the wrong kind is a native exception, not a crash.
  native::addInstanceMethod(cls, "arrayCount",
                            "Q@:", [](corefoundation::ArrayObject* a) { return a->values().size(); });
  EXPECT_EQ(nativeExceptionName([&] { send(object, "arrayCount"); }), "NSInvalidArgumentException");
}

TEST(Registry, RunTimeClassesReceiveMessagesAndNamesAreNotReused) {
  native::ClassRecord* cls = runtimeClass("RegistryTestTarget", "NSMutableArray");
  // The method below captures this vector by reference, so action: must not be sent to the class
  // after the test has returned.
  std::vector<std::string> received;
  ASSERT_TRUE(
      native::addMethod(cls, "action:", "v@:@", native::implementation([&](native::Object*, native::Object* sender) {
                          received.push_back(native::stringText(sender));
                        })));
  // The class already has its own action:, so adding it again answers false and leaves the first
  // in place; the click recorded below proves it.
  EXPECT_FALSE(native::addMethod(cls, "action:", "v@:@",
                                 [](const Value&, native::SEL, const native::Arguments&) { return Value(); }));
  EXPECT_TRUE(native::addProtocol(cls, "NSTableViewDelegate"));
  EXPECT_FALSE(native::addProtocol(cls, "NSTableViewDelegate"));
  EXPECT_EQ(native::classNamed("RegistryTestTarget"), nullptr);  // not registered yet
  // Allocating a class reserves its name at once, even though lookup does not find it before
  // registration.
  EXPECT_EQ(native::allocateClassPair(native::classNamed("NSObject"), "RegistryTestTarget"), nullptr);
  native::registerClassPair(cls);
  EXPECT_EQ(native::classNamed("RegistryTestTarget"), cls);
  EXPECT_EQ(native::allocateClassPair(native::classNamed("NSObject"), "RegistryTestTarget"), nullptr);
  EXPECT_EQ(native::allocateClassPair(native::classNamed("NSObject"), "NSString"), nullptr);

  native::AutoreleasePool pool;
  Value target = native::autorelease(send(send(cls, "alloc"), "init").object());
  send(target, "action:", {native::makeString("clicked")});
  EXPECT_EQ(received, std::vector<std::string>{"clicked"});
  // An instance of the nearest built-in class carrying the new record.
  EXPECT_EQ(native::stringText(send(target, "className").object()), "RegistryTestTarget");
  // addObject: and count are inherited, so the instance must have a real array behind it and not
  // just the new record.
  send(target, "addObject:", {native::makeString("x")});
  EXPECT_EQ(send(target, "count").int64Value(), 1);
  EXPECT_TRUE(send(target, "conformsToProtocol:", {native::makeString("NSTableViewDelegate")}).boolValue());
}

TEST(Registry, ReplaceMethodChangesOnlyThatClassAndItsSubclasses) {
  native::ClassRecord* base = runtimeClass("RegistryTestBase");
  native::addMethod(base, "answer", "i@:", native::implementation([](native::Object*) { return 1; }));
  native::registerClassPair(base);
  native::ClassRecord* middle = runtimeClass("RegistryTestMiddle", "RegistryTestBase");
  native::registerClassPair(middle);
  native::ClassRecord* leaf = runtimeClass("RegistryTestLeaf", "RegistryTestMiddle");
  native::registerClassPair(leaf);

  native::AutoreleasePool pool;
  // Makes a fresh instance for each question and leaves it to the pool, so a pool must be open
  // around the calls.
  auto answer = [](native::ClassRecord* cls) {
    return native::sendMessage(native::autorelease(native::sendMessage(cls, "new").object()), "answer").int32Value();
  };
  native::Implementation none =
      native::replaceMethod(middle, "answer", "", native::implementation([](native::Object*) { return 2; }));
  // An empty result means the class had no method of its own. It is kept because passing it back
  // later removes the override.
  EXPECT_FALSE(none);  // inherited, so added to the class itself
  EXPECT_EQ(answer(base), 1);
  EXPECT_EQ(answer(middle), 2);
  // Lookup runs from leaf to middle to base and stops at the first match, so the leaf sees the
  // middle's 2.
  EXPECT_EQ(answer(leaf), 2);

  // Here the class does have its own method, so the replaced one comes back and can still be
  // called.
  native::Implementation old =
      native::replaceMethod(base, "answer", "i@:", native::implementation([](native::Object*) { return 3; }));
  ASSERT_TRUE(old);
  Value instance = native::autorelease(native::sendMessage(base, "new").object());
  // Called directly, the old implementation still answers 1 although a send to the same instance
  // would now answer 3.
  EXPECT_EQ(old(instance, native::selectorNamed("answer"), {}).int32Value(), 1);
  EXPECT_EQ(answer(base), 3);
  // The override in the middle hides the change in the base from the leaf.
  EXPECT_EQ(answer(leaf), 2);

  // After this the base answers 1 again, and once the middle's own method is gone the leaf reaches
  // the base and answers 1 too.
  native::replaceMethod(base, "answer", "i@:", old);
  native::replaceMethod(middle, "answer", "", none);  // restores the inherited one
  EXPECT_EQ(answer(base), 1);
  EXPECT_EQ(answer(leaf), 1);
}

TEST(Registry, AutoreleasedObjectsLiveUntilTheirPoolEnds) {
  native::Object* kept = nullptr;
  int64_t countInside = 0;
  {
    native::AutoreleasePool outer;
    {
      native::AutoreleasePool inner;
      EXPECT_EQ(native::AutoreleasePool::depth(), 2u);
      // The string goes to the innermost pool, so it is the end of the inner pool, not the outer,
      // that takes a reference away.
      kept = native::makeString("kept");
      native::makeString("dropped");
      // The pool's share and this one make a count of 2; the inner pool's end leaves 1.
      send(kept, "retain");
      countInside = kept->retainCount();
    }
    EXPECT_EQ(kept->retainCount(), countInside - 1);  // the pool gave back its share
  }
  // The outer pool held no share in the string, so its end changes nothing, and the remaining
  // reference is released by hand.
  EXPECT_EQ(kept->retainCount(), 1);
  send(kept, "release");
  EXPECT_EQ(native::AutoreleasePool::depth(), 0u);
}

TEST(Registry, EveryGuardedDispatchRunsInsideAPool) {
  native::Object* string = nullptr;
  size_t depthInside = 0;
  // The test opens no pool of its own, so the depth of 1 seen inside must come from the guard.
  framework::UnhandledException::guard([&] {
    depthInside = native::AutoreleasePool::depth();
    string = native::makeString("event");
    // Keeps the string alive past the end of the dispatch's pool, so that its count can still be
    // read.
    string->retain();
  });
  EXPECT_EQ(depthInside, 1u);
  EXPECT_EQ(string->retainCount(), 1);  // the dispatch's pool gave its share back
  string->release();
}

// A fiber has its own pool stack: a pool it opens is not the main thread's.
class PoolThread : public framework::Thread {
 public:
  // Written on the fiber and read by the test only after waitForAll has seen the thread finish.
  size_t depthInside = 0;
  int64_t countAfterPool = 0;

 protected:
  void Run() override {
    native::Object* string = nullptr;
    {
      native::AutoreleasePool pool;
      depthInside = native::AutoreleasePool::depth();
      string = native::makeString("fiber");
      string->retain();
      // Gives way while the pool is still open, so other code runs between its opening and its
      // end; a stack shared between fibers could get mixed up here.
      framework::Thread::yieldNow();
    }
    // The pool's share is gone and the fiber's own retain is left, which makes 1.
    countAfterPool = string->retainCount();
    string->release();
  }
};

TEST(Registry, EachFiberHasItsOwnPoolStack) {
  // Held open throughout, so a shared stack would show as a depth of 3 inside the fiber instead of
  // 2.
  native::AutoreleasePool mainPool;
  auto thread = std::make_shared<PoolThread>();
  thread->start();
  // Asserted because the fields mean nothing until the fiber has run to its end.
  ASSERT_TRUE(framework::Thread::waitForAll(5000));
  EXPECT_EQ(thread->depthInside, 2u);  // the entry's pool and its own, none of the main thread's
  EXPECT_EQ(thread->countAfterPool, 1);
  EXPECT_EQ(native::AutoreleasePool::depth(), 1u);
}

}  // namespace
