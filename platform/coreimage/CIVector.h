#pragma once
// Core Image's vector: two, four or (an affine transform a, b, c, d, tx,
// ty) six floats. Class name "CIVector".
//
// Messages: +vectorWithX:Y:, +vectorWithX:Y:Z:W:, +vectorWithCGRect: (x, y,
// width, height), +vectorWithAffineTransformA:b:c:d:tx:ty:, -count,
// -valueAtIndex: (0 past the end), -X, -Y, -Z, -W.
#include <vector>

#include "platform/runtime/Registry.h"

namespace coreimage {

class CIVector : public native::Object {
 public:
  explicit CIVector(std::vector<float> values);
  static native::ClassRecord& classRecord();

  const std::vector<float>& values() const { return values_; }
  float at(size_t i) const { return i < values_.size() ? values_[i] : 0.0f; }

 private:
  std::vector<float> values_;
};

void registerVectorClass();

}  // namespace coreimage
