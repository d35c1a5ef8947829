/*
 * Reads a tagged value as another type, without raising when the tag does not fit: the readers
 * then answer zero, null or an empty structure. The tag picks which member of the union is valid,
 * so each method switches on it before reading. The floating-point cases go through
 * truncateSaturating, and int32Value falls back on int64Value for the rest.
 */
#include "platform/runtime/Registry.h"

#include <cmath>
#include <limits>

namespace native {

namespace {

// Casting a double outside the integer's range is undefined in C++, so the limits are tested first
// and NaN gives 0. The test is >= because the largest int64_t rounds up to 2^63 as a double, which
// no longer fits.
template <class I>
I truncateSaturating(double d) {
  if (std::isnan(d)) return 0;
  if (d >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (d <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return I(d);
}

}  // namespace

bool Value::isNil() const {
  switch (tag_) {
    case Tag::Nil: return true;
    case Tag::Object: return u_.object == nullptr;
    case Tag::Class: return u_.cls == nullptr;
    case Tag::Pointer: return u_.ptr == nullptr;
    // A number 0 or a false Boolean is a value, not nil.
    default: return false;
  }
}

int64_t Value::int64Value() const {
  switch (tag_) {
    case Tag::Int32: return u_.i32;
    case Tag::Int64: return u_.i64;
    case Tag::Float: return truncateSaturating<int64_t>(u_.f);
    case Tag::Double: return truncateSaturating<int64_t>(u_.d);
    case Tag::Boolean: return u_.b ? 1 : 0;
    default: return 0;
  }
}

int32_t Value::int32Value() const {
  switch (tag_) {
    // Going through int64Value would wrap instead of saturate: 3e9 gives 2147483647 here, not
    // -1294967296.
    case Tag::Float: return truncateSaturating<int32_t>(u_.f);
    case Tag::Double: return truncateSaturating<int32_t>(u_.d);
    default: return int32_t(int64Value());  // wider integers keep their low bits, as C does
  }
}

double Value::doubleValue() const {
  switch (tag_) {
    case Tag::Int32: return u_.i32;
    case Tag::Int64: return double(u_.i64);
    case Tag::Float: return u_.f;
    case Tag::Double: return u_.d;
    case Tag::Boolean: return u_.b ? 1 : 0;
    default: return 0;
  }
}

bool Value::boolValue() const {
  switch (tag_) {
    case Tag::Nil: return false;
    case Tag::Int32: return u_.i32 != 0;
    case Tag::Int64: return u_.i64 != 0;
    case Tag::Float: return u_.f != 0;
    case Tag::Double: return u_.d != 0;
    case Tag::Boolean: return u_.b;
    // A structure counts as true once it has bytes, even if they are all zero.
    case Tag::Structure: return !structure_.bytes.empty();
    default: return !isNil();
  }
}

void* Value::pointerValue() const {
  switch (tag_) {
    case Tag::Pointer: return u_.ptr;
    case Tag::Object: return u_.object;
    case Tag::Class: return u_.cls;
    default: return nullptr;
  }
}

const Structure& Value::structure() const {
  static const Structure none;
  return tag_ == Tag::Structure ? structure_ : none;
}

bool Value::operator==(const Value& o) const {
  // Values of different tags differ even when their contents agree: Int32 1 is not equal to Int64
  // 1.
  if (tag_ != o.tag_) return false;
  switch (tag_) {
    case Tag::Nil: return true;
    case Tag::Object: return u_.object == o.u_.object;
    case Tag::Class: return u_.cls == o.u_.cls;
    case Tag::Selector: return u_.sel == o.u_.sel;
    case Tag::Int32: return u_.i32 == o.u_.i32;
    case Tag::Int64: return u_.i64 == o.u_.i64;
    case Tag::Float: return u_.f == o.u_.f;
    case Tag::Double: return u_.d == o.u_.d;
    case Tag::Boolean: return u_.b == o.u_.b;
    case Tag::Pointer: return u_.ptr == o.u_.ptr;
    case Tag::Structure: return structure_ == o.structure_;
  }
  return false;
}

}  // namespace native
