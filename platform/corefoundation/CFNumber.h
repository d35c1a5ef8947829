#pragma once
// Core Foundation numbers and Booleans. A number keeps the type code it was
// made with and that type's width; kCFNumberLongType is 4 bytes wide, as on
// the 32-bit system the stored files come from. kCFNumberLongLongType holds
// an unsigned 64-bit integer: it compares, converts and is written by its
// unsigned value.
#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

enum CFNumberType : CFIndex {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,
  kCFNumberLongLongType = 11,  // unsigned 64-bit
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
  kCFNumberNSIntegerType = 15,
  kCFNumberCGFloatType = 16,  // 8 bytes (double)
  kCFNumberMaxType = 16,
};

// The width in bytes of a number type; 0 for an unknown code.
CFIndex CFNumberTypeByteSize(CFNumberType type);
bool CFNumberTypeIsFloat(CFNumberType type);

class NumberObject : public CFObject {
 public:
  // An integer type keeps `integer` (cut to the type's width); a float type
  // keeps `real` (a 32-bit type as a float).
  NumberObject(CFNumberType type, int64_t integer, double real);

  CFNumberType type() const { return type_; }
  bool isFloat() const { return CFNumberTypeIsFloat(type_); }
  bool isUnsigned() const { return type_ == kCFNumberLongLongType; }
  // The stored 64 bits of an integer (an unsigned value's bits for an
  // unsigned type).
  int64_t integerValue() const { return integer_; }
  uint64_t unsignedValue() const { return uint64_t(integer_); }
  // An unsigned value of 2^63 or more, which no signed 64-bit integer holds.
  bool isBeyondSigned() const { return isUnsigned() && integer_ < 0; }
  double realValue() const { return real_; }

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  CFNumberType type_;
  int64_t integer_ = 0;
  double real_ = 0;
};
using CFNumberRef = NumberObject*;
template <>
struct TypeIDOf<NumberObject> {
  static constexpr CFTypeID value = kCFNumberTypeID;
};

CFTypeID CFNumberGetTypeID();
// Reads CFNumberTypeByteSize(type) bytes at valuePtr in that type; NULL for
// an unknown type code.
CFNumberRef CFNumberCreate(CFAllocatorRef alloc, CFNumberType type, const void* valuePtr);
CFNumberType CFNumberGetType(CFNumberRef number);
CFIndex CFNumberGetByteSize(CFNumberRef number);
bool CFNumberIsFloatType(CFNumberRef number);
// Writes the value converted to `type` (its width) at valuePtr; false when
// the conversion is not exact (out of range, a fraction dropped, precision
// lost) or the type is unknown.
bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr);
CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void* context);

class BooleanObject : public CFObject {
 public:
  explicit BooleanObject(bool value);
  bool value() const { return value_; }
  std::string description() const override;

 private:
  bool value_;
};
using CFBooleanRef = BooleanObject*;
template <>
struct TypeIDOf<BooleanObject> {
  static constexpr CFTypeID value = kCFBooleanTypeID;
};

CFTypeID CFBooleanGetTypeID();
// The two permanent Boolean objects (functions, so that they are safe to
// use from any static initialiser).
CFBooleanRef kCFBooleanTrue();
CFBooleanRef kCFBooleanFalse();
bool CFBooleanGetValue(CFBooleanRef boolean);

}  // namespace corefoundation
