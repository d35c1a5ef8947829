/*
 * Keeps distinct objects in a vector, in the order they were added, and finds them by a linear
 * search. Both adding and the membership messages go through member(), so they share one notion of
 * equality. The set holds one reference to each member until it is destroyed.
 */
#include "platform/native/NSSet.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/native/FoundationClasses.h"

namespace native {

using namespace corefoundation;

NSSet::NSSet() : Object(&classRecord()) {}

NSSet::~NSSet() {
  for (Object* object : objects_) object->release();
}

ClassRecord& NSSet::classRecord() {
  static ClassRecord record{"NSSet"};
  return record;
}

void NSSet::add(Object* object) {
  if (!object || member(object)) return;
  objects_.push_back(object->retain());
}

// Identity is tried first, then CFEqual. The result is the stored member, which may be a different
// object from the equal one passed in.
Object* NSSet::member(const Object* object) const {
  if (!object) return nullptr;
  for (Object* candidate : objects_) {
    if (candidate == object || CFEqual(candidate, const_cast<Object*>(object))) return candidate;
  }
  return nullptr;
}

void registerSetClass() {
  ClassRecord* cls = registerClass(NSSet::classRecord(), "NSObject", [] { return new NSSet(); });
  addClassMethod(cls, "set", "@#:", [](ClassRecord*) -> Object* { return autoreleased(new NSSet()); });
  addClassMethod(cls, "setWithObject:", "@#:@", [](ClassRecord*, Object* object) -> Object* {
    // add() ignores nil, so without this check the caller would get an empty set instead of an
    // exception.
    if (!object) raiseNativeException(kNSInvalidArgumentException, "+[NSSet setWithObject:]: attempt to insert nil");
    auto* set = new NSSet();
    set->add(object);
    return autoreleased(set);
  });
  addInstanceMethod(cls, "count", "Q@:", [](NSSet* self) { return int64_t(self->objects().size()); });
  addInstanceMethod(cls, "containsObject:", "c@:@",
                    [](NSSet* self, Object* object) { return self->member(object) != nullptr; });
  addInstanceMethod(cls, "member:", "@@:@", [](NSSet* self, Object* object) { return self->member(object); });
  addInstanceMethod(cls, "anyObject", "@@:", [](NSSet* self) -> Object* {
    return self->objects().empty() ? nullptr : self->objects().front();
  });
  addInstanceMethod(cls, "allObjects", "@@:", [](NSSet* self) -> Object* {
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, CFIndex(self->objects().size()), &kCFTypeArrayCallBacks);
    // The array's callbacks retain what is appended, so the list stays valid after the set is
    // gone.
    for (Object* object : self->objects()) CFArrayAppendValue(array, object);
    return autorelease(array);
  });
}

}  // namespace native
