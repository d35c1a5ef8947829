// The root class "NSObject": what every object and every class answers.
#include <cctype>
#include <cstdio>

#include "platform/corefoundation/CFBase.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/KeyValueCoding.h"

namespace native {

namespace {

// One record built on first use; registration and the instance factory must both refer to this
// same object.
ClassRecord& rootRecord() {
  static ClassRecord record{"NSObject"};
  return record;
}

// A class value stands for itself and an object gives its record; a value holding neither gives
// null, which callers that dereference the result do not check.
ClassRecord* classOf(const Value& self) {
  if (ClassRecord* cls = self.classValue()) return cls;
  return self.object() ? self.object()->classRecord() : nullptr;
}

// Lets a handler read an argument that was not passed as an empty value instead of indexing past
// the end.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// The order matters: a class answers its bare name, a Core Foundation object its own description,
// and the rest the form "<Name: address>". The last step dereferences the object, so the value
// must hold a class or an object.
std::string descriptionText(const Value& self) {
  if (ClassRecord* cls = self.classValue()) return cls->name;
  Object* object = self.object();
  if (const corefoundation::CFObject* cf = corefoundation::CFObjectOf(object)) return cf->description();
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(object));
  return "<" + object->className() + ": " + address + ">";
}

// These are registered as instance methods, yet the handlers also expect a class as the receiver,
// hence the classValue() tests throughout.
void addIdentityMethods(ClassRecord* root) {
  addInstanceMethod(root, "class", "#@:", [](const Value& self, SEL, const Arguments&) -> Value {
    return self.classValue() ? self : Value(classOf(self));
  });
  addInstanceMethod(root, "superclass", "#@:", [](const Value& self, SEL, const Arguments&) -> Value {
    return Value(classOf(self)->superclass);
  });
  addInstanceMethod(root, "self", "@@:", [](const Value& self, SEL, const Arguments&) -> Value { return self; });
  addInstanceMethod(root, "className", "@@:", [](const Value& self, SEL, const Arguments&) -> Value {
    return makeString(classOf(self)->name);
  });
  addInstanceMethod(root, "description", "@@:", [](const Value& self, SEL, const Arguments&) -> Value {
    return makeString(descriptionText(self));
  });
  addInstanceMethod(root, "isKindOfClass:", "B@:#", [](const Value& self, SEL, const Arguments& args) -> Value {
    ClassRecord* cls = argument(args, 0).classValue();
    if (self.classValue()) return false;  // a class is an instance of its metaclass only
    // A missing or non-class argument gives a null class and answers false before the superclass
    // walk.
    return cls != nullptr && isSubclassOf(classOf(self), cls);
  });
  addInstanceMethod(root, "isMemberOfClass:", "B@:#", [](const Value& self, SEL, const Arguments& args) -> Value {
    // Compares records exactly and ignores superclasses: an NSPageLayout object answers false for
    // NSObject here but true to isKindOfClass:.
    return !self.classValue() && classOf(self) == argument(args, 0).classValue();
  });
  addInstanceMethod(root, "respondsToSelector:", "B@::", [](const Value& self, SEL, const Arguments& args) -> Value {
    SEL selector = argument(args, 0).selector();
    // The null test comes first, so a missing selector answers false without a lookup.
    return selector != nullptr && respondsToSelector(self, selector);
  });
  addInstanceMethod(root, "conformsToProtocol:", "B@:@", [](const Value& self, SEL, const Arguments& args) -> Value {
    return conformsToProtocol(classOf(self), stringText(argument(args, 0).object()));
  });
  addInstanceMethod(root, "isEqual:", "B@:@", [](const Value& self, SEL, const Arguments& args) -> Value {
    Value other = argument(args, 0);
    // Classes are compared as values; the object comparison below is for instances.
    if (self.classValue()) return self == other;
    Object* a = self.object();
    Object* b = other.object();
    // Identity settles the matter for objects without value equality, and also covers two nulls.
    // Past this line, differing pointers can be equal only when both are Core Foundation objects.
    if (a == b) return true;
    if (!b || !corefoundation::CFObjectOf(a) || !corefoundation::CFObjectOf(b)) return false;
    return corefoundation::CFEqual(a, b);
  });
  addInstanceMethod(root, "hash", "Q@:", [](const Value& self, SEL, const Arguments&) -> Value {
    Object* object = self.object();
    // Must stay in step with isEqual:, since equal objects need equal hashes: what CFEqual
    // compares is hashed by CFHash, and what is compared by identity is hashed by address.
    if (object && corefoundation::CFObjectOf(object)) return Value::int64(int64_t(corefoundation::CFHash(object)));
    return Value::int64(int64_t(reinterpret_cast<uintptr_t>(self.pointerValue())));
  });
}

// A receiver that holds no object passes through these handlers with no count touched, so retain
// and autorelease still answer the receiver and can be chained.
void addMemoryMethods(ClassRecord* root) {
  addInstanceMethod(root, "retain", "@@:", [](const Value& self, SEL, const Arguments&) -> Value {
    if (Object* object = self.object()) object->retain();
    return self;
  });
  addInstanceMethod(root, "release", "v@:", [](const Value& self, SEL, const Arguments&) -> Value {
    if (Object* object = self.object()) object->release();
    return Value();
  });
  addInstanceMethod(root, "autorelease", "@@:", [](const Value& self, SEL, const Arguments&) -> Value {
    if (Object* object = self.object()) autorelease(object);
    return self;
  });
  addInstanceMethod(root, "retainCount", "Q@:", [](const Value& self, SEL, const Arguments&) -> Value {
    Object* object = self.object();
    // With no object there is no count to report, so the largest value stands for one that never
    // runs out.
    return Value::int64(object ? object->retainCount() : INT64_MAX);
  });
  // The root has nothing to set up; it ends the chain of init calls and hands the receiver back.
  addInstanceMethod(root, "init", "@@:", [](const Value& self, SEL, const Arguments&) -> Value { return self; });
}

void addMessagingMethods(ClassRecord* root) {
  addInstanceMethod(root, "performSelector:", "@@::", [](const Value& self, SEL, const Arguments& args) -> Value {
    return sendMessage(self, argument(args, 0).selector());
  });
  addInstanceMethod(root, "performSelector:withObject:", "@@::@",
                    [](const Value& self, SEL, const Arguments& args) -> Value {
                      // The second argument is forwarded as the only argument of the new message;
                      // if it was not passed, an empty value goes in its place.
                      return sendMessage(self, argument(args, 0).selector(), {argument(args, 1)});
                    });
  addInstanceMethod(root, "valueForKey:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    return valueForKeyByAccessor(self, stringArgument(argument(args, 0), cmd));
  });
  addInstanceMethod(root, "setValue:forKey:", "v@:@@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    // The value comes first and the key second, following the order of the selector's parts.
    setValueForKeyByAccessor(self, argument(args, 0), stringArgument(argument(args, 1), cmd));
    return Value();
  });
}

void addClassSideMethods(ClassRecord* root) {
  addClassMethod(root, "alloc", "@#:", [](const Value& self, SEL, const Arguments&) -> Value {
    return allocateInstance(self.classValue());
  });
  addClassMethod(root, "new", "@#:", [](const Value& self, SEL, const Arguments&) -> Value {
    // Sends init as a message, so a subclass's own init runs, and answers what init returns, which
    // need not be the allocated object.
    return sendMessage(Value(allocateInstance(self.classValue())), "init");
  });
  addClassMethod(root,
                 "instancesRespondToSelector:", "B#::", [](const Value& self, SEL, const Arguments& args) -> Value {
                   SEL selector = argument(args, 0).selector();
                   // Looks the method up as an instance of the receiving class would, without
                   // creating one; respondsToSelector: sent to a class asks about the class
                   // itself.
                   return selector != nullptr && bool(instanceMethodFor(self.classValue(), selector));
                 });
}

}  // namespace

// The record is registered first because the four helpers add their methods to the pointer it
// returns. The factory makes a plain Object carrying the root record.
void registerRootClass() {
  ClassRecord* root = registerClass(rootRecord(), "", [] { return new Object(&rootRecord()); });
  addIdentityMethods(root);
  addMemoryMethods(root);
  addMessagingMethods(root);
  addClassSideMethods(root);
}

}  // namespace native
