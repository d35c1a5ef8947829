#pragma once
// Foundation's value box for a structure (a point, size, rectangle, range):
// the structure's type name and bytes.
#include "platform/runtime/Registry.h"

namespace native {

class NSValue : public Object {
 public:
  explicit NSValue(Structure structure) : Object(&classRecord()), structure_(std::move(structure)) {}
  static ClassRecord& classRecord() {
    static ClassRecord record{"NSValue"};
    return record;
  }
  const Structure& structure() const { return structure_; }

 private:
  Structure structure_;
};

}  // namespace native
