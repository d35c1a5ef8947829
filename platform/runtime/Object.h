#pragma once
// Root of the native (Objective-C style) objects: a retain count and a
// class record. Core Foundation values, Foundation and AppKit stand-ins all
// derive from it. Everything runs on the main thread or on cooperative
// fibers of it, but the count is atomic so that a stray worker thread
// releasing an object does no harm.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace native {

struct MethodTables;  // the registry's per-class method tables (Registry.h)

// A class: its name, superclass and Core Foundation type id (0 = none).
// Records live for the whole process; the registry adds method tables.
struct ClassRecord {
  std::string name;
  ClassRecord* superclass = nullptr;
  uint64_t typeID = 0;
  MethodTables* methods = nullptr;
};

class Object {
 public:
  explicit Object(ClassRecord* cls) : class_(cls) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Adds one reference; answers this.
  Object* retain() {
    if (!permanent_) refs_.fetch_add(1, std::memory_order_relaxed);
    return this;
  }
  // Drops one reference; the object is freed when none is left.
  void release() {
    if (permanent_) return;
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int64_t retainCount() const { return permanent_ ? INT64_MAX : refs_.load(std::memory_order_relaxed); }

  // Permanent objects (constants) ignore retain and release.
  void makePermanent() { permanent_ = true; }
  bool isPermanent() const { return permanent_; }

  // True for Core Foundation objects, so that finding one needs no
  // dynamic cast.
  bool isCoreFoundationObject() const { return coreFoundation_; }

  ClassRecord* classRecord() const { return class_; }
  // Run-time classes give an instance of a built-in class a new record.
  void setClassRecord(ClassRecord* cls) { class_ = cls; }
  const std::string& className() const { return class_->name; }
  uint64_t typeID() const {
    for (const ClassRecord* c = class_; c; c = c->superclass)
      if (c->typeID) return c->typeID;
    return 0;
  }

 protected:
  // Called once by the root of the Core Foundation objects.
  void markCoreFoundationObject() { coreFoundation_ = true; }

 private:
  std::atomic<int64_t> refs_{1};
  bool permanent_ = false;
  bool coreFoundation_ = false;
  ClassRecord* class_;
};

// The deleter of a holder: gives back the one reference the holder has.
struct ReleaseObject {
  void operator()(Object* object) const {
    if (object) object->release();
  }
};

// Holds one reference to a native object (or nil) and gives it back once,
// when the holder goes.
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

}  // namespace native
