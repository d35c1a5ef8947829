// "NSDictionary" and "NSMutableDictionary" over the Core Foundation
// dictionary ("__NSDictionaryI", "__NSDictionaryM"). Keys set through
// key-value coding are strings; `valueForKey:` reads the entry and
// `setValue:forKey:` sets it (nil removes it).
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/FoundationClasses.h"

namespace native {

using namespace corefoundation;

namespace {

// Gives the method bodies a typed receiver, or raises; they dereference the result unchecked. Both
// kinds of dictionary pass, so mutability is decided by where a method is registered, not here.
DictionaryObject* dictionaryOf(const Value& self, SEL cmd) {
  auto* dictionary = self.objectAs<DictionaryObject>();
  if (!dictionary) detail::raiseWrongReceiver(cmd, self);
  return dictionary;
}

// Needs a receiver that is not nil, so the method bodies call dictionaryOf first.
std::string methodText(const Value& self, SEL cmd) {
  return "*** -[" + self.object()->className() + " " + selectorName(cmd) + "]";
}

// Returns an owned dictionary that retains its keys and values. Keys are retained, not copied, so
// a key object must not change its text while it is in use. A negative capacity is taken as 0.
Object* newMutableDictionary(int64_t capacity) {
  return CFDictionaryCreateMutable(nullptr, CFIndex(capacity < 0 ? 0 : capacity), &kCFTypeDictionaryKeyCallBacks,
                                   &kCFTypeDictionaryValueCallBacks);
}

// A message sent with too few arguments reads nil for the rest, which then meets the same nil
// checks as an explicit nil.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// The entries in the order the dictionary lists them.
template <class Pick>
Object* arrayOfEntries(DictionaryObject* dictionary, Pick pick) {
  // The new array retains what it is given, so the result stays usable after the dictionary
  // changes or goes away.
  ArrayObject* array = CFArrayCreateMutable(nullptr, dictionary->count(), &kCFTypeArrayCallBacks);
  // allKeys and allValues both walk forEach and differ only in pick, so key i belongs to value i
  // as long as the dictionary is not changed between the two calls.
  dictionary->forEach([&](CFTypeRef key, CFTypeRef value) { CFArrayAppendValue(array, pick(key, value)); });
  return autorelease(array);
}

// Both factories build a mutable dictionary whichever class receives the message; the class record
// is not used.
void addFactories(ClassRecord* cls) {
  addClassMethod(cls, "dictionary", "@#:", [](ClassRecord*) { return autorelease(newMutableDictionary(0)); });
  addClassMethod(cls, "dictionaryWithCapacity:", "@#:Q",
                 [](ClassRecord*, int64_t capacity) { return autorelease(newMutableDictionary(capacity)); });
}

void addReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "count", "Q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return Value::int64(int64_t(dictionaryOf(self, cmd)->count()));
  });
  addInstanceMethod(cls, "allKeys", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // The pick hands back the stored key object itself, not a copy.
    return arrayOfEntries(dictionaryOf(self, cmd), [](CFTypeRef key, CFTypeRef) { return key; });
  });
  addInstanceMethod(cls, "allValues", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return arrayOfEntries(dictionaryOf(self, cmd), [](CFTypeRef, CFTypeRef value) { return value; });
  });
  addInstanceMethod(cls, "objectForKey:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    DictionaryObject* dictionary = dictionaryOf(self, cmd);
    Object* key = argument(args, 0).object();
    // A nil key answers nil without a lookup, so reading is lenient where setObject:forKey:
    // raises.
    return key ? Value(dictionary->find(key)) : Value();
  });
  addInstanceMethod(cls, "valueForKey:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    DictionaryObject* dictionary = dictionaryOf(self, cmd);
    Object* key = argument(args, 0).object();
    // Same lookup as objectForKey:, with the whole key taken literally: "a.b" is one key and is
    // not split at the dot.
    return key ? Value(dictionary->find(key)) : Value();
  });
}

// Added to NSMutableDictionary only, which is what keeps these selectors away from immutable
// dictionaries.
void addMutators(ClassRecord* cls) {
  addInstanceMethod(cls, "setObject:forKey:", "v@:@@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    DictionaryObject* dictionary = dictionaryOf(self, cmd);
    Object* object = argument(args, 0).object();
    Object* key = argument(args, 1).object();
    // Both checks come before the store, so a failed call leaves the dictionary as it was. The
    // object is tested first: when both are nil, the message speaks of the object.
    if (!object) raiseNativeException(kNSInvalidArgumentException, methodText(self, cmd) + ": object cannot be nil");
    if (!key) raiseNativeException(kNSInvalidArgumentException, methodText(self, cmd) + ": key cannot be nil");
    // Adds the entry or replaces the value of an equal key, so the count grows only for a new key.
    CFDictionarySetValue(dictionary, key, object);
    return Value();
  });
  addInstanceMethod(cls, "setValue:forKey:", "v@:@@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    DictionaryObject* dictionary = dictionaryOf(self, cmd);
    Object* object = argument(args, 0).object();
    Object* key = argument(args, 1).object();
    // Only the key is required here. A nil object is a valid request to remove the entry, unlike
    // in setObject:forKey:, where it raises.
    if (!key) raiseNativeException(kNSInvalidArgumentException, methodText(self, cmd) + ": key cannot be nil");
    if (object)
      CFDictionarySetValue(dictionary, key, object);
    else
      CFDictionaryRemoveValue(dictionary, key);
    return Value();
  });
  addInstanceMethod(cls, "removeObjectForKey:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    DictionaryObject* dictionary = dictionaryOf(self, cmd);
    // A nil key is ignored without an exception, in contrast to the two setters.
    if (Object* key = argument(args, 0).object()) CFDictionaryRemoveValue(dictionary, key);
    return Value();
  });
}

}  // namespace

// The public classes come first, because the Core Foundation classes registered at the end name
// them as their parents. Readers go on NSDictionary and reach mutable dictionaries by inheritance.
void registerDictionaryClasses() {
  // The creator returns an owned, empty object, whereas the class factories return autoreleased
  // ones.
  ClassRecord* dictionary = defineClass("NSDictionary", "NSObject", [] {
    return CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                              &kCFTypeDictionaryValueCallBacks);
  });
  addFactories(dictionary);
  addReaders(dictionary);
  ClassRecord* mutableDictionary =
      defineClass("NSMutableDictionary", "NSDictionary", [] { return newMutableDictionary(0); });
  addMutators(mutableDictionary);
  registerClass(immutableDictionaryClass(), "NSDictionary");
  registerClass(mutableDictionaryClass(), "NSMutableDictionary");
}

}  // namespace native
