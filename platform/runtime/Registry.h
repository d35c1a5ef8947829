#pragma once
// The native object registry: classes by name, interned selectors, per-class
// method tables looked up along the superclass chain at every send, tagged
// argument and result values, native exceptions, classes made at run time,
// method replacement and autorelease pools per fiber.
//
// Registering a class of your own (one .cpp beside the class):
//
//   ClassRecord& record = NSTask::classRecord();
//   native::registerClass(record, "NSObject", [] { return new NSTask(); });
//   native::addInstanceMethod(&record, "launch", "v@:", [](NSTask* self) { self->launch(); });
//   native::addInstanceMethod(&record, "processIdentifier", "i@:",
//                             [](NSTask* self) { return self->processIdentifier(); });
//   native::addClassMethod(&record, "new", "@#:", [](ClassRecord* cls) { ... });
//
// A method is either a raw Implementation (receiver, selector, arguments) or
// any C++ callable whose first parameter is the receiver (Object*, a
// subclass pointer checked by dynamic_cast, ClassRecord* for class methods,
// or const Value&) and whose other parameters are read from the arguments
// (Object*/subclass pointers, ClassRecord*, SEL, bool, integers, float,
// double, void*, Structure, Value). Its result becomes the message's result.
//
// Built-in classes register from the registrars that libraries above the
// runtime install with setClassRegistrar; the registry runs them once,
// before its first use.
//
// Everything runs on the main thread or on the cooperative fibers of it;
// the tables are locked anyway, so a stray worker thread does no harm.
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/NativeException.h"
#include "platform/runtime/Object.h"

namespace native {

// ---------------------------------------------------------------- selectors

struct SelectorRecord {
  std::string name;
};
// An interned selector: one record per name for the whole process.
using SEL = const SelectorRecord*;

// sel_registerName: the selector of that name (never nil).
SEL selectorNamed(const std::string& name);
// The name of a selector ("" for nil).
const std::string& selectorName(SEL selector);

// ---------------------------------------------------------- tagged values

// A structure passed by value: its type name and its bytes (little-endian,
// the fields in order).
struct Structure {
  std::string typeName;
  std::vector<uint8_t> bytes;

  // The bytes of a plain C++ structure (host order is little-endian here).
  template <class T>
  static Structure of(std::string typeName, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "plain structures only");
    Structure s{std::move(typeName), std::vector<uint8_t>(sizeof(T))};
    std::memcpy(s.bytes.data(), &value, sizeof(T));
    return s;
  }
  // Reads the bytes as T; false (and `out` untouched) when the size differs.
  template <class T>
  bool read(T& out) const {
    static_assert(std::is_trivially_copyable_v<T>, "plain structures only");
    if (bytes.size() != sizeof(T)) return false;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return true;
  }
  bool operator==(const Structure& o) const { return typeName == o.typeName && bytes == o.bytes; }
};

// One argument or result of a message.
class Value {
 public:
  enum class Tag { Nil, Object, Class, Selector, Int32, Int64, Float, Double, Boolean, Pointer, Structure };

  Value() = default;
  Value(std::nullptr_t) {}  // NOLINT
  template <class T, class = std::enable_if_t<std::is_base_of_v<native::Object, T>>>
  Value(T* object) : tag_(Tag::Object) {  // NOLINT
    u_.object = static_cast<native::Object*>(const_cast<std::remove_const_t<T>*>(object));
  }
  Value(ClassRecord* cls) : tag_(Tag::Class) { u_.cls = cls; }      // NOLINT
  Value(SEL selector) : tag_(Tag::Selector) { u_.sel = selector; }  // NOLINT
  Value(bool b) : tag_(Tag::Boolean) { u_.b = b; }                  // NOLINT
  // Integers: signed ones up to 32 bits are Int32, wider ones and unsigned
  // 32-bit ones Int64 (so their value is kept).
  template <class T, class = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>, class = void>
  Value(T i) {  // NOLINT
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
      tag_ = Tag::Int32;
      u_.i32 = int32_t(i);
    } else {
      tag_ = Tag::Int64;
      u_.i64 = int64_t(i);
    }
  }
  Value(float f) : tag_(Tag::Float) { u_.f = f; }                         // NOLINT
  Value(double d) : tag_(Tag::Double) { u_.d = d; }                       // NOLINT
  Value(Structure s) : tag_(Tag::Structure), structure_(std::move(s)) {}  // NOLINT
  // A text is no value: make an NSString (Foundation.h) instead.
  Value(const char*) = delete;
  Value(const std::string&) = delete;

  static Value pointer(const void* p) {
    Value v;
    v.tag_ = Tag::Pointer;
    v.u_.ptr = const_cast<void*>(p);
    return v;
  }
  static Value int64(int64_t i) {
    Value v;
    v.tag_ = Tag::Int64;
    v.u_.i64 = i;
    return v;
  }

  Tag tag() const { return tag_; }
  // Nil, a nil object, class or pointer.
  bool isNil() const;
  // The object; nil for any other tag.
  native::Object* object() const { return tag_ == Tag::Object ? u_.object : nullptr; }
  template <class T>
  T* objectAs() const {
    return dynamic_cast<T*>(object());
  }
  // The class; nil for any other tag.
  ClassRecord* classValue() const { return tag_ == Tag::Class ? u_.cls : nullptr; }
  SEL selector() const { return tag_ == Tag::Selector ? u_.sel : nullptr; }
  // Numbers convert as C converts them (floating values truncate toward
  // zero, saturating; Booleans 1/0); other tags give 0.
  int32_t int32Value() const;
  int64_t int64Value() const;
  float floatValue() const { return float(doubleValue()); }
  double doubleValue() const;
  // Numbers non-zero, objects, classes, selectors and pointers non-nil.
  bool boolValue() const;
  // The pointer; an object or class gives its address; nil otherwise.
  void* pointerValue() const;
  // The structure; an empty one for any other tag.
  const Structure& structure() const;

  // Same tag and the same bits (structures: name and bytes).
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

 private:
  Tag tag_ = Tag::Nil;
  union {
    native::Object* object;
    ClassRecord* cls;
    SEL sel;
    int32_t i32;
    int64_t i64;
    float f;
    double d;
    bool b;
    void* ptr;
  } u_{};
  Structure structure_;
};

using Arguments = std::vector<Value>;

// A method's code: the receiver (an object, or the class for a class
// method), the selector sent and the arguments.
using Implementation = std::function<Value(const Value& self, SEL cmd, const Arguments& args)>;

// Makes a fresh instance of a built-in class, owned by the caller (count 1).
using Allocator = std::function<Object*()>;

// ------------------------------------------------------------- classes

// A registrar registers the built-in classes of a library above the
// runtime. Each library installs its own once, from a static initializer;
// the registry runs the installed registrars once, in the order they came,
// before its first use, and one installed after that at once. Installing a
// registrar again does nothing.
using ClassRegistrar = void (*)();
void addClassRegistrar(ClassRegistrar registrar);

// NSClassFromString: the class of exactly that name, nil for none (and for
// a run-time class not registered yet).
ClassRecord* classNamed(const std::string& name);

// Registers a built-in class (the record lives for the whole process) under
// the named superclass ("" for a root class). `allocator` makes its
// instances for `alloc`; a class without one allocates through its nearest
// ancestor that has one, and the instance gets the class's record.
// Registering a record again only updates the allocator. Answers &record.
ClassRecord* registerClass(ClassRecord& record, const std::string& superclassName = "NSObject",
                           Allocator allocator = {});
inline ClassRecord* registerClass(ClassRecord* record, const std::string& superclassName = "NSObject",
                                  Allocator allocator = {}) {
  return registerClass(*record, superclassName, std::move(allocator));
}
// A fresh instance for `alloc` sent to the class: made by the nearest
// class with an allocator; an inherited one gets the class's record.
Object* allocateInstance(ClassRecord* cls);
// The class of that name, made and registered first when there is none.
ClassRecord* defineClass(const std::string& name, const std::string& superclassName = "NSObject",
                         Allocator allocator = {});

// Adds or replaces the method in the class itself (overriding inherited ones).
void addInstanceMethodImplementation(ClassRecord* cls, const std::string& selector, const std::string& types,
                                     Implementation imp);
void addClassMethodImplementation(ClassRecord* cls, const std::string& selector, const std::string& types,
                                  Implementation imp);

// True when `cls` is `ancestor` or inherits from it.
bool isSubclassOf(const ClassRecord* cls, const ClassRecord* ancestor);
// The superclass chain has a class of that name (exact).
bool isKindOfClassNamed(const Object* object, const std::string& className);

// The implementation a send of `selector` to an instance (a class) of `cls`
// would run, found along the superclass chain; empty when none. `types`
// receives the method's type encoding when not null.
Implementation instanceMethodFor(const ClassRecord* cls, SEL selector, std::string* types = nullptr);
Implementation classMethodFor(const ClassRecord* cls, SEL selector, std::string* types = nullptr);

// ------------------------------------------------- classes made at run time

// objc_allocateClassPair: a new class under `superclass`, not yet findable
// by name; nil when the name is taken (registered or allocated) or the
// superclass is nil.
ClassRecord* allocateClassPair(ClassRecord* superclass, const std::string& name);
// objc_registerClassPair: from now on the class is found by name. Classes
// are never disposed of.
void registerClassPair(ClassRecord* cls);
// class_addMethod: false when the class itself already has the method.
bool addMethod(ClassRecord* cls, const std::string& selector, const std::string& types, Implementation imp);
bool addClassMethodIfMissing(ClassRecord* cls, const std::string& selector, const std::string& types,
                             Implementation imp);
// Declares a protocol by name, so that protocolNamed finds it (the
// built-in ones are declared by the registrars).
void declareProtocol(const std::string& name);
// objc_getProtocol: the name of the declared protocol, "" when none is.
std::string protocolNamed(const std::string& name);
// class_addProtocol: false when the class already adopts it.
bool addProtocol(ClassRecord* cls, const std::string& protocol);
// The class or an ancestor adopts the protocol.
bool conformsToProtocol(const ClassRecord* cls, const std::string& protocol);
// class_replaceMethod: sets the class's own method and answers the one it
// had (empty when it had none: the method is then added). Handing back an
// empty implementation removes the class's own method, so restoring what
// replaceMethod answered undoes the replacement exactly.
Implementation replaceMethod(ClassRecord* cls, const std::string& selector, const std::string& types,
                             Implementation imp);

// -------------------------------------------------------------- messaging

// objc_msgSend. A nil receiver answers the zero value and runs nothing; an
// unknown selector raises NSInvalidArgumentException. Native exceptions
// propagate as NativeException; any other exception passes unchanged.
Value sendMessage(const Value& receiver, SEL selector, const Arguments& args = {});
Value sendMessage(const Value& receiver, const std::string& selector, const Arguments& args = {});

// The guarded send every bridge helper uses: the selector is registered by
// name at the call, and a native exception raised during it (a Core
// Foundation one included) becomes the framework's ObjCException carrying
// the retained NSException as its handle. Other exceptions pass unchanged.
Value guardedSend(const Value& receiver, const std::string& selector, const Arguments& args = {});
// The same to the class of that name, looked up at the call (no class: the
// zero value, nothing runs).
Value guardedSendToClass(const std::string& className, const std::string& selector, const Arguments& args = {});

// Runs `body` the way guardedSend runs a send: a native exception raised in
// it (by a direct Core Foundation or AppKit call) becomes ObjCException.
void guardedCall(const std::function<void()>& body);

// Whether an object (or a class, for its class methods) answers the selector.
bool respondsToSelector(const Value& receiver, SEL selector);

// -------------------------------------------------------- autorelease pools

// Puts the object into the innermost pool of the running fiber (the main
// thread counts as one); answers it. With no pool in place the object goes
// into the fiber's base pool, which is never drained.
Object* autorelease(Object* object);
template <class T>
T* autoreleased(T* object) {
  autorelease(object);
  return object;
}

// A scoped pool: objects autoreleased while it is the innermost one of its
// fiber get one release each when it ends (in the order they came).
class AutoreleasePool {
 public:
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;
  // Pools open on the running fiber.
  static size_t depth();
};

// ------------------------------------------------- typed method adaptors

namespace detail {

template <class T>
struct Argument {
  static T read(const Value& v) {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<U, Value>) {
      return v;
    } else if constexpr (std::is_same_v<U, Structure>) {
      return v.structure();
    } else if constexpr (std::is_same_v<U, ClassRecord*>) {
      return v.classValue();
    } else if constexpr (std::is_same_v<U, SEL>) {
      return v.selector();
    } else if constexpr (std::is_same_v<U, bool>) {
      return v.boolValue();
    } else if constexpr (std::is_same_v<U, float>) {
      return v.floatValue();
    } else if constexpr (std::is_same_v<U, double>) {
      return v.doubleValue();
    } else if constexpr (std::is_integral_v<U>) {
      return sizeof(U) <= 4 ? U(v.int32Value()) : U(v.int64Value());
    } else if constexpr (std::is_same_v<U, void*> || std::is_same_v<U, const void*>) {
      return v.pointerValue();
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
      return dynamic_cast<U>(v.object());
    } else {
      static_assert(sizeof(U) == 0, "unsupported argument type");
    }
  }
};

template <class R>
Value result(R&& r) {
  using U = std::remove_cv_t<std::remove_reference_t<R>>;
  if constexpr (std::is_same_v<U, void*> || std::is_same_v<U, const void*>)
    return Value::pointer(r);
  else
    return Value(std::forward<R>(r));
}

// The receiver as the callable's first parameter wants it; false when it
// is not of that kind.
template <class S>
bool readReceiver(const Value& self, S& out) {
  using U = std::remove_cv_t<std::remove_reference_t<S>>;
  if constexpr (std::is_same_v<U, ClassRecord*>) {
    out = self.classValue();
    return out != nullptr;
  } else {
    static_assert(std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>,
                  "the receiver is an Object pointer, a subclass pointer or ClassRecord*");
    out = dynamic_cast<U>(self.object());
    return out != nullptr;
  }
}

[[noreturn]] void raiseWrongReceiver(SEL cmd, const Value& self);

template <class F, class R, class Self, class... Args, size_t... I>
Implementation adapt(F f, std::index_sequence<I...>) {
  return [f = std::move(f)](const Value& self, SEL cmd, const Arguments& args) -> Value {
    static const Value missing;
    auto arg = [&args](size_t i) -> const Value& { return i < args.size() ? args[i] : missing; };
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_reference_t<Self>>, Value>) {
      if constexpr (std::is_void_v<R>) {
        f(self, Argument<Args>::read(arg(I))...);
        return Value();
      } else {
        return result(f(self, Argument<Args>::read(arg(I))...));
      }
    } else {
      std::remove_cv_t<std::remove_reference_t<Self>> receiver{};
      if (!readReceiver(self, receiver)) raiseWrongReceiver(cmd, self);
      if constexpr (std::is_void_v<R>) {
        f(receiver, Argument<Args>::read(arg(I))...);
        return Value();
      } else {
        return result(f(receiver, Argument<Args>::read(arg(I))...));
      }
    }
  };
}

template <class R, class Self, class... Args>
struct SignatureOf {
  template <class F>
  static Implementation make(F f) {
    return adapt<F, R, Self, Args...>(std::move(f), std::index_sequence_for<Args...>{});
  }
};

template <class T>
struct Signature : Signature<decltype(&T::operator())> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : SignatureOf<R, A...> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> : SignatureOf<R, A...> {};
template <class R, class... A>
struct Signature<R (*)(A...)> : SignatureOf<R, A...> {};

}  // namespace detail

// Any method callable as an Implementation (see the top of this file).
template <class F>
Implementation implementation(F&& f) {
  using U = std::decay_t<F>;
  if constexpr (std::is_invocable_r_v<Value, U, const Value&, SEL, const Arguments&>)
    return Implementation(std::forward<F>(f));
  else
    return detail::Signature<U>::make(U(std::forward<F>(f)));
}

template <class F>
void addInstanceMethod(ClassRecord* cls, const std::string& selector, const std::string& types, F&& f) {
  addInstanceMethodImplementation(cls, selector, types, implementation(std::forward<F>(f)));
}
template <class F>
void addClassMethod(ClassRecord* cls, const std::string& selector, const std::string& types, F&& f) {
  addClassMethodImplementation(cls, selector, types, implementation(std::forward<F>(f)));
}

}  // namespace native
