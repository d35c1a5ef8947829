/*
 * Keeps the process-wide tables of selectors, classes and methods, and dispatches messages through
 * them. A send takes the class or the instance side according to its receiver, searches the
 * superclass chain under the registry's lock, takes hold of the method body it finds, then drops
 * the lock and calls it. Built-in classes come from registrars, which the first lookup by name,
 * registration or send sets off. Implementations, allocators and registrars are called with the
 * lock released, so they can call back into the registry. The guarded variants wrap a send and
 * translate native exceptions for the framework.
 */
#include "platform/runtime/Registry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/runtime/SendObserver.h"
#include "platform/runtime/TypeEncoding.h"

namespace native {

// A method's implementation, its type encoding and the kinds read from
// that encoding once, when the method is added. A send holds the body it
// calls, so that a method replaced during the call stays whole.
struct MethodBody {
  Implementation imp;
  std::string types;
  std::vector<char> kinds;
};

struct Method {
  Method(Implementation imp, std::string types) {
    auto made = std::make_shared<MethodBody>();
    // The kinds must be read before types is moved into the body below.
    made->kinds = typeKinds(types);
    made->imp = std::move(imp);
    made->types = std::move(types);
    body = std::move(made);
  }
  std::shared_ptr<const MethodBody> body;
};

struct MethodTables {
  std::unordered_map<SEL, Method> instanceMethods;
  std::unordered_map<SEL, Method> classMethods;
  std::set<std::string> protocols;
  Allocator allocator;
};

namespace {

struct State {
  std::recursive_mutex mutex;
  // Each record has its own heap allocation, so a SEL keeps its address when the map rehashes. The
  // method tables rely on this, since they use that address as their key.
  std::unordered_map<std::string, std::unique_ptr<SelectorRecord>> selectors;
  std::unordered_map<std::string, ClassRecord*> classes;  // found by name
  std::unordered_map<std::string, ClassRecord*> pending;  // allocated at run time, not registered yet
  std::set<std::string> protocols;                        // declared
};

// Never destroyed: objects released during exit may still send messages.
State& state() {
  static State* s = new State;
  return *s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

struct Registrars {
  std::mutex mutex;
  std::vector<ClassRegistrar> installed;
  bool started = false;
};

// Never destroyed, like the tables: registrars may install during exit.
Registrars& registrars() {
  static Registrars* r = new Registrars;
  return *r;
}

// The flag flips before any registrar runs. Registrars call registerClass, which comes back here
// and has to return at once instead of starting the list again.
void ensureBuiltInClasses() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  std::vector<ClassRegistrar> toRun;
  {
    std::lock_guard<std::mutex> lock(registrars().mutex);
    registrars().started = true;
    // Run from a copy with the mutex released: a registrar that installs another one would
    // otherwise lock this non-recursive mutex twice, or grow the vector during the loop.
    toRun = registrars().installed;
  }
  for (ClassRegistrar registrar : toRun) registrar();
}

// Creates the tables on first use. Code that changes a class goes through here, while lookups
// accept a null methods pointer and create nothing.
MethodTables& tablesOf(ClassRecord* cls) {
  if (!cls->methods) cls->methods = new MethodTables;
  return *cls->methods;
}

// The result points into the class's table, where a later erase would leave it dangling. Use it
// only under the lock and copy out the body or implementation before letting go.
const Method* findOwn(const ClassRecord* cls, SEL selector, bool classSide) {
  if (!cls->methods) return nullptr;
  auto& table = classSide ? cls->methods->classMethods : cls->methods->instanceMethods;
  auto it = table.find(selector);
  return it == table.end() ? nullptr : &it->second;
}

// Starts at the class itself and stops at the first match, so a subclass's method hides one
// inherited under the same selector.
const Method* findAlongChain(const ClassRecord* cls, SEL selector, bool classSide) {
  for (const ClassRecord* c = cls; c; c = c->superclass)
    if (const Method* m = findOwn(c, selector, classSide)) return m;
  return nullptr;
}

const ClassRecord* rootOf(const ClassRecord* cls) {
  while (cls && cls->superclass) cls = cls->superclass;
  return cls;
}

// When no method was found, types is left as the caller set it and the answer is an empty
// function.
Implementation copyOf(const Method* m, std::string* types) {
  if (!m) return {};
  if (types) *types = m->body->types;
  return m->body->imp;
}

std::string addressText(const void* p) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%p", p);
  return buffer;
}

// Expects a receiver that is a class or a non-nil object, which sendMessage has checked by then.
// The sign tells the two apart: "+[Name sel]" for a class, "-[Name sel]" for an instance.
[[noreturn]] void raiseUnrecognized(const Value& self, SEL selector) {
  if (ClassRecord* cls = self.classValue())
    raiseNativeException(kNSInvalidArgumentException, "+[" + cls->name + " " + selectorName(selector) +
                                                          "]: unrecognized selector sent to class " + addressText(cls));
  Object* object = self.object();
  raiseNativeException(kNSInvalidArgumentException, "-[" + object->className() + " " + selectorName(selector) +
                                                        "]: unrecognized selector sent to instance " +
                                                        addressText(object));
}

std::atomic<SendObserver>& sendObserverSlot() {
  static std::atomic<SendObserver> slot{nullptr};
  return slot;
}

// The receiver as the registry sends to it: a pointer is taken as the
// object it points to.
Value receiverOf(const Value& receiver) {
  if (receiver.tag() == Value::Tag::Pointer) return Value(static_cast<Object*>(receiver.pointerValue()));
  return receiver;
}

// Fits arguments and result to the declared encoding; a method without one gets and returns its
// values unchanged.
Value invoke(const MethodBody& method, const Value& self, SEL selector, const Arguments& args) {
  if (method.types.empty()) return method.imp(self, selector, args);
  const std::vector<char>& kinds = method.kinds;
  Arguments coerced = args;
  // Kind 0 is the result, and 1 and 2 stand for the receiver and the selector, so argument i has
  // kind i + 3. With four kinds, argument 0 is coerced to kind 3, while argument 1 fails 1 + 3 < 4
  // and passes through as it came.
  for (size_t i = 0; i < coerced.size() && i + 3 < kinds.size(); ++i) coerced[i] = coerceTo(kinds[i + 3], coerced[i]);
  Value result = method.imp(self, selector, coerced);
  return kinds.empty() ? result : coerceTo(kinds[0], result);
}

}  // namespace

namespace detail {
// Reached from the typed adaptors when the receiver does not convert to the callable's first
// parameter. A receiver that is neither a class nor an object is also reported as "nil".
void raiseWrongReceiver(SEL cmd, const Value& self) {
  std::string what = self.classValue() ? "class " + self.classValue()->name
                     : self.object()   ? "instance of " + self.object()->className()
                                       : "nil";
  raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": receiver of the wrong kind (" + what + ")");
}
}  // namespace detail

// ---------------------------------------------------------------- selectors

SEL selectorNamed(const std::string& name) {
  State& s = state();
  Lock lock(s.mutex);
  // A new name first gets an empty slot, which is filled here; a known name finds its record.
  // Equal names therefore give the same pointer, and selectors can be compared by address.
  auto& slot = s.selectors[name];
  if (!slot) slot.reset(new SelectorRecord{name});
  return slot.get();
}

const std::string& selectorName(SEL selector) {
  static const std::string none;
  return selector ? selector->name : none;
}

// ------------------------------------------------------------- classes

void addClassRegistrar(ClassRegistrar registrar) {
  bool runNow = false;
  {
    std::lock_guard<std::mutex> lock(registrars().mutex);
    auto& installed = registrars().installed;
    if (!registrar || std::find(installed.begin(), installed.end(), registrar) != installed.end()) return;
    installed.push_back(registrar);
    // Read under the same lock as the insertion, so a registrar is either in the list
    // ensureBuiltInClasses copies or run below, never both.
    runNow = registrars().started;
  }
  if (runNow) registrar();
}

ClassRecord* classNamed(const std::string& name) {
  ensureBuiltInClasses();
  State& s = state();
  Lock lock(s.mutex);
  auto it = s.classes.find(name);
  return it == s.classes.end() ? nullptr : it->second;
}

// The superclass must be registered already, so a root class has to pass "" in place of the
// default. Both checks come before any change, and a throw leaves the record as it was.
// Registering the same record again sets its superclass link anew, keeps its methods, and keeps
// the former allocator if none is given.
ClassRecord* registerClass(ClassRecord& record, const std::string& superclassName, Allocator allocator) {
  ensureBuiltInClasses();
  State& s = state();
  Lock lock(s.mutex);
  ClassRecord* superclass = nullptr;
  if (!superclassName.empty()) {
    auto it = s.classes.find(superclassName);
    if (it == s.classes.end())
      throw std::logic_error("native::registerClass " + record.name + ": no class named " + superclassName);
    superclass = it->second;
  }
  auto existing = s.classes.find(record.name);
  if (existing != s.classes.end() && existing->second != &record)
    throw std::logic_error("native::registerClass a class named " + record.name + " exists");
  record.superclass = superclass;
  MethodTables& tables = tablesOf(&record);
  if (allocator) tables.allocator = std::move(allocator);
  s.classes[record.name] = &record;
  return &record;
}

// For an existing class superclassName is ignored, and just the allocator is replaced, if one is
// given.
ClassRecord* defineClass(const std::string& name, const std::string& superclassName, Allocator allocator) {
  if (ClassRecord* existing = classNamed(name)) {
    if (allocator) {
      Lock lock(state().mutex);
      tablesOf(existing).allocator = std::move(allocator);
    }
    return existing;
  }
  auto* record = new ClassRecord;  // classes live for the whole process
  record->name = name;
  return registerClass(*record, superclassName, std::move(allocator));
}

void addInstanceMethodImplementation(ClassRecord* cls, const std::string& selector, const std::string& types,
                                     Implementation imp) {
  SEL sel = selectorNamed(selector);
  Lock lock(state().mutex);
  // Assigning a new Method swaps the body pointer. A send already running holds the old body and
  // finishes with it.
  tablesOf(cls).instanceMethods.insert_or_assign(sel, Method(std::move(imp), types));
}

void addClassMethodImplementation(ClassRecord* cls, const std::string& selector, const std::string& types,
                                  Implementation imp) {
  SEL sel = selectorNamed(selector);
  Lock lock(state().mutex);
  tablesOf(cls).classMethods.insert_or_assign(sel, Method(std::move(imp), types));
}

bool isSubclassOf(const ClassRecord* cls, const ClassRecord* ancestor) {
  for (const ClassRecord* c = cls; c; c = c->superclass)
    if (c == ancestor) return true;
  return false;
}

bool isKindOfClassNamed(const Object* object, const std::string& className) {
  if (!object) return false;
  for (const ClassRecord* c = object->classRecord(); c; c = c->superclass)
    if (c->name == className) return true;
  return false;
}

namespace {

// Under the registry's lock.
const Method* instanceSideMethod(const ClassRecord* cls, SEL selector) { return findAlongChain(cls, selector, false); }

// Class methods are searched along the whole chain first. The fallback looks at the root's own
// instance methods alone: with C under B under NSObject, C as a receiver answers an instance
// method of NSObject but not one of B. The class must not be null.
const Method* classSideMethod(const ClassRecord* cls, SEL selector) {
  const Method* m = findAlongChain(cls, selector, true);
  // A class also answers the instance methods of its root class.
  return m ? m : findOwn(rootOf(cls), selector, false);
}

}  // namespace

Implementation instanceMethodFor(const ClassRecord* cls, SEL selector, std::string* types) {
  ensureBuiltInClasses();
  Lock lock(state().mutex);
  return copyOf(instanceSideMethod(cls, selector), types);
}

Implementation classMethodFor(const ClassRecord* cls, SEL selector, std::string* types) {
  ensureBuiltInClasses();
  Lock lock(state().mutex);
  return copyOf(classSideMethod(cls, selector), types);
}

Object* allocateInstance(ClassRecord* cls) {
  Allocator allocator;
  // Tells whether the allocator belongs to cls itself. If B has none and inherits A's, the object
  // is made with the record A's allocator gave it and is then switched to B's, because sends to
  // instances start from that record.
  bool own = false;
  {
    Lock lock(state().mutex);
    for (ClassRecord* c = cls; c; c = c->superclass)
      if (c->methods && c->methods->allocator) {
        allocator = c->methods->allocator;
        own = c == cls;
        break;
      }
  }
  if (!allocator)
    raiseNativeException(kNSInvalidArgumentException, "+[" + cls->name + " alloc]: class cannot make instances");
  Object* object = allocator();
  if (!own && object) object->setClassRecord(cls);
  return object;
}

// ------------------------------------------------- classes made at run time

ClassRecord* allocateClassPair(ClassRecord* superclass, const std::string& name) {
  ensureBuiltInClasses();
  if (!superclass || name.empty()) return nullptr;
  State& s = state();
  Lock lock(s.mutex);
  // Both maps are checked, so two classes waiting for registration cannot share a name either. The
  // superclass link is set at once, and methods can be added before the class is registered.
  if (s.classes.count(name) || s.pending.count(name)) return nullptr;
  auto* record = new ClassRecord;  // never disposed of
  record->name = name;
  record->superclass = superclass;
  tablesOf(record);
  s.pending[name] = record;
  return record;
}

void registerClassPair(ClassRecord* cls) {
  if (!cls) return;
  State& s = state();
  Lock lock(s.mutex);
  auto it = s.pending.find(cls->name);
  // Only the very record that is pending under this name moves over; a repeated call, or one for a
  // built-in class, changes nothing.
  if (it == s.pending.end() || it->second != cls) return;
  s.pending.erase(it);
  s.classes[cls->name] = cls;
}

bool addMethod(ClassRecord* cls, const std::string& selector, const std::string& types, Implementation imp) {
  if (!cls || !imp) return false;
  SEL sel = selectorNamed(selector);
  Lock lock(state().mutex);
  // Unlike insert_or_assign above, emplace leaves an existing method in place and reports false.
  // Inherited methods do not count, so overriding one succeeds.
  return tablesOf(cls).instanceMethods.emplace(sel, Method(std::move(imp), types)).second;
}

bool addClassMethodIfMissing(ClassRecord* cls, const std::string& selector, const std::string& types,
                             Implementation imp) {
  if (!cls || !imp) return false;
  SEL sel = selectorNamed(selector);
  Lock lock(state().mutex);
  return tablesOf(cls).classMethods.emplace(sel, Method(std::move(imp), types)).second;
}

void declareProtocol(const std::string& name) {
  if (name.empty()) return;
  Lock lock(state().mutex);
  state().protocols.insert(name);
}

std::string protocolNamed(const std::string& name) {
  ensureBuiltInClasses();
  Lock lock(state().mutex);
  return state().protocols.count(name) ? name : std::string();
}

bool addProtocol(ClassRecord* cls, const std::string& protocol) {
  if (!cls || protocol.empty()) return false;
  Lock lock(state().mutex);
  // Adoption is stored by name in this class alone. The protocol need not be declared, and the
  // answer is true even if an ancestor already adopts it.
  return tablesOf(cls).protocols.insert(protocol).second;
}

bool conformsToProtocol(const ClassRecord* cls, const std::string& protocol) {
  Lock lock(state().mutex);
  for (const ClassRecord* c = cls; c; c = c->superclass)
    if (c->methods && c->methods->protocols.count(protocol)) return true;
  return false;
}

Implementation replaceMethod(ClassRecord* cls, const std::string& selector, const std::string& types,
                             Implementation imp) {
  if (!cls) return {};
  SEL sel = selectorNamed(selector);
  Lock lock(state().mutex);
  auto& table = tablesOf(cls).instanceMethods;
  Implementation previous;
  auto it = table.find(sel);
  if (it != table.end()) {
    previous = it->second.body->imp;
    // An existing method keeps its own encoding, and the types argument is ignored. An empty imp
    // erases the entry, which brings any inherited method back into view.
    if (imp)
      it->second = Method(std::move(imp), it->second.body->types);
    else
      table.erase(it);
  } else if (imp) {
    // The types of the inherited method, when the caller gives none.
    std::string inherited = types;
    // The class has no method of its own here, so the search begins at its superclass. Without an
    // encoding, invoke would stop coercing the arguments and result that callers of the inherited
    // method rely on.
    if (inherited.empty())
      if (const Method* m = findAlongChain(cls->superclass, sel, false)) inherited = m->body->types;
    table.emplace(sel, Method(std::move(imp), inherited));
  }
  return previous;
}

// -------------------------------------------------------------- messaging

Value sendMessage(const Value& receiver, SEL selector, const Arguments& args) {
  ensureBuiltInClasses();
  if (receiver.isNil()) return Value();
  Value self = receiverOf(receiver);
  ClassRecord* cls = self.classValue();
  Object* object = cls ? nullptr : self.object();
  if (!cls && !object)
    raiseNativeException(kNSInvalidArgumentException, selectorName(selector) + ": the receiver is no object");
  std::shared_ptr<const MethodBody> method;
  {
    Lock lock(state().mutex);
    const Method* found = cls ? classSideMethod(cls, selector) : instanceSideMethod(object->classRecord(), selector);
    // Sharing the body keeps it alive after the lock goes, even if the method replaces or removes
    // itself while running.
    if (found) method = found->body;
  }
  if (!method || !method->imp) raiseUnrecognized(self, selector);
  Value result = invoke(*method, self, selector, args);
  // The observer hears of a send after the method has returned, so a send that throws is not
  // reported, nor is one to a class.
  if (SendObserver observer = sendObserverSlot().load(std::memory_order_acquire)) {
    if (Object* receiverObject = self.object()) observer(receiverObject, selector);
  }
  return result;
}

SendObserver setSendObserver(SendObserver observer) {
  return sendObserverSlot().exchange(observer, std::memory_order_acq_rel);
}

Value sendMessage(const Value& receiver, const std::string& selector, const Arguments& args) {
  return sendMessage(receiver, selectorNamed(selector), args);
}

void guardedCall(const std::function<void()>& body) {
  ensureBuiltInClasses();
  try {
    body();
  } catch (const NativeException& e) {
    // The new exception takes its own retain before the caught carrier is destroyed, so the
    // NSException outlives this handler.
    throw toObjCException(e);
  }
}

Value guardedSend(const Value& receiver, const std::string& selector, const Arguments& args) {
  Value result;
  guardedCall([&] { result = sendMessage(receiver, selectorNamed(selector), args); });
  return result;
}

Value guardedSendToClass(const std::string& className, const std::string& selector, const Arguments& args) {
  Value result;
  // An unknown name gives a null class, which sendMessage treats as a nil receiver.
  guardedCall([&] { result = sendMessage(Value(classNamed(className)), selectorNamed(selector), args); });
  return result;
}

// Uses the same lookups as a send. A method stored with an empty implementation counts as
// unanswered, just as sendMessage would raise for it.
bool respondsToSelector(const Value& receiver, SEL selector) {
  if (receiver.isNil()) return false;
  Value self = receiverOf(receiver);
  if (ClassRecord* cls = self.classValue()) return bool(classMethodFor(cls, selector));
  if (Object* object = self.object()) return bool(instanceMethodFor(object->classRecord(), selector));
  return false;
}

}  // namespace native
