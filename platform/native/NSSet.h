#pragma once
// Foundation's unordered collection of distinct objects, as far as the
// program asks for one: made from one object, counted, searched and
// listed. Members are retained and told apart by CFEqual.
//
// Messages: +set, +setWithObject:, -count, -containsObject:, -member:,
// -anyObject, -allObjects.
#include <vector>

#include "platform/runtime/Registry.h"

namespace native {

class NSSet : public Object {
 public:
  NSSet();
  ~NSSet() override;
  static ClassRecord& classRecord();

  // Adds the object unless an equal one is a member; nil adds nothing.
  void add(Object* object);
  // The member equal to the object; nil when none is.
  Object* member(const Object* object) const;
  const std::vector<Object*>& objects() const { return objects_; }

 private:
  std::vector<Object*> objects_;  // retained
};

void registerSetClass();

}  // namespace native
