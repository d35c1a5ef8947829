// "NSArray" and "NSMutableArray" over the Core Foundation array
// ("__NSArrayI", "__NSArrayM").
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/FoundationClasses.h"

namespace native {

using namespace corefoundation;

namespace {

// The receiver's C++ type is tested because a selector can reach these lambdas with any object.
// Callers use the result without a null test, so the raise has to leave this function. Immutable
// and mutable arrays share ArrayObject, so this check does not tell them apart; the mutators are
// kept to mutable arrays only by the class they are added to.
ArrayObject* arrayOf(const Value& self, SEL cmd) {
  auto* array = self.objectAs<ArrayObject>();
  if (!array) detail::raiseWrongReceiver(cmd, self);
  return array;
}

// Dereferences the receiver, so it may be called only after arrayOf has accepted self.
std::string methodText(const Value& self, SEL cmd) {
  return "*** -[" + self.object()->className() + " " + selectorName(cmd) + "]";
}

// A negative capacity becomes 0; the argument is encoded as unsigned "Q" but read as int64_t, so a
// huge count can arrive negative. The caller owns the returned array and autoreleases it where the
// convention asks for that.
Object* newMutableArray(int64_t capacity) {
  return CFArrayCreateMutable(nullptr, CFIndex(capacity < 0 ? 0 : capacity), &kCFTypeArrayCallBacks);
}

// The class record is ignored: even when sent to NSArray, these factories return a mutable array.
void addArrayFactories(ClassRecord* cls) {
  addClassMethod(cls, "array", "@#:", [](ClassRecord*) { return autorelease(newMutableArray(0)); });
  addClassMethod(cls, "arrayWithCapacity:", "@#:Q",
                 [](ClassRecord*, int64_t capacity) { return autorelease(newMutableArray(capacity)); });
  addClassMethod(cls, "arrayWithObject:", "@#:@", [](const Value&, SEL, const Arguments& args) -> Value {
    Object* array = autorelease(newMutableArray(1));
    // Going through addObject: leaves the nil check to that method, which raises instead of
    // storing nil. The array is already autoreleased by then, so an exception does not leak it.
    sendMessage(array, "addObject:", {args.empty() ? Value() : args[0]});
    return array;
  });
}

void addArrayReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "count", "Q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return Value::int64(int64_t(arrayOf(self, cmd)->values().size()));
  });
  addInstanceMethod(cls, "objectAtIndex:", "@@:Q", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    const std::vector<CFTypeRef>& values = arrayOf(self, cmd)->values();
    int64_t index = args.empty() ? 0 : args[0].int64Value();
    if (index < 0 || uint64_t(index) >= values.size()) {
      // With 3 values, index 3 reports "beyond bounds [0 .. 2]". An empty array needs its own
      // wording, because size() - 1 would wrap round to a huge unsigned number.
      std::string bounds =
          values.empty() ? "for empty array" : "beyond bounds [0 .. " + std::to_string(values.size() - 1) + "]";
      raiseNativeException(kNSRangeException,
                           methodText(self, cmd) + ": index " + std::to_string(index) + " " + bounds);
    }
    return values[size_t(index)];
  });
  addInstanceMethod(cls, "firstObject", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    const std::vector<CFTypeRef>& values = arrayOf(self, cmd)->values();
    // front() on an empty vector is undefined, so the empty case answers nil first.
    return values.empty() ? Value() : Value(values.front());
  });
  addInstanceMethod(cls, "lastObject", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    const std::vector<CFTypeRef>& values = arrayOf(self, cmd)->values();
    return values.empty() ? Value() : Value(values.back());
  });
  addInstanceMethod(cls, "containsObject:", "B@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    ArrayObject* array = arrayOf(self, cmd);
    Object* object = args.empty() ? nullptr : args[0].object();
    // The callbacks compare with CFEqual, so an equal but distinct object counts as contained. A
    // nil argument answers false without a search.
    return object != nullptr && CFArrayContainsValue(array, CFRangeMake(0, CFIndex(array->values().size())), object);
  });
}

void addMutators(ClassRecord* cls) {
  addInstanceMethod(cls, "addObject:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    ArrayObject* array = arrayOf(self, cmd);
    Object* object = args.empty() ? nullptr : args[0].object();
    if (!object) raiseNativeException(kNSInvalidArgumentException, methodText(self, cmd) + ": object cannot be nil");
    CFArrayAppendValue(array, object);
    return Value();
  });
  addInstanceMethod(cls, "removeAllObjects", "v@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    CFArrayRemoveAllValues(arrayOf(self, cmd));
    return Value();
  });
}

}  // namespace

// Defines the public classes with their methods, then places the Core Foundation classes beneath
// them, so that arrays made by either API answer the same messages.
void registerArrayClasses() {
  ClassRecord* array =
      defineClass("NSArray", "NSObject", [] { return CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks); });
  addArrayFactories(array);
  addArrayReaders(array);
  ClassRecord* mutableArray = defineClass("NSMutableArray", "NSArray", [] { return newMutableArray(0); });
  addMutators(mutableArray);
  registerClass(immutableArrayClass(), "NSArray");
  registerClass(mutableArrayClass(), "NSMutableArray");
}

}  // namespace native
