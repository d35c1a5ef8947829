/*
 * Converts points, sizes and rectangles to arrays of numbers and back. Writers put the fields into
 * a new array in a fixed order; readers fetch the same positions through singles and singleAt,
 * which check each item's type before converting it. The order in the writers and the indices in
 * the readers must be changed together, or saved values come back in the wrong fields.
 */
#include "graphics/GeometrySavedForm.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace CoreGraphics {

namespace {

// The order of the list is the order in the array, and the float variant makes each number a
// 32-bit real.
CFArrayPtr arrayOfSingles(std::initializer_list<float> fields) {
  auto array = std::make_shared<CFArray>();
  for (float field : fields) array->AddValue(std::make_shared<CFNumber>(framework::Variant(field)));
  return array;
}

// Returns a reference into the caller's pointer, which must stay alive while the array is read.
const CFArray& requireArray(const CFArrayPtr& array, const char* operation) {
  if (!array) throw framework::NilObjectException(std::string(operation) + ": nil array");
  return *array;
}

// The number in the type it carries, rounded once to the nearest float.
float nearestSingle(const framework::Variant& number, const char* operation, int32_t index) {
  using Kind = framework::Variant::Kind;
  // Integers go straight to float, since a step through double could round a large 64-bit value
  // twice. The Int32 16777217 becomes 16777216, as a float has 24 significant bits.
  switch (number.kind()) {
    case Kind::Int32: return float(number.int32Value());
    case Kind::Int64: return float(number.int64Value());
    case Kind::UInt64: return float(number.uint64Value());
    case Kind::Single:
    // A Single is widened to double and back, which leaves its value unchanged.
    case Kind::Double: return float(number.doubleValue());
    default:
      throw framework::TypeMismatchException(std::string(operation) + ": item " + std::to_string(index) +
                                             " cannot be read as a number");
  }
}

// Item `index` as a float; the item is retained only while it is read.
float singleAt(const CFArray& array, int32_t index, const char* operation) {
  cf::CFTypeRef item = array.GetValue(index);
  // Booleans have a Core Foundation type of their own, so they fail this test although they can
  // look like numbers.
  if (!item || cf::CFGetTypeID(item) != cf::CFNumberGetTypeID())
    throw framework::TypeMismatchException(std::string(operation) + ": item " + std::to_string(index) +
                                           " is no number");
  // The temporary wrapper retains the borrowed item and lets it go at the end of the statement, so
  // the array's own reference is untouched.
  return nearestSingle(CFNumber(item, true).NumberValue(), operation, index);
}

// The first N items, all read before any is used.
template <std::size_t N>
std::array<float, N> singles(const CFArray& array, const char* operation) {
  // An exception from any item leaves before the return, so callers never build a point, size or
  // rectangle from half the numbers.
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = singleAt(array, int32_t(i), operation);
  return values;
}

}  // namespace

CFArrayPtr asCFArray(const pointPtr& p) {
  if (!p) throw framework::NilObjectException("CoreGraphics.asCFArray: nil point");
  return arrayOfSingles({p->X, p->Y});
}

CFArrayPtr asCFArray(const sizePtr& s) {
  if (!s) throw framework::NilObjectException("CoreGraphics.asCFArray: nil size");
  return arrayOfSingles({s->width, s->height});
}

CFArrayPtr asCFArray(const rect& r) { return arrayOfSingles({r.x, r.y, r.width, r.height}); }

pointPtr pointFromCFArray(const CFArrayPtr& array) {
  // Only the point reader accepts nil: asCFArray refuses a nil point, so a nil point has to be
  // stored as a missing array.
  if (!array) return nullptr;
  const auto v = singles<2>(*array, "CoreGraphics.pointFromCFArray");
  return makePoint(v[0], v[1]);
}

sizePtr sizeFromCFArray(const CFArrayPtr& array) {
  const auto v = singles<2>(requireArray(array, "CoreGraphics.sizeFromCFArray"), "CoreGraphics.sizeFromCFArray");
  return makeSize(v[0], v[1]);
}

rect rectFromCFArray(const CFArrayPtr& array) {
  const auto v = singles<4>(requireArray(array, "CoreGraphics.rectFromCFArray"), "CoreGraphics.rectFromCFArray");
  return makeRect(v[0], v[1], v[2], v[3]);
}

sizePtr sizeSetting(const CFDictionaryPtr& d, const char* key) {
  // The empty variant is the default for a missing key. It leaves the cast as a nil array, and
  // sizeFromCFArray then raises the exception under its own name.
  return sizeFromCFArray(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, key, framework::Variant())));
}

}  // namespace CoreGraphics
